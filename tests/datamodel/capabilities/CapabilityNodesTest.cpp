/*
 * Checks the capability nodes a CapabilitiesManager produces. Each test states capabilities on the
 * fixture's manager, builds a node for a feature path through Make, and checks what the node
 * reports. A node reflects the manager only as it stood when the node was built. Later tests cover
 * four more things: the factory that picks a node class from a feature's syntax, the
 * InterpretedState and OptionWithState accessors, and the debug names of the capability and
 * validator enums.
 */
#include <gtest/gtest.h>

#include "CapabilityTestSupport.h"
#include "pdcore/datamodel/datamodeldll/capabilities/BooleanCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CreateCapabilitiesNode.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ListOfFeaturesCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeOfDimensionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ResolutionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/SettingsValidator.h"
#include "pdcore/datamodel/datamodeldll/capabilities/StringCapability.h"
#include "pdcore/datamodel/datamodeldll/constraints/StateInfoManager.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

// gtest builds a new fixture for each TEST_F, so capabilities stated on manager in one test never
// reach another.
class CapabilityNodesTest : public ::testing::Test {
protected:
    // Builds any node type from four arguments: the path, the manager's feature policies, the
    // manager itself and an optional StateInfoManager. The null default is one of the two inputs
    // the state test expects to give fully enabled states.
    template <typename Node>
    Node Make(const FeatureIdWithContext& path, const StateInfoManager* stateInfo = nullptr) const {
        return Node(path, manager.GetFeaturePolicies(), manager, stateInfo);
    }

    // The false second argument keeps nodes writable; the snapshot test shows that true makes them
    // read-only.
    CapabilitiesManager manager{DM_MODE_DOCUMENT, false, nullptr};
};

// The state of an unconstrained node or option: not disabled, cleared or hidden, and with no
// button text. The priority checked last is the one that both nodes and options report in that
// case.
void ExpectEnabled(const InterpretedState& state) {
    EXPECT_FALSE(state.IsDisabled());
    EXPECT_FALSE(state.IsCleared());
    EXPECT_FALSE(state.IsHidden());
    EXPECT_FALSE(state.HasInfoBtnMsg());
    EXPECT_FALSE(state.HasCbrBtnMsg());
    EXPECT_EQ(state.GetMaxConstrainingFeatPriority(), 10000000);
}

}  // namespace

// With two ranges, the plain getters give only the first, 1-5. Index 1 reaches 10-20, and index 2,
// one past the count, throws. The largest-and-smallest span joins the lowest lower bound and the
// highest upper bound into 1-20, even though 6-9 is not supported.
TEST_F(CapabilityNodesTest, RangesOneToFiveAndTenToTwenty) {
    manager.SetIntegerRanges(Path({kCopies}), {RangeOfInteger(1, 5), RangeOfInteger(10, 20)});
    const auto range = Make<RangeCapability>(Path({kCopies}));
    EXPECT_EQ(range.GetCapabilityType(), CAPABILITY_RANGE);
    EXPECT_EQ(range.GetNumberOfValues(), 2u);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    range.GetRangeValues(lower, upper);
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(1, 5));
    EXPECT_EQ(range.GetLargestAndSmallestRangeValues(), RangeOfInteger(1, 20));
    range.GetRangeValueByIndex(1, lower, upper);
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(10, 20));
    EXPECT_THROW(range.GetRangeValueByIndex(2, lower, upper), ExceptionIndexOutOfBounds);

    // The dimension getters read the same integer bounds as micrometres, so 1 and 5 come back as
    // 1.0 and 5.0 micrometres.
    Dimension low;
    Dimension high;
    range.GetDimensionRangeValues(low, high);
    EXPECT_EQ(low.GetUnits(), Dimension::UNITS_MICROMETERS);
    EXPECT_EQ(low.GetValue(), 1.0);
    EXPECT_EQ(high.GetValue(), 5.0);
    range.GetDimensionRangeValuesByIndex(1, low, high);
    EXPECT_EQ(std::make_pair(low.GetValue(), high.GetValue()), std::make_pair(10.0, 20.0));

    // A value is supported if some range holds it: 12 lies in 10-20, while 7 falls in the gap
    // between 5 and 10.
    EXPECT_TRUE(range.IsValueSupported(12));
    EXPECT_FALSE(range.IsValueSupported(7));
}

