/*
 * Exercises the typed feature references that a FeatureServicesTestModel hands out. The tests
 * cover how reads distinguish specified, stored-but-unspecified and not-stored values, and where
 * defaults come from: a stored standard value first, then the capabilities, then a zero or empty
 * value. They also cover how writes convert text and dimensions, and how writes work with
 * validation, undo and observers. Most tests use the fixture's model and its copies and sides
 * paths. A fresh model is built where capabilities must start unset.
 */
#include <gtest/gtest.h>

#include <limits>

#include "datamodel/featurerefs/FeatureServicesTestModel.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"

using namespace pdcore;
using namespace pdcore::test;
using namespace pdcore::DataModelIds;

namespace {

class FeatureRefTest : public ::testing::Test {
protected:
    IntegerFeatureRef CopiesRef() { return model.GetIntegerFeature(copies); }

    // A list of option values, every item and the list specified.
    static ListOfValues Options(std::initializer_list<int> valueIds) {
        // Every item and then the list are marked specified, so a list stored through Standard()
        // reads back as a specified default.
        ListOfValues list(AVTE_OPTION);
        for (const int value : valueIds) {
            auto item = std::make_unique<OptionValue>(ValueId(value));
            item->SetIsSpecified(true);
            list.AddAttributeValue(std::move(item));
        }
        list.SetIsSpecified(true);
        return list;
    }

