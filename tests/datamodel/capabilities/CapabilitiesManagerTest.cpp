/*
 * Checks CapabilitiesManager, which stores capability statements under feature paths and reports
 * each write to a FeatureChangeObserverManager. The fixture makes a document-mode, writable
 * manager wired to its own observer manager, and registers a ChangeRecorder for every change.
 * Flush delivers the pending notifications and returns the recorded lines. Tests write through
 * typed setters and read back through the matching getters. Along the way they cover ordering,
 * duplicates, wrong-class values, fallbacks, paths with list positions, run-time features and
 * values, copying between paths, and the notifications. Path and the feature and value constants
 * come from CapabilityTestSupport.h.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "CapabilityTestSupport.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

// Each test gets a fresh manager and observer manager, but dictionaries and run-time identifiers
// outlive the fixture.
class CapabilitiesManagerTest : public ::testing::Test {
protected:
    // The manager keeps a pointer to the observer manager. The registration uses wildcards for
    // settings, feature and change kind, so every change the manager reports reaches the recorder.
    CapabilitiesManagerTest()
        : observers(CKString("CapabilitiesTestObserverManager")), manager(DM_MODE_DOCUMENT, false, &observers) {
        observers.RegisterObserver(recorder, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                                   FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }
    // Unregistering with exactly the arguments used to register removes the recorder before the
    // members are destroyed.
    ~CapabilitiesManagerTest() override {
        observers.UnregisterObserver(recorder, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                                     FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }

    // Clearing the recorder first means the result holds only what this NotifyObservers call
    // delivers. Calling Flush before a write discards whatever was pending from earlier steps.
    std::vector<std::string> Flush() {
        recorder.changes.clear();
        observers.NotifyObservers();
        return recorder.changes;
    }

    // Builds the line the recorder writes for one change: a fixed leading number, the change kind
    // and the path's dump text. Any difference in layout makes the string comparisons fail.
    static std::string Report(int change, const SettingIdWithContext& path) {
        return "23004 " + std::to_string(change) + " " + path.GetDumpDisplayString().str();
    }

    // Members are initialized in declaration order, so observers must be declared before manager,
    // whose constructor receives its address.
    FeatureChangeObserverManager observers;
    ChangeRecorder recorder;
    CapabilitiesManager manager;
};

// Plain enumerations compare directly as vectors and print readably when an expectation fails.
std::vector<std::int32_t> Enums(const std::vector<ValueId>& values) {
    std::vector<std::int32_t> enums;
    for (const ValueId& value : values) enums.push_back(value.GetValueEnum());
    return enums;
}

std::vector<std::int32_t> Enums(const std::vector<FeatureId>& features) {
    std::vector<std::int32_t> enums;
    for (const FeatureId& feature : features) enums.push_back(feature.GetFeatureEnum());
    return enums;
}

// Builds feature properties from a fixed 21-entry row with keyword semantics. The run-time feature
// test creates its feature with these, and its supported-values capability then has option syntax.
FeatureProperties OptionFeatureProperties() {
    const int row[21] = {2, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221};
    return FeatureProperties::FromRow(row, ESEMA_KEYWORD);
}

}  // namespace

// When nothing is stored, every read returns false. Vector outputs are emptied, while the scalar
// outputs lower, upper, flag and characters keep the values they came in with.
TEST_F(CapabilitiesManagerTest, ReadsOfNothingStoredAnswerFalseClearVectorsAndLeaveOtherOutputs) {
    const FeatureIdWithContext sides = Path({kSides});
    std::vector<ValueId> values{ValueId(kOneSided)};
    std::vector<RangeOfInteger> ranges{RangeOfInteger(1, 2)};
    std::vector<FeatureId> features{FeatureId(kCopies)};
    std::vector<Resolution> resolutions{Resolution(1, 1, 1)};
    std::int32_t lower = 7;
    std::int32_t upper = 8;
    bool flag = true;
    CKString characters("kept");

    EXPECT_FALSE(manager.GetSupportedValues(sides, values));
    EXPECT_FALSE(manager.GetIntegerRanges(sides, ranges));
    EXPECT_FALSE(manager.GetSupportedFeatures(sides, features));
    EXPECT_FALSE(manager.GetSupportedResolutions(sides, resolutions));
    EXPECT_TRUE(values.empty() && ranges.empty() && features.empty() && resolutions.empty());

    EXPECT_FALSE(manager.GetIntegerRange(sides, lower, upper));
    EXPECT_FALSE(manager.GetIsSupported(sides, flag));
    EXPECT_FALSE(manager.GetSupportedCharacters(sides, characters, lower, upper));
    EXPECT_EQ(lower, 7);
    EXPECT_EQ(upper, 8);
    EXPECT_TRUE(flag);
    EXPECT_EQ(characters, CKString("kept"));
    EXPECT_FALSE(manager.HasCapability(sides, CAPTYPE_SUPPORTED_VALUES));
}

// The stored list keeps the order it was given in and silently drops kCollated, which is not a
// value of sides.
TEST_F(CapabilitiesManagerTest, SupportedValuesKeepTheirOrderAndDropValuesOfOtherFeatures) {
    const FeatureIdWithContext sides = Path({kSides});
    manager.SetSupportedValues(sides, {ValueId(kTwoSidedShort), ValueId(kCollated), ValueId(kOneSided)});
    std::vector<ValueId> values;
    ASSERT_TRUE(manager.GetSupportedValues(sides, values));
    EXPECT_EQ(Enums(values), (std::vector<std::int32_t>{kTwoSidedShort, kOneSided}));

    // Adding refuses a value already listed and a value of another feature. Removing reports false
    // once the value is gone. An added value goes at the end, so the list becomes one-sided then
    // two-sided-long.
    EXPECT_FALSE(manager.AddSupportedValue(sides, ValueId(kOneSided)));  // listed already
    EXPECT_FALSE(manager.AddSupportedValue(sides, ValueId(kCollated)));  // not a value of sides
    EXPECT_TRUE(manager.AddSupportedValue(sides, ValueId(kTwoSidedLong)));
    EXPECT_TRUE(manager.RemoveSupportedValue(sides, ValueId(kTwoSidedShort)));
    EXPECT_FALSE(manager.RemoveSupportedValue(sides, ValueId(kTwoSidedShort)));
    manager.GetSupportedValues(sides, values);
    EXPECT_EQ(Enums(values), (std::vector<std::int32_t>{kOneSided, kTwoSidedLong}));

    // An empty list is a statement too: nothing is supported.
    manager.SetSupportedValues(sides, {});
    // A stored empty list reads back as true with no values, unlike a capability that was never
    // stated.
    EXPECT_TRUE(manager.GetSupportedValues(sides, values));
    EXPECT_TRUE(values.empty());
}

// The copies integer-range capability has single-range syntax, yet it holds two ranges.
// GetIntegerRange then returns the first one, 1 to 5.
TEST_F(CapabilitiesManagerTest, SeveralRangesFitACapabilityOfSingleRangeSyntaxAndGiveWayToOneRange) {
    const FeatureIdWithContext copies = Path({kCopies});
    ASSERT_EQ(CapabilityId(static_cast<tagFeatureEnum>(kCopies), CAPTYPE_INT_RANGE).GetSyntax(), AVTE_RANGEOFINTEGER);

    manager.SetIntegerRanges(copies, {RangeOfInteger(1, 5), RangeOfInteger(10, 20)});
    std::vector<RangeOfInteger> ranges;
    ASSERT_TRUE(manager.GetIntegerRanges(copies, ranges));
    EXPECT_EQ(ranges, (std::vector<RangeOfInteger>{RangeOfInteger(1, 5), RangeOfInteger(10, 20)}));
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    ASSERT_TRUE(manager.GetIntegerRange(copies, lower, upper));
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1, 5));

    // A single range replaces the whole list, and the stored attribute then has the plain
    // range-of-integer type.
    manager.SetIntegerRange(copies, 1, 999);
    ASSERT_TRUE(manager.GetIntegerRanges(copies, ranges));
    EXPECT_EQ(ranges, (std::vector<RangeOfInteger>{RangeOfInteger(1, 999)}));
    // GetCapabilityPath returns an optional settings path, which is empty when there is none.
    const auto path = CapabilitiesManager::GetCapabilityPath(copies, CAPTYPE_INT_RANGE);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(manager.GetCapabilitiesSettings().GetAttributeValue(*path)->GetAttributeValueType(), AVTE_RANGEOFINTEGER);

    // A list of two ranges can replace the single range again.
    manager.SetIntegerRanges(copies, {RangeOfInteger(2, 3), RangeOfInteger(4, 6)});
    manager.GetIntegerRanges(copies, ranges);
    EXPECT_EQ(ranges.size(), 2u);
}

TEST_F(CapabilitiesManagerTest, ListEntriesOfTheVocabularyHoldListsOfRangesResolutionsAndMembers) {
    const std::vector<RangeOfInteger> orderCounts{RangeOfInteger(1, 1), RangeOfInteger(5, 50)};
    manager.SetListOfRanges(Path({kMediaOrderCount}), orderCounts);
    std::vector<RangeOfInteger> ranges;
    ASSERT_TRUE(manager.GetListOfRanges(Path({kMediaOrderCount}), ranges));
    EXPECT_EQ(ranges, orderCounts);

    const std::vector<Resolution> dpi{Resolution(600, 600, 3), Resolution(1200, 1200, 3)};
    manager.SetSupportedResolutions(Path({kResolution}), dpi);
    std::vector<Resolution> resolutions;
    ASSERT_TRUE(manager.GetSupportedResolutions(Path({kResolution}), resolutions));
    EXPECT_EQ(resolutions, dpi);

    // Members keep their order. Adding an existing member is refused, and a new one is appended.
    manager.SetSupportedFeatures(Path({kMediaCol}), {FeatureId(kMediaSize), FeatureId(kMedia)});
    EXPECT_FALSE(manager.AddSupportedFeature(Path({kMediaCol}), FeatureId(kMedia)));
    EXPECT_TRUE(manager.AddSupportedFeature(Path({kMediaCol}), FeatureId(kSides)));
    std::vector<FeatureId> members;
    ASSERT_TRUE(manager.GetSupportedFeatures(Path({kMediaCol}), members));
    EXPECT_EQ(Enums(members), (std::vector<std::int32_t>{kMediaSize, kMedia, kSides}));
}

TEST_F(CapabilitiesManagerTest, ScalarCapabilitiesRoundTrip) {
    const FeatureIdWithContext gutter = Path({kGutter});
    // The bounds are given the wrong way round, 10 mm then 1 mm, and read back swapped. Dimensions
    // compare across units, so the lower bound equals 1000 micrometres and the upper equals 1
    // centimetre.
    manager.SetDimensionRange(gutter, Dimension(10.0, Dimension::UNITS_MILLIMETERS),
                              Dimension(1.0, Dimension::UNITS_MILLIMETERS));
    Dimension lower;
    Dimension upper;
    ASSERT_TRUE(manager.GetDimensionRange(gutter, lower, upper));
    EXPECT_EQ(lower, Dimension(1000.0, Dimension::UNITS_MICROMETERS));  // bounds given the wrong way round
    EXPECT_EQ(upper, Dimension(1.0, Dimension::UNITS_CENTIMETERS));

    bool flag = false;
    manager.SetIsSupported(Path({kJobName}), true);
    ASSERT_TRUE(manager.GetIsSupported(Path({kJobName}), flag));
    EXPECT_TRUE(flag);
    manager.SetIsSupported(Path({kJobName}), false);
    manager.GetIsSupported(Path({kJobName}), flag);
    EXPECT_FALSE(flag);

    // RemoveCapability returns true only when something was there. Afterwards the read answers
    // false instead of giving the old flag.
    EXPECT_TRUE(manager.HasCapability(Path({kJobName}), CAPTYPE_IS_SUPPORTED));
    EXPECT_TRUE(manager.RemoveCapability(Path({kJobName}), CAPTYPE_IS_SUPPORTED));
    EXPECT_FALSE(manager.RemoveCapability(Path({kJobName}), CAPTYPE_IS_SUPPORTED));
    EXPECT_FALSE(manager.GetIsSupported(Path({kJobName}), flag));
}

// The test runs on a thread of its own, so the checks below see the built-in vocabulary without
// entries created by other tests in this process.
TEST(CapabilityEntriesTest, TypesTheVocabularyLacksGetTheirEntryOnFirstWrite) {
    // Dictionaries live per thread: a thread of its own starts from the built-in vocabulary.
    std::thread([] {
        CapabilitiesManager manager(DM_MODE_DOCUMENT, false, nullptr);
        constexpr std::int32_t kSaveName = 65;
        struct Case {
            std::int32_t feature;
            CapabilityTypeEnum type;
        };
        // None of these feature and type pairs has a vocabulary entry before the writes below.
        for (const Case& c : {Case{kMediaSize, CAPTYPE_REQUIRED_FEATURES}, Case{kSheetCollate, CAPTYPE_USER_DEFINABLE},
                              Case{kSaveName, CAPTYPE_SUPPORTED_CHARS}, Case{kSheetCollate, CAPTYPE_IS_SUPPORTED}}) {
            EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(static_cast<tagFeatureEnum>(c.feature), c.type))
                << c.feature << " " << GetDebugDisplayString(c.type);
        }

        // Each write creates the missing entry, and every read afterwards succeeds.
        manager.SetRequiredFeatures(Path({kMediaSize}), {FeatureId(172), FeatureId(173)});
        manager.SetUserDefinable(Path({kSheetCollate}), true);
        manager.SetSupportedCharacters(Path({kSaveName}), CKString("abc"), 2, 8);
        manager.SetIsSupported(Path({kSheetCollate}), false);

        std::vector<FeatureId> required;
        ASSERT_TRUE(manager.GetRequiredFeatures(Path({kMediaSize}), required));
        EXPECT_EQ(Enums(required), (std::vector<std::int32_t>{172, 173}));
        bool flag = false;
        EXPECT_TRUE(manager.GetUserDefinable(Path({kSheetCollate}), flag) && flag);
        EXPECT_TRUE(manager.GetIsSupported(Path({kSheetCollate}), flag) && !flag);
        CKString characters;
        std::int32_t minLength = -1;
        std::int32_t maxLength = -1;
        ASSERT_TRUE(manager.GetSupportedCharacters(Path({kSaveName}), characters, minLength, maxLength));
        EXPECT_EQ(characters, CKString("abc"));
        EXPECT_EQ(std::make_pair(minLength, maxLength), std::make_pair(2, 8));
        // The length limits are the text's "-length" range of the vocabulary.
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        ASSERT_TRUE(manager.GetIntegerRange(Path({kSaveName}), lower, upper));
        EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(2, 8));
        EXPECT_EQ(CapabilityId(static_cast<tagFeatureEnum>(kSaveName), CAPTYPE_INT_RANGE).GetUniqueName(),
                  CKString("save-name-length"));
        EXPECT_EQ(CapabilityId(static_cast<tagFeatureEnum>(kSaveName), CAPTYPE_SUPPORTED_CHARS).GetUniqueName(),
                  CKString("save-name-supported-chars"));
    }).join();
}

// With only the "-length" range stated, a characters read still succeeds. It gives empty
// characters and takes its limits from the range, 1 to 40.
TEST_F(CapabilitiesManagerTest, CharacterLimitsFallBackWhenOnlyPartIsStated) {
    CKString characters;
    std::int32_t minLength = -1;
    std::int32_t maxLength = -1;
    manager.SetIntegerRange(Path({kJobName}), 1, 40);
    ASSERT_TRUE(manager.GetSupportedCharacters(Path({kJobName}), characters, minLength, maxLength));
    EXPECT_TRUE(characters.IsEmpty());
    EXPECT_EQ(std::make_pair(minLength, maxLength), std::make_pair(1, 40));

    manager.RemoveCapability(Path({kJobName}), CAPTYPE_INT_RANGE);
    manager.SetSupportedCharacters(Path({kJobName}), CKString("xyz"), 3, 4);
    // SetSupportedCharacters also wrote the range, so it is removed again here. Without a range
    // the limits fall back to 0 and 1024.
    manager.RemoveCapability(Path({kJobName}), CAPTYPE_INT_RANGE);
    ASSERT_TRUE(manager.GetSupportedCharacters(Path({kJobName}), characters, minLength, maxLength));
    EXPECT_EQ(characters, CKString("xyz"));
    EXPECT_EQ(std::make_pair(minLength, maxLength), std::make_pair(0, 1024));
}

// A copy from a source that states nothing returns false and writes nothing, not even the range,
// at the target.
TEST_F(CapabilitiesManagerTest, CopiesStateWhatTheSourceStates) {
    EXPECT_FALSE(manager.CopySupportedCharacters(Path({kJobName}), Path({kMediaCol, kJobName})));
    EXPECT_FALSE(manager.CopyIsSupported(Path({kJobName}), Path({kMediaCol, kJobName})));
    EXPECT_FALSE(manager.HasCapability(Path({kMediaCol, kJobName}), CAPTYPE_INT_RANGE));

    manager.SetSupportedCharacters(Path({kJobName}), CKString("0123456789"), 1, 12);
    manager.SetIsSupported(Path({kJobName}), false);
    // After the source states them, both copies succeed. The nested path then reads the same
    // characters, limits 1 to 12, and a false flag.
    EXPECT_TRUE(manager.CopySupportedCharacters(Path({kJobName}), Path({kMediaCol, kJobName})));
    EXPECT_TRUE(manager.CopyIsSupported(Path({kJobName}), Path({kMediaCol, kJobName})));

    CKString characters;
    std::int32_t minLength = 0;
    std::int32_t maxLength = 0;
    ASSERT_TRUE(manager.GetSupportedCharacters(Path({kMediaCol, kJobName}), characters, minLength, maxLength));
    EXPECT_EQ(characters, CKString("0123456789"));
    EXPECT_EQ(std::make_pair(minLength, maxLength), std::make_pair(1, 12));
    bool supported = true;
    EXPECT_TRUE(manager.GetIsSupported(Path({kMediaCol, kJobName}), supported));
    EXPECT_FALSE(supported);
}

// List positions in a path are ignored. A range set at page-ranges item 3 reads back through
// page-ranges without a position.
TEST_F(CapabilitiesManagerTest, ListPositionsDoNotChangeCapabilities) {
    FeatureIdWithContext thirdPageRange = Path({kPageRanges});
    thirdPageRange.PushItem(3);
    manager.SetIntegerRange(thirdPageRange, 1, 500);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    ASSERT_TRUE(manager.GetIntegerRange(Path({kPageRanges}), lower, upper));
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1, 500));

    FeatureIdWithContext sidesInOverride = Path({kPageOverrides});
    sidesInOverride.PushItem(4).PushFeature(FeatureId(kSides));
    manager.SetSupportedValues(sidesInOverride, {ValueId(kOneSided)});
    std::vector<ValueId> values;
    // A value list set under override item 4 reads back with or without the position. Sides at top
    // level is another context and has nothing stored.
    for (const FeatureIdWithContext& path : {Path({kPageOverrides, kSides}), sidesInOverride}) {
        ASSERT_TRUE(manager.GetSupportedValues(path, values)) << path.GetDumpDisplayString();
        EXPECT_EQ(Enums(values), std::vector<std::int32_t>{kOneSided});
    }
    EXPECT_FALSE(manager.GetSupportedValues(Path({kSides}), values));  // another context
}

// Reading a stored option list as resolutions throws, and the exception names the getter that was
// called.
TEST_F(CapabilitiesManagerTest, AValueOfTheWrongClassThrowsNamingTheRead) {
    manager.SetSupportedValues(Path({kSides}), {ValueId(kOneSided)});
    std::vector<Resolution> resolutions;
    try {
        manager.GetSupportedResolutions(Path({kSides}), resolutions);
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& error) {
        EXPECT_EQ(error.GetFunctionName(), CKString("CapabilitiesManager::GetSupportedResolutions"));
    }
}

// The resolution capability is a vocabulary list entry of another class, so setting option values
// on it throws and leaves nothing stored.
TEST_F(CapabilitiesManagerTest, AListOfTheWrongClassIsRefused) {
    // A list entry of the vocabulary.
    EXPECT_THROW(manager.SetSupportedValues(Path({kResolution}), {ValueId(kOneSided)}),
                 ExceptionFeatureIsOfADifferentType);
    std::vector<Resolution> resolutions;
    EXPECT_FALSE(manager.GetSupportedResolutions(Path({kResolution}), resolutions));
    // An entry made for option values at the first statement.
    manager.SetSupportedValues(Path({kCopies}), {});
    EXPECT_THROW(manager.SetSupportedResolutions(Path({kCopies}), {Resolution(600, 600, 3)}),
                 ExceptionFeatureIsOfADifferentType);
    std::vector<ValueId> values;
    EXPECT_TRUE(manager.GetSupportedValues(Path({kCopies}), values));
}

// Each write gives one value-changed report at the capability's settings path. The first Flush
// discards anything pending.
TEST_F(CapabilitiesManagerTest, WritesAreReportedUnderTheCapabilitiesInstance) {
    Flush();
    manager.SetSupportedValues(Path({kSides}), {ValueId(kOneSided)});
    const auto sidesPath = *CapabilitiesManager::GetCapabilityPath(Path({kSides}), CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(Flush(), std::vector<std::string>{Report(FEAT_CHANGE_VALUE_CHANGED, sidesPath)});

    // A list placed in two steps is still one change.
    manager.SetIntegerRanges(Path({kCopies}), {RangeOfInteger(1, 5), RangeOfInteger(10, 20)});
    const auto copiesPath = *CapabilitiesManager::GetCapabilityPath(Path({kCopies}), CAPTYPE_INT_RANGE);
    EXPECT_EQ(Flush(), std::vector<std::string>{Report(FEAT_CHANGE_VALUE_CHANGED, copiesPath)});

    // A write under a nested path also reports that the parent, media-col, was specified or
    // created. Two lines arrive, and their order is not checked.
    manager.SetIsSupported(Path({kMediaCol, kSides}), true);
    const auto nested = *CapabilitiesManager::GetCapabilityPath(Path({kMediaCol, kSides}), CAPTYPE_IS_SUPPORTED);
    const auto changes = Flush();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_NE(std::find(changes.begin(), changes.end(), Report(FEAT_CHANGE_VALUE_CHANGED, nested)), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        Report(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, FeatureIdWithContext(FeatureId(kMediaCol)))),
              changes.end());

    // Removing a capability is reported as a value change at the same path.
    manager.RemoveCapability(Path({kSides}), CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(Flush(), std::vector<std::string>{Report(FEAT_CHANGE_VALUE_CHANGED, sidesPath)});
}

// Creating a run-time feature under a parent returns the parent's path with the new feature
// appended. The new feature gets a supported-values capability entry, and it is appended to the
// parent's supported-features list when the parent has one.
TEST_F(CapabilitiesManagerTest, RunTimeFeaturesGetCapabilityEntriesAndJoinAParentThatListsItsMembers) {
    manager.SetSupportedFeatures(Path({kMediaCol}), {FeatureId(kMediaSize)});
    const FeatureIdWithContext created = manager.CreateDynamicallyGeneratedFeature(
        Path({kMediaCol}), CKString("vndr-test-run-time-finish"), OptionFeatureProperties(), CKString("Finish"));
    ASSERT_EQ(created.GetPathLength(), 2u);
    EXPECT_EQ(created.GetContext(), Path({kMediaCol}));
    const FeatureId& feature = created.GetFeatureId();
    EXPECT_TRUE(feature.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(feature.GetDisplayString(), CKString("Finish"));
    EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(feature.GetFeatureEnum(), CAPTYPE_SUPPORTED_VALUES));
    std::vector<FeatureId> members;
    manager.GetSupportedFeatures(Path({kMediaCol}), members);
    EXPECT_EQ(Enums(members), (std::vector<std::int32_t>{kMediaSize, feature.GetFeatureEnum()}));
    EXPECT_TRUE(manager.IsFeatureSupported(created));

    // The same name again is the same feature; a parent that lists nothing gains no list.
    const FeatureIdWithContext again = manager.CreateDynamicallyGeneratedFeature(
        Path({kMediaSize}), CKString("vndr-test-run-time-finish"), OptionFeatureProperties(), CKString());
    EXPECT_EQ(again.GetFeatureId(), feature);
    EXPECT_FALSE(manager.HasCapability(Path({kMediaSize}), CAPTYPE_SUPPORTED_FEATURES));

    // Its values can be stated at once.
    const ValueId value =
        manager.CreateDynamicallyGeneratedValue(created, CKString("half-fold"), CKString("Half fold"));
    manager.SetSupportedValues(created, {value});
    std::vector<ValueId> values;
    ASSERT_TRUE(manager.GetSupportedValues(created, values));
    EXPECT_EQ(Enums(values), std::vector<std::int32_t>{value.GetValueEnum()});
    // Its capability has the syntax of one value; an empty list is still a statement.
    ASSERT_EQ(CapabilityId(feature.GetFeatureEnum(), CAPTYPE_SUPPORTED_VALUES).GetSyntax(), AVTE_OPTION);
    manager.SetSupportedValues(created, {});
    EXPECT_TRUE(manager.GetSupportedValues(created, values));
    EXPECT_TRUE(values.empty());
}

TEST_F(CapabilitiesManagerTest, RunTimeValuesAndTexts) {
    // Run-time values outlive the test: names of their own for every run in this process.
    static int run = 0;
    const CKString three = CKString("three-sided-") + std::to_string(run).c_str();
    const CKString four = CKString("four-sided-") + std::to_string(run++).c_str();
    const FeatureIdWithContext sides = Path({kSides});
    EXPECT_EQ(manager.GetValueIdForText(sides, CKString("one-sided")), ValueId(kOneSided));
    // Empty text maps to the wildcard value VALUE_ANY.
    EXPECT_EQ(manager.GetValueIdForText(sides, CKString()), ValueId(VALUE_ANY));

    const ValueId created = manager.CreateDynamicallyGeneratedValue(sides, three, CKString("Three"));
    EXPECT_TRUE(created.IsDynamicallyGeneratedAttributeId());
    EXPECT_TRUE(created.IsAssociatedWithThisFeature(FeatureId(kSides)));
    EXPECT_EQ(created.GetDisplayString(), CKString("Three"));
    // Creating a name that already exists returns the existing value, whether it is run-time or
    // built in.
    EXPECT_EQ(manager.CreateDynamicallyGeneratedValue(sides, three, CKString()), created);
    EXPECT_EQ(manager.GetValueIdForText(sides, three), created);
    EXPECT_EQ(manager.CreateDynamicallyGeneratedValue(sides, CKString("one-sided"), CKString()), ValueId(kOneSided));

    // Text that no value of the feature has creates a run-time value with that name.
    const ValueId fromText = manager.GetValueIdForText(sides, four);
    EXPECT_TRUE(fromText.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(fromText.GetValueName(), four);

    // The new display string lives in the shared dictionary entry, so the identifier obtained
    // earlier shows it.
    manager.ChangeValueDisplayString(created, CKString("Three sides"));
    EXPECT_EQ(created.GetDisplayString(), CKString("Three sides"));
}

// Only paths where sides is stated and not marked unsupported are returned. Media-size sides is
// left out because its flag is false, and the copies path the vector started with is gone.
TEST_F(CapabilitiesManagerTest, SupportedContextsAreThePathsWhereTheFeatureIsStatedAndSupported) {
    manager.SetSupportedValues(Path({kSides}), {ValueId(kOneSided)});
    manager.SetSupportedValues(Path({kMediaCol, kSides}), {ValueId(kOneSided)});
    manager.SetIsSupported(Path({kMediaSize, kSides}), false);
    std::vector<FeatureIdWithContext> contexts{Path({kCopies})};
    manager.GetSupportedContexts(FeatureId(kSides), contexts);
    EXPECT_EQ(contexts, (std::vector<FeatureIdWithContext>{Path({kSides}), Path({kMediaCol, kSides})}));

    // Once a provider is installed, the result for copies is what the provider appends, and the
    // earlier contents are gone.
    manager.SetSupportedContextsProvider([](const FeatureId& feature, std::vector<FeatureIdWithContext>& out) {
        out.push_back(FeatureIdWithContext(feature));
    });
    manager.GetSupportedContexts(FeatureId(kCopies), contexts);
    EXPECT_EQ(contexts, std::vector<FeatureIdWithContext>{Path({kCopies})});
}

// The manager starts with integration incomplete and becomes complete only after
// IntegrationComplete. Its mode and its policies' mode follow the constructor.
TEST_F(CapabilitiesManagerTest, FlagsAndPolicies) {
    EXPECT_FALSE(manager.IsIntegrationComplete());
    manager.IntegrationComplete();
    EXPECT_TRUE(manager.IsIntegrationComplete());
    EXPECT_FALSE(manager.IsReadOnly());
    EXPECT_EQ(manager.GetMode(), DM_MODE_DOCUMENT);
    EXPECT_EQ(manager.GetFeaturePolicies().GetMode(), DM_MODE_DOCUMENT);
    EXPECT_EQ(manager.GetCapabilitiesSettings().GetSettingsInstanceId().GetEnum(), SETTINGS_CAPABILITIES);

    EXPECT_TRUE(manager.IsExportJtmlCapable(Path({kSides})));  // JCE_JTML_ALL
    EXPECT_TRUE(manager.IsImportJtmlCapable(Path({kSides})));
    EXPECT_FALSE(manager.IsExportJtmlCapable(Path({kOperations})));  // JCE_JTML_NONE
    EXPECT_FALSE(manager.IsImportJtmlCapable(Path({kOperations})));

    // A read-only manager can be made without an observer manager, and its policies follow device
    // mode.
    const CapabilitiesManager readOnly(DM_MODE_DEVICE, true, nullptr);
    EXPECT_TRUE(readOnly.IsReadOnly());
    EXPECT_EQ(readOnly.GetFeaturePolicies().GetMode(), DM_MODE_DEVICE);
}