// With no range stated, the node reports zero values, yet its getters answer with the full int32
// span, so -5 counts as supported.
TEST_F(CapabilityNodesTest, RangesFallBackToTheWhole32BitRange) {
    const auto range = Make<RangeCapability>(Path({kCopies}));
    EXPECT_EQ(range.GetNumberOfValues(), 0u);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    range.GetRangeValues(lower, upper);
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit in an int, so a
    // literal -2147483648 would not be an int expression.
    EXPECT_EQ(lower, -2147483647 - 1);
    EXPECT_EQ(upper, 2147483647);
    EXPECT_EQ(range.GetLargestAndSmallestRangeValues(), RangeOfInteger(-2147483647 - 1, 2147483647));
    EXPECT_TRUE(range.IsValueSupported(-5));
}

// Once a list of ranges is stated, it takes the place of the feature's single integer range: the
// span becomes 1-50 instead of 0-9.
TEST_F(CapabilityNodesTest, AListFeaturesListOfRangesComesBeforeItsIntegerRange) {
    manager.SetIntegerRange(Path({kMediaOrderCount}), 0, 9);
    EXPECT_EQ(Make<RangeCapability>(Path({kMediaOrderCount})).GetLargestAndSmallestRangeValues(), RangeOfInteger(0, 9));
    manager.SetListOfRanges(Path({kMediaOrderCount}), {RangeOfInteger(1, 1), RangeOfInteger(5, 50)});
    const auto range = Make<RangeCapability>(Path({kMediaOrderCount}));
    EXPECT_EQ(range.GetNumberOfValues(), 2u);
    EXPECT_EQ(range.GetLargestAndSmallestRangeValues(), RangeOfInteger(1, 50));
}

// Unstated text limits read as an empty character set with lengths from 0 to 1024; stated ones are
// reported as given.
TEST_F(CapabilityNodesTest, TextLimitsDefaultToZeroAnd1024) {
    const auto open = Make<StringCapability>(Path({kJobName}));
    EXPECT_EQ(open.GetCapabilityType(), CAPABILITY_STRING);
    EXPECT_TRUE(open.GetSupportedCharacters().IsEmpty());
    EXPECT_EQ(open.GetMinCharacters(), 0);
    EXPECT_EQ(open.GetMaxCharacters(), 1024);

    manager.SetSupportedCharacters(Path({kJobName}), CKString("ABC"), 1, 31);
    const auto stated = Make<StringCapability>(Path({kJobName}));
    EXPECT_EQ(stated.GetSupportedCharacters(), CKString("ABC"));
    EXPECT_EQ(stated.GetMinCharacters(), 1);
    EXPECT_EQ(stated.GetMaxCharacters(), 31);
}

// Options keep the order in which they were stated, not the order of their ids, so index 0 is
// two-sided-long.
TEST_F(CapabilityNodesTest, OptionsInStatedOrderComparedByEnumeration) {
    manager.SetSupportedValues(Path({kSides}), {ValueId(kTwoSidedLong), ValueId(kOneSided)});
    const auto options = Make<OptionCapability>(Path({kSides}));
    EXPECT_EQ(options.GetCapabilityType(), CAPABILITY_OPTION);
    ASSERT_EQ(options.GetNumberOfValues(), 2u);
    EXPECT_EQ(options.GetOptionWithState(0).GetValueId(), ValueId(kTwoSidedLong));
    EXPECT_EQ(options.GetOptionWithState(0).GetOptionDisplayString(), CKString("two-sided-long-edge"));
    EXPECT_EQ(options.GetOptionWithState(1).GetValueId(), ValueId(kOneSided));
    EXPECT_THROW(options.GetOptionWithState(2), ExceptionIndexOutOfBounds);

    // An id built from the feature and the name string matches the enumerated one-sided value, so
    // lookup compares enumerations, not how the id was made.
    EXPECT_TRUE(options.ValueIsSupported(ValueId(FeatureId(kSides), CKString("one-sided"))));
    EXPECT_FALSE(options.ValueIsSupported(ValueId(kTwoSidedShort)));
    EXPECT_FALSE(options.SupportsUserDefinedValues());

    // Nodes are snapshots, so a new node is needed to see user-definable; a feature with no stated
    // values gives no options.
    manager.SetUserDefinable(Path({kSides}), true);
    EXPECT_TRUE(Make<OptionCapability>(Path({kSides})).SupportsUserDefinedValues());
    EXPECT_EQ(Make<OptionCapability>(Path({kCopies})).GetNumberOfValues(), 0u);  // nothing stated
}