    FeatureServicesTestModel model;
    const FeatureIdWithContext copies = Path({features::kCopies});
    const FeatureIdWithContext sides = Path({features::kSides});
};

TEST_F(FeatureRefTest, ReadsTellSpecifiedFromStoredButUnspecifiedFromNotStored) {
    IntegerFeatureRef ref = CopiesRef();
    std::int32_t value = -1;
    EXPECT_FALSE(ref.GetValue(value));  // nothing stored: the default (0), not specified
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(ref.IsSpecified());

    ref.SetValue(7);
    EXPECT_TRUE(ref.GetValue(value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(ref.IsSpecified());

    // Clearing the flag keeps the stored value. Afterwards GetValue returns false to report "not
    // specified" but still writes the stored 7 into its output.
    ref.SetIsSpecified(false);
    value = -1;
    EXPECT_FALSE(ref.GetValue(value));
    EXPECT_EQ(value, 7);  // still the stored value
}

TEST_F(FeatureRefTest, AValueInAnUnspecifiedCollectionReadsUnspecifiedWithItsStoredValue) {
    const FeatureIdWithContext yDimension = Path({features::kMediaCol, 173});
    IntegerFeatureRef member = model.GetIntegerFeature(yDimension);
    member.SetValue(297000);
    // Only the collection's flag is cleared, yet its member reads unspecified while keeping its
    // stored value.
    model.GetListOfFeatures(Path({features::kMediaCol})).SetIsSpecified(false);
    std::int32_t value = 0;
    EXPECT_FALSE(member.GetValue(value));
    EXPECT_EQ(value, 297000);
    EXPECT_FALSE(member.IsSpecified());
}

TEST_F(FeatureRefTest, IntegerDefaultComesFromTheSupportedRange) {
    const struct {
        const char* name;
        bool withRange;
        std::int32_t lower;
        std::int32_t upper;
        bool supported;
        std::int32_t expected;
    } cases[] = {
        {"range above zero", true, 5, 10, true, 5},     {"range around zero", true, -3, 3, true, 0},
        {"range below zero", true, -10, -2, true, -10}, {"no range stated", false, 0, 0, true, 0},
        {"not supported", true, 5, 10, false, 0},
    };
    for (const auto& test : cases) {
        // Each case gets a new model so that a range or support flag set in one case cannot leak
        // into the next.
        FeatureServicesTestModel fresh;
        if (test.withRange) fresh.GetCapabilitiesRef().SetIntegerRange(copies, test.lower, test.upper);
        if (!test.supported) fresh.GetCapabilitiesRef().SetIsSupported(copies, false);
        const IntegerFeatureRef ref = fresh.GetIntegerFeature(copies);
        std::int32_t value = -1;
        // A default taken from the capabilities is never specified, so GetDefaultValue returns
        // false and the attribute value reads unspecified.
        EXPECT_FALSE(ref.GetDefaultValue(value)) << test.name;
        EXPECT_EQ(value, test.expected) << test.name;
        value = -1;
        // With nothing stored in the current settings, GetValue falls back to the same default.
        EXPECT_FALSE(ref.GetValue(value)) << test.name;
        EXPECT_EQ(value, test.expected) << test.name;
        EXPECT_FALSE(ref.GetDefaultAttributeValue()->IsSpecified()) << test.name;
    }
}

TEST_F(FeatureRefTest, AStoredDefaultWinsOverTheCapabilities) {
    model.GetCapabilitiesRef().SetIntegerRange(copies, 5, 10);
    // The stored default of 3 wins even though it lies outside the 5..10 range.
    model.Standard().SetIntegerValue(copies, 3);
    const IntegerFeatureRef ref = CopiesRef();
    std::int32_t value = 0;
    EXPECT_TRUE(ref.GetDefaultValue(value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(ref.IsDefaultSpecified());
    EXPECT_FALSE(ref.GetValue(value));  // the current settings hold nothing
    EXPECT_EQ(value, 3);

    model.Standard().SetIsSpecified(copies, false);
    // An unspecified stored default is still used as the value (3), but it is no longer reported
    // as specified.
    EXPECT_FALSE(ref.GetDefaultValue(value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(ref.IsDefaultSpecified());
}

TEST_F(FeatureRefTest, DefaultsOfListItemsAndListMembersComeFromTheMoreGeneralPaths) {
    // A list item: the list's first item stands for every item.
    model.Standard().SetValue(Path({features::kFinishings}), Options({values::kFinishingFirst + 2, 6250}));
    // Item 3 of the current list has no stored default of its own, so its default comes from the
    // first item of the stored default list.
    const OptionFeatureRef finishing = model.GetListOfValues(Path({features::kFinishings})).GetOptionFeature(3);
    ValueId value;
    EXPECT_TRUE(finishing.GetDefaultValue(value));
    EXPECT_EQ(value, ValueId(values::kFinishingFirst + 2));
    EXPECT_EQ(finishing.GetValue(), ValueId(VALUE_ANY));  // nothing stored in the current settings

    // A member of a list item: the first item's member.
    model.Standard().SetIntegerValue(Path({features::kFormsCol}).PushItem(0).PushFeature(FeatureId(43)), 4);
    const IntegerFeatureRef formCopies =
        model.GetListOfValues(Path({features::kFormsCol})).GetListOfFeatures(2).GetIntegerFeature(FeatureId(43));
    std::int32_t copiesDefault = 0;
    EXPECT_TRUE(formCopies.GetDefaultValue(copiesDefault));
    EXPECT_EQ(copiesDefault, 4);

    // A member of an item of a list with a context feature: the context feature's member.
    model.Standard().SetIntegerValue(Path({features::kPageOverridesContext, features::kCopies}), 6);
    const IntegerFeatureRef overrideCopies =
        model.GetIntegerFeature(Path({features::kPageOverrides}).PushItem(3).PushFeature(FeatureId(43)));
    EXPECT_TRUE(overrideCopies.GetDefaultValue(copiesDefault));
    EXPECT_EQ(copiesDefault, 6);
}

TEST_F(FeatureRefTest, ADefaultOfAnotherClassThrowsNamingTheDefaultRead) {
    // The store takes a list whole, so a list of texts can sit where integers belong.
    ListOfValues texts(AVTE_STRING);
    texts.AddAttributeValue(std::make_unique<StringValue>(CKString("four")));
    model.Standard().SetValue(Path({features::kPagesPerSubset}), texts);
    const IntegerFeatureRef item = model.GetListOfValues(Path({features::kPagesPerSubset})).GetIntegerFeature(1);
    std::int32_t value = 0;
    try {
        item.GetDefaultValue(value);
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& failure) {
        // The function name shows that the type mismatch was found while reading the default, not
        // the current value.
        EXPECT_EQ(failure.GetFunctionName(), CKString("IntegerFeatureRef::GetDefaultValue"));
    }
}

TEST_F(FeatureRefTest, OptionDefaultIsTheFirstSupportedOption) {
    const OptionFeatureRef ref = model.GetOptionFeature(sides);
    EXPECT_EQ(ref.GetDefaultValue(), ValueId(VALUE_ANY));  // nothing stated: every feature is supported, no options

    model.GetCapabilitiesRef().SetSupportedValues(sides,
                                                  {ValueId(values::kTwoSidedShortEdge), ValueId(values::kOneSided)});
    ValueId value;
    // A default taken from the supported values is unspecified, so both reads return false while
    // still giving short edge.
    EXPECT_FALSE(ref.GetDefaultValue(value));
    EXPECT_EQ(value, ValueId(values::kTwoSidedShortEdge));
    EXPECT_FALSE(ref.GetValue(value));
    EXPECT_EQ(value, ValueId(values::kTwoSidedShortEdge));
    EXPECT_EQ(ref.GetValue(), ValueId(VALUE_ANY));

    model.GetCapabilitiesRef().SetIsSupported(sides, false);
    EXPECT_EQ(ref.GetDefaultValue(), ValueId(VALUE_ANY));
}

TEST_F(FeatureRefTest, OptionValueWithoutArgumentsIsTheStoredValueOnlyWhenSpecified) {
    OptionFeatureRef ref = model.GetOptionFeature(sides);
    ref.SetValue(ValueId(values::kTwoSidedLongEdge));
    EXPECT_EQ(ref.GetValue(), ValueId(values::kTwoSidedLongEdge));
    ref.SetIsSpecified(false);
    EXPECT_EQ(ref.GetValue(), ValueId(VALUE_ANY));
    ValueId stored;
    // The out-parameter form still hands back the stored value while returning false.
    EXPECT_FALSE(ref.GetValue(stored));
    EXPECT_EQ(stored, ValueId(values::kTwoSidedLongEdge));
}

TEST_F(FeatureRefTest, OptionWritesTakeTextsAndIgnoreValuesOfOtherFeatures) {
    OptionFeatureRef ref = model.GetOptionFeature(sides);
    // The text form resolves the name within the feature and returns the ValueId it stored.
    EXPECT_EQ(ref.SetValue(CKString("two-sided-short-edge")), ValueId(values::kTwoSidedShortEdge));
    EXPECT_EQ(ref.GetValue(), ValueId(values::kTwoSidedShortEdge));

    const int notifyBefore = model.notifyCalls;
    ref.SetValue(ValueId(values::kFinishingFirst));  // a finishing, not a side
    EXPECT_EQ(ref.GetValue(), ValueId(values::kTwoSidedShortEdge));
    EXPECT_EQ(model.notifyCalls, notifyBefore + 1);  // the write sequence ran all the same
}

TEST_F(FeatureRefTest, SetDimensionValueRoundsToWholeMicrometresWithHalvesDown) {
    const struct {
        double value;
        Dimension::UnitsEnum units;
        std::int32_t expected;
    } cases[] = {
        {2.5, Dimension::UNITS_MICROMETERS, 2},
        {2.4, Dimension::UNITS_MICROMETERS, 2},
        {2.6, Dimension::UNITS_MICROMETERS, 3},
        {-2.5, Dimension::UNITS_MICROMETERS, -3},
        {1.0, Dimension::UNITS_MILLIMETERS, 1000},
        {0.0025, Dimension::UNITS_MILLIMETERS, 2},
        {1.0, Dimension::UNITS_INCHES, 25400},
        {1e12, Dimension::UNITS_MILLIMETERS, std::numeric_limits<std::int32_t>::max()},
        {-1e12, Dimension::UNITS_MILLIMETERS, std::numeric_limits<std::int32_t>::min()},
    };
    // An integer reference is enough here: the dimension setter stores whole micrometres as the
    // integer value.
    IntegerFeatureRef ref = CopiesRef();
    for (const auto& test : cases) {
        ref.SetDimensionValue(Dimension(test.value, test.units));
        std::int32_t value = 0;
        EXPECT_TRUE(ref.GetValue(value));
        EXPECT_EQ(value, test.expected) << test.value << " " << Dimension::GetUnitsSymbol(test.units);
        Dimension length;
        EXPECT_TRUE(ref.GetDimensionValue(length));
        // Dimensions are always read back in micrometres, whatever units they were written in.
        EXPECT_EQ(length.GetUnits(), Dimension::UNITS_MICROMETERS);
        EXPECT_EQ(length.GetValue(), static_cast<double>(test.expected));
    }
}

TEST_F(FeatureRefTest, AValueOutsideTheCapabilitiesIsStoredUntilValidationCorrectsIt) {
    model.GetCapabilitiesRef().SetIntegerRange(copies, 1, 10);
    IntegerFeatureRef ref = CopiesRef();
    // A write does not check the capabilities: 50 is stored despite the 1..10 range.
    ref.SetValue(50);
    std::int32_t value = 0;
    EXPECT_TRUE(ref.GetValue(value));
    EXPECT_EQ(value, 50);
    model.ExecuteCapabilitiesValidationOnCurrentSettings(SettingsValidator::ERFE_REQUIRED_FEATURES_NOT_ENFORCED);
    EXPECT_TRUE(ref.GetValue(value));
    // Validation moves the out-of-range 50 to the nearest bound, 10.
    EXPECT_EQ(value, 10);
}

TEST_F(FeatureRefTest, EachKindReadsBackWhatItWritesAndFallsBackToItsCapabilities) {
    // Boolean and text: false and empty.
    BooleanFeatureRef fold = model.GetBooleanFeature(Path({features::kSimpleFold}));
    bool flag = true;
    // With nothing stored, a boolean reads false and a string reads empty, both reported
    // unspecified.
    EXPECT_FALSE(fold.GetValue(flag));
    EXPECT_FALSE(flag);
    fold.SetValue(true);
    EXPECT_TRUE(fold.GetValue(flag));
    EXPECT_TRUE(flag);

    StringFeatureRef name = model.GetStringFeature(Path({features::kJobName}));
    CKString text("x");
    EXPECT_FALSE(name.GetValue(text));
    EXPECT_TRUE(text.IsEmpty());
    name.SetValue(CKString("report"));
    EXPECT_TRUE(name.GetValue(text));
    EXPECT_EQ(text, CKString("report"));

    // Dimension: the lower bound of the supported range; zero when not supported.
    const FeatureIdWithContext gutterPath = Path({features::kBookletGutter});
    DimensionFeatureRef gutter = model.GetDimensionFeature(gutterPath);
    model.GetCapabilitiesRef().SetDimensionRange(gutterPath, Dimension(2, Dimension::UNITS_MILLIMETERS),
                                                 Dimension(9, Dimension::UNITS_MILLIMETERS));
    Dimension length;
    EXPECT_FALSE(gutter.GetValue(length));
    // A dimension's default is the lower bound of its supported range, 2 mm. Once the feature is
    // unsupported, the default is an empty Dimension.
    EXPECT_EQ(length, Dimension(2, Dimension::UNITS_MILLIMETERS));
    model.GetCapabilitiesRef().SetIsSupported(gutterPath, false);
    EXPECT_FALSE(gutter.GetValue(length));
    EXPECT_EQ(length, Dimension());
    gutter.SetValue(Dimension(4, Dimension::UNITS_MILLIMETERS));
    EXPECT_TRUE(gutter.GetValue(length));
    EXPECT_EQ(length, Dimension(4, Dimension::UNITS_MILLIMETERS));

    // Resolution: the first supported resolution, in both forms.
    const FeatureIdWithContext resolutionPath = Path({features::kPrinterResolution});
    ResolutionFeatureRef resolution = model.GetResolutionFeature(resolutionPath);
    model.GetCapabilitiesRef().SetSupportedResolutions(resolutionPath,
                                                       {Resolution(1200, 600, 3), Resolution(600, 600, 3)});
    std::int32_t crossFeed = 0;
    std::int32_t feed = 0;
    std::int32_t units = 0;
    EXPECT_FALSE(resolution.GetValue(crossFeed, feed, units));
    // A resolution's default is the first one listed, 1200 by 600, not the smallest.
    EXPECT_EQ(Resolution(crossFeed, feed, units), Resolution(1200, 600, 3));
    resolution.SetValue(300, 300, 3);
    Resolution stored;
    EXPECT_TRUE(resolution.GetValue(stored));
    EXPECT_EQ(stored, Resolution(300, 300, 3));

    // Range (an item of a list of ranges): the bounds of the list's supported range.
    const FeatureIdWithContext pageRanges = Path({features::kPageRanges});
    model.GetCapabilitiesRef().SetListOfRanges(pageRanges, {RangeOfInteger(1, 500)});
    RangeFeatureRef range = model.GetListOfValues(pageRanges).GetRangeFeature(0);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    EXPECT_FALSE(range.GetValue(lower, upper));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 500);
    range.SetValue(9, 3);  // given the wrong way round
    // The bounds are put in order when stored, so 9, 3 reads back as 3 to 9.
    EXPECT_TRUE(range.GetValue(lower, upper));
    EXPECT_EQ(lower, 3);
    EXPECT_EQ(upper, 9);

    // Range of lengths: the supported range's bounds.
    const FeatureIdWithContext spanPath(RunTimeFeature("test-refs-length-range", AVTE_RANGEOFDIMENSION));
    RangeOfDimensionFeatureRef span = model.GetRangeOfDimensionFeature(spanPath);
    model.GetCapabilitiesRef().SetDimensionRange(spanPath, Dimension(1, Dimension::UNITS_INCHES),
                                                 Dimension(3, Dimension::UNITS_INCHES));
    Dimension from;
    Dimension to;
    EXPECT_FALSE(span.GetValue(from, to));
    EXPECT_EQ(from, Dimension(1, Dimension::UNITS_INCHES));
    EXPECT_EQ(to, Dimension(3, Dimension::UNITS_INCHES));
    span.SetValue(Dimension(2, Dimension::UNITS_INCHES), Dimension(1, Dimension::UNITS_INCHES));
    EXPECT_TRUE(span.GetValue(from, to));
    // Swapped length bounds are put in order as well: 2 in to 1 in reads back as 1 to 2.
    EXPECT_EQ(from, Dimension(1, Dimension::UNITS_INCHES));
    EXPECT_EQ(to, Dimension(2, Dimension::UNITS_INCHES));
}

TEST_F(FeatureRefTest, DefaultAttributeValuesAndCapabilitiesComeInTheClassOfTheirKind) {
    model.GetCapabilitiesRef().SetIntegerRange(copies, 5, 10);
    const std::unique_ptr<AttributeValue> integer = CopiesRef().GetDefaultAttributeValue();
    ASSERT_NE(dynamic_cast<const IntegerValue*>(integer.get()), nullptr);
    // The default comes as an IntegerValue holding the range's lower bound, 5.
    EXPECT_EQ(static_cast<const IntegerValue&>(*integer).GetValue(), 5);
    EXPECT_NE(dynamic_cast<const OptionValue*>(model.GetOptionFeature(sides).GetDefaultAttributeValue().get()),
              nullptr);

    // GetCapabilities returns the RangeCapability that was set, carrying its bounds and this
    // reference's path.
    const std::unique_ptr<CapabilitiesNode> node = CopiesRef().GetCapabilities();
    const auto* range = dynamic_cast<const RangeCapability*>(node.get());
    ASSERT_NE(range, nullptr);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    range->GetRangeValues(lower, upper);
    EXPECT_EQ(lower, 5);
    EXPECT_EQ(upper, 10);
    EXPECT_TRUE(CopiesRef().GetRangeCapabilities()->GetFeatureIdWithContextRef().IsEqual(copies));

    // A clone keeps the reference type, the path and the settings instance.
    const std::unique_ptr<FeatureRef> clone = CopiesRef().Clone();
    EXPECT_EQ(clone->GetFeatureRefType(), FRE_INTEGER);
    EXPECT_TRUE(clone->GetFeatureIdWithContextRef().IsEqual(copies));
    EXPECT_EQ(clone->GetSettingsInstanceId(), SETTINGS_CURRENT);
}

TEST_F(FeatureRefTest, SetToDefaultValueStoresTheDefaultWithItsSpecifiedFlag) {
    IntegerFeatureRef ref = CopiesRef();
    ref.SetValue(9);
    model.Standard().SetIntegerValue(copies, 3);
    // The stored default of 3 replaces 9 together with its specified flag, so the read returns
    // true.
    ref.SetToDefaultValue();
    std::int32_t value = 0;
    EXPECT_TRUE(ref.GetValue(value));
    EXPECT_EQ(value, 3);

    // No stored default: the capabilities' value, unspecified.
    FeatureServicesTestModel fresh;
    fresh.GetCapabilitiesRef().SetIntegerRange(copies, 5, 10);
    IntegerFeatureRef other = fresh.GetIntegerFeature(copies);
    other.SetValue(9);
    // The default from the capabilities (5) is stored unspecified, so the read returns false.
    other.SetToDefaultValue();
    EXPECT_FALSE(other.GetValue(value));
    EXPECT_EQ(value, 5);

    // An option without any default becomes unspecified.
    OptionFeatureRef option = fresh.GetOptionFeature(sides);
    option.SetValue(ValueId(values::kOneSided));
    // With no stored default and no supported options, the option ends up unspecified and reads as
    // VALUE_ANY.
    option.SetToDefaultValue();
    EXPECT_FALSE(option.IsSpecified());
    EXPECT_EQ(option.GetValue(), ValueId(VALUE_ANY));
}

TEST_F(FeatureRefTest, AWriteThatCannotBePlacedLeavesNoOpenTransactionAndDeliversNothing) {
    model.RecordTransactions();
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    // Copies is an integer: nothing can lie below it.
    OptionFeatureRef impossible = model.GetOptionFeature(Path({features::kCopies, features::kSides}));
    EXPECT_THROW(impossible.SetValue(ValueId(values::kOneSided)), ExceptionFeatureNotFound);
    // The failed write delivers no notification and records nothing for undo.
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_FALSE(model.CanUndo());

    // The next write is a transaction of its own again.
    CopiesRef().SetValue(4);
    // A single delivery for a lone write shows that no transaction was left open by the failed
    // write.
    EXPECT_EQ(recorder.deliveries, 1);
    EXPECT_TRUE(model.CanUndo());
}

TEST_F(FeatureRefTest, UndoTakesBackTheLastWriteThroughAReference) {
    model.RecordTransactions();
    IntegerFeatureRef ref = CopiesRef();
    ref.SetValue(3);
    ref.SetValue(7);
    // The recorder is registered after both writes, so the only change it can see is the one made
    // by the undo.
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    ASSERT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    std::int32_t value = 0;
    EXPECT_TRUE(ref.GetValue(value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, copies));
    EXPECT_FALSE(model.CanUndo());  // only the last write can be undone
}

TEST_F(FeatureRefTest, AReferenceObservesItsOwnFeatureOnly) {
    IntegerFeatureRef ref = CopiesRef();
    ChangeRecorder recorder;
    // Registered through the reference, so the recorder covers only the copies path.
    ref.RegisterObserver(recorder, SETTINGS_CURRENT, 4);
    model.GetOptionFeature(sides).SetValue(ValueId(values::kOneSided));
    EXPECT_TRUE(recorder.changes.empty());
    ref.SetValue(2);
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, copies));
    ref.UnregisterObserver(recorder, SETTINGS_CURRENT, 4);
    recorder.Clear();
    // After unregistering, further writes to copies no longer reach the recorder.
    ref.SetValue(3);
    EXPECT_TRUE(recorder.changes.empty());
}

}  // namespace