// A null StateInfoManager and an empty one must give the same result: enabled states for the node,
// its unspecified state and each option, with empty combined messages.
TEST_F(CapabilityNodesTest, WithoutStateInformationEverythingIsEnabledWithoutTexts) {
    manager.SetSupportedValues(Path({kSides}), {ValueId(kOneSided), ValueId(kTwoSidedLong)});
    const StateInfoManager stateInfo;
    for (const StateInfoManager* given : {static_cast<const StateInfoManager*>(nullptr), &stateInfo}) {
        const auto options = Make<OptionCapability>(Path({kSides}), given);
        EXPECT_FALSE(options.IsDisabled());
        ExpectEnabled(options.GetInterpretedState());
        ExpectEnabled(options.GetUnspecifiedInterpretedState());
        for (std::size_t i = 0; i < options.GetNumberOfValues(); ++i) {
            EXPECT_FALSE(options.GetOptionWithState(i).IsDisabled());
            ExpectEnabled(options.GetOptionWithState(i).GetInterpretedState());
        }
        EXPECT_TRUE(options.GetCombinedOptionInfoButtonMsg().IsEmpty());
        EXPECT_TRUE(options.GetCombinedOptionCbrButtonMsg().IsEmpty());
    }
}

// Empty texts are skipped and repeats keep only their first place; the rest are joined with
// newlines in order, so all-empty input gives an empty text.
TEST(OptionCapabilityTest, CombinedMessagesListEachTextOnceInOrder) {
    EXPECT_EQ(OptionCapability::CombineMessages({CKString(), CKString("Tray 2 is empty"), CKString("Not with staples"),
                                                 CKString("Tray 2 is empty"), CKString()}),
              CKString("Tray 2 is empty\nNot with staples"));
    EXPECT_TRUE(OptionCapability::CombineMessages({CKString(), CKString()}).IsEmpty());
}

// With nothing stated, index 0 is already out of bounds.
TEST_F(CapabilityNodesTest, ResolutionsAndDimensionRange) {
    const auto none = Make<ResolutionCapability>(Path({kResolution}));
    EXPECT_EQ(none.GetNumberOfValues(), 0u);
    EXPECT_THROW(none.GetResolutionByIndex(0), ExceptionIndexOutOfBounds);
    manager.SetSupportedResolutions(Path({kResolution}), {Resolution(600, 600, 3), Resolution(1200, 600, 3)});
    const auto resolutions = Make<ResolutionCapability>(Path({kResolution}));
    EXPECT_EQ(resolutions.GetCapabilityType(), CAPABILITY_RESOLUTION);
    ASSERT_EQ(resolutions.GetNumberOfValues(), 2u);
    EXPECT_EQ(resolutions.GetResolutionByIndex(1), Resolution(1200, 600, 3));
    EXPECT_EQ(resolutions.GetResolutions().front(), Resolution(600, 600, 3));

    // Both outputs start at 5 inches, so the checks below prove the getter overwrote them with
    // zero micrometres.
    Dimension lower(5.0, Dimension::UNITS_INCHES);
    Dimension upper(5.0, Dimension::UNITS_INCHES);
    const auto open = Make<RangeOfDimensionCapability>(Path({kGutter}));
    EXPECT_FALSE(open.HasRange());
    open.GetRangeValues(lower, upper);
    EXPECT_EQ(lower, Dimension(0.0, Dimension::UNITS_MICROMETERS));
    EXPECT_EQ(upper, Dimension(0.0, Dimension::UNITS_MICROMETERS));

    // An upper bound stated as 25 mm compares equal to 2.5 cm, so Dimension equality holds across
    // units.
    manager.SetDimensionRange(Path({kGutter}), Dimension(0.0, Dimension::UNITS_MILLIMETERS),
                              Dimension(25.0, Dimension::UNITS_MILLIMETERS));
    const auto stated = Make<RangeOfDimensionCapability>(Path({kGutter}));
    EXPECT_EQ(stated.GetCapabilityType(), CAPABILITY_RANGE_OF_DIMENSION);
    EXPECT_TRUE(stated.HasRange());
    stated.GetRangeValues(lower, upper);
    EXPECT_EQ(upper, Dimension(2.5, Dimension::UNITS_CENTIMETERS));
}

// With no member list, every feature counts as supported and the job-ticket flags follow the
// policies alone: copies is printed, operations is not saved.
TEST_F(CapabilityNodesTest, CollectionMembersAndTheirJobTicketSets) {
    const auto open = Make<ListOfFeaturesCapability>(Path({kMediaCol}));
    EXPECT_FALSE(open.HasSupportedFeatures());
    EXPECT_EQ(open.GetNumberOfFeatures(), 0u);
    EXPECT_TRUE(open.IsSupported(FeatureId(kCopies)));
    EXPECT_TRUE(open.IsPrintedInJtml(FeatureId(kCopies)));  // the policy alone
    EXPECT_FALSE(open.IsSavedInJtml(FeatureId(kOperations)));

    // Once members are listed, a flag needs both membership and the policy. Operations is a
    // member, but its policy refuses printing and loading; copies is refused because it is not a
    // member.
    manager.SetSupportedFeatures(Path({kMediaCol}), {FeatureId(kSides), FeatureId(kOperations)});
    const auto members = Make<ListOfFeaturesCapability>(Path({kMediaCol}));
    EXPECT_EQ(members.GetCapabilityType(), CAPABILITY_LIST_OF_FEATURES);
    ASSERT_EQ(members.GetNumberOfFeatures(), 2u);
    EXPECT_EQ(members.GetFeatureId(1), FeatureId(kOperations));
    EXPECT_THROW(members.GetFeatureId(2), ExceptionIndexOutOfBounds);
    EXPECT_TRUE(members.IsSupported(FeatureId(kSides)));
    EXPECT_FALSE(members.IsSupported(FeatureId(kCopies)));
    EXPECT_TRUE(members.IsPrintedInJtml(FeatureId(kSides)));
    EXPECT_TRUE(members.IsSavedInJtml(FeatureId(kSides)));
    EXPECT_TRUE(members.IsLoadedFromJtml(FeatureId(kSides)));
    EXPECT_FALSE(members.IsPrintedInJtml(FeatureId(kOperations)));
    EXPECT_FALSE(members.IsLoadedFromJtml(FeatureId(kOperations)));
    EXPECT_FALSE(members.IsPrintedInJtml(FeatureId(kCopies)));  // printable, but not a member
}

// A member node keeps its full path and takes required from its collection's required list.
TEST_F(CapabilityNodesTest, NodesCarryPolicyFlagsAndAreSnapshots) {
    manager.SetSupportedValues(Path({kMediaCol, kSides}), {ValueId(kOneSided)});
    manager.SetRequiredFeatures(Path({kMediaCol}), {FeatureId(kSides)});
    const auto node = Make<OptionCapability>(Path({kMediaCol, kSides}));
    EXPECT_EQ(node.GetFeatureIdWithContextRef(), Path({kMediaCol, kSides}));
    EXPECT_TRUE(node.IsRequired());
    EXPECT_FALSE(node.IsReadOnly());
    EXPECT_FALSE(node.IsUnknownFeature());
    EXPECT_FALSE(node.IsStateOnlyFeature());

    // The node was built before this change, so it still reports one value.
    manager.SetSupportedValues(Path({kMediaCol, kSides}), {ValueId(kOneSided), ValueId(kTwoSidedLong)});
    EXPECT_EQ(node.GetNumberOfValues(), 1u);

    // True as the manager's second argument makes a directly built boolean node read-only.
    const CapabilitiesManager readOnly(DM_MODE_DOCUMENT, true, nullptr);
    EXPECT_TRUE(BooleanCapability(Path({kSimpleFold}), readOnly.GetFeaturePolicies(), readOnly, nullptr).IsReadOnly());
}

// Both the free factory and the manager's method must map each path to one type. Lists take their
// element's type, an item index inside page-ranges still gives a range node, the wildcard gives an
// option, and the empty root gives a list of features.
TEST_F(CapabilityNodesTest, TheFactoryChoosesTheClassFromTheSyntax) {
    struct Case {
        FeatureIdWithContext path;
        CapabilityEnum expected;
    };
    FeatureIdWithContext pageRangeItem = Path({kPageRanges});
    pageRangeItem.PushItem(2);
    const Case cases[] = {
        {Path({kSides}), CAPABILITY_OPTION},
        {Path({kFinishings}), CAPABILITY_OPTION},  // list of options
        {Path({FEATURE_ANY}), CAPABILITY_OPTION},  // wildcard
        {Path({kCopies}), CAPABILITY_RANGE},
        {Path({kPageRanges}), CAPABILITY_RANGE},  // list of ranges
        {pageRangeItem, CAPABILITY_RANGE},
        {Path({kGutter}), CAPABILITY_RANGE_OF_DIMENSION},
        {Path({kJobName}), CAPABILITY_STRING},
        {Path({kSimpleFold}), CAPABILITY_BOOLEAN},
        {Path({kResolution}), CAPABILITY_RESOLUTION},
        {Path({kMediaCol}), CAPABILITY_LIST_OF_FEATURES},
        {Path({kPageOverrides}), CAPABILITY_LIST_OF_FEATURES},  // list of collections
        {FeatureIdWithContext(), CAPABILITY_LIST_OF_FEATURES},  // the root
    };
    for (const Case& c : cases) {
        const auto node = CreateCapabilitiesNode(c.path, manager.GetFeaturePolicies(), manager, nullptr);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetCapabilityType(), c.expected) << c.path.GetDumpDisplayString();
        EXPECT_EQ(manager.CreateCapabilitiesNode(c.path, nullptr)->GetCapabilityType(), c.expected);
    }
}

// The six-argument form sets every field. The three-argument form sets disabled and both messages,
// leaving cleared and hidden false and the priority at NO_CONSTRAINING_FEATURE_PRIORITY.
TEST(InterpretedStateTest, ConstructorsAndAccessors) {
    const InterpretedState full(true, true, false, CKString("why"), CKString(), 7);
    EXPECT_TRUE(full.IsDisabled());
    EXPECT_TRUE(full.IsCleared());
    EXPECT_FALSE(full.IsHidden());
    EXPECT_TRUE(full.HasInfoBtnMsg());
    EXPECT_EQ(full.GetInfoBtnMsg(), CKString("why"));
    EXPECT_FALSE(full.HasCbrBtnMsg());
    EXPECT_EQ(full.GetMaxConstrainingFeatPriority(), 7);

    const InterpretedState brief(true, CKString(), CKString("restricted"));
    EXPECT_TRUE(brief.IsDisabled());
    EXPECT_FALSE(brief.IsCleared());
    EXPECT_FALSE(brief.IsHidden());
    EXPECT_EQ(brief.GetCbrBtnMsg(), CKString("restricted"));
    EXPECT_EQ(brief.GetMaxConstrainingFeatPriority(), InterpretedState::NO_CONSTRAINING_FEATURE_PRIORITY);

    const OptionWithState option(ValueId(kOneSided), CKString("One"), brief);
    EXPECT_TRUE(option.IsDisabled());
    EXPECT_EQ(option.GetInterpretedState().GetCbrBtnMsg(), CKString("restricted"));
}

// Only values 1 to 7 have names; 0 and 8 on either side give UNKNOWN!, as does mode 3 of the
// validator.
TEST(CapabilityEnumTest, DebugNames) {
    EXPECT_STREQ(GetCapabilityEnumDebugDisplayString(1), "CAPABILITY_LIST_OF_FEATURES");
    EXPECT_STREQ(GetCapabilityEnumDebugDisplayString(7), "CAPABILITY_STRING");
    EXPECT_STREQ(GetCapabilityEnumDebugDisplayString(0), "UNKNOWN!");
    EXPECT_STREQ(GetCapabilityEnumDebugDisplayString(8), "UNKNOWN!");
    EXPECT_STREQ(SettingsValidator::GetDebugDisplayString(SettingsValidator::SVME_REMOVE_UNSUPPORTED),
                 "SVME_REMOVE_UNSUPPORTED");
    EXPECT_STREQ(SettingsValidator::GetDebugDisplayString(SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED),
                 "ERFE_REQUIRED_FEATURES_ENFORCED");
    EXPECT_STREQ(SettingsValidator::GetDebugDisplayString(static_cast<SettingsValidator::SettingsValidatorModeEnum>(3)),
                 "UNKNOWN!");
}
