/*
 * Tests ConstraintEngine end to end against a FakeEngineHost. The host holds the current settings
 * and the feature policies: supported values, forbidden features and immutable features. The
 * engine reads from and writes to it through the pointer given at construction. Each test adds
 * constraints in one of three ways: directly, as invalid combinations or forced selections, or
 * through ConstraintHelper. It then records a changed setting and calls Evaluate, and reads the
 * host's settings or the engine's interpreted states. Only constraints that read a recorded
 * feature run, so the order is always: write the host value, RecordChangedSetting, then Evaluate.
 * Cases that need a different host setup build their own host and engine, so the fixture's state
 * does not leak into them.
 */
#include <gtest/gtest.h>

#include "FakeEngineHost.h"
#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintEngine.h"
#include "pdcore/constraintengine/ConstraintHelper.h"
#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using O = ConstraintMkIIOptions;

namespace {

// kWidth and kLength are three-level paths, media-col → media-size → x-dimension and y-dimension.
// They hold integer sizes in micrometres.
const FeatureIdWithContext kSides{FeatureId(CKString("sides"))};
const FeatureIdWithContext kMediaType{FeatureId(CKString("media-type"))};
const FeatureIdWithContext kOutputBin{FeatureId(CKString("output-bin"))};
const FeatureIdWithContext kCollate{FeatureId(CKString("sheet-collate"))};
const FeatureIdWithContext kJobOffset{FeatureId(CKString("job-offset"))};             // list of options
const FeatureIdWithContext kForceFrontSide{FeatureId(CKString("force-front-side"))};  // list of integers
const FeatureIdWithContext kWidth{FeatureId(CKString("media-col")), FeatureId(CKString("media-size")),
                                  FeatureId(CKString("x-dimension"))};
const FeatureIdWithContext kLength{FeatureId(CKString("media-col")), FeatureId(CKString("media-size")),
                                   FeatureId(CKString("y-dimension"))};

// Mm(200) stands for 200 mm, which is 200000 in the host's micrometre values.
Dimension Mm(double value) {
    return Dimension(value, Dimension::UNITS_MILLIMETERS);
}

ValueId Value(const FeatureIdWithContext& feature, const char* name) {
    return ValueId(feature.GetFeatureId(), CKString(name));
}

// A single-value IS_SET_TO condition on the feature, with no contexts.
Condition Is(const FeatureIdWithContext& feature, const char* name) {
    return Condition(ConstrainableFeature(feature), CMP_IS_SET_TO, Value(feature, name));
}

// A "feature equals value" operand for the invalid-combination and force-selection calls.
SelectionOperand Sel(const FeatureIdWithContext& feature, const char* name) {
    return {feature, IDriverStateResult::OCE_EQUAL, Value(feature, name)};
}

class ConstraintEngineTest : public ::testing::Test {
protected:
    // Supported values are appended in the order listed. That order matters: a DBE_DISABLE move
    // picks the first valid value, which is one-sided for sides in the test at 467.
    void SetUp() override {
        Supported(kSides, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"});
        Supported(kMediaType, {"stationery", "transparency", "labels", "envelope"});
        Supported(kOutputBin, {"automatic", "top", "stacker-2"});
        Supported(kCollate, {"collated", "uncollated"});
        host.SetOption(kSides, Value(kSides, "two-sided-long-edge"));
        host.SetOption(kMediaType, Value(kMediaType, "stationery"));
        host.SetOption(kOutputBin, Value(kOutputBin, "automatic"));
        host.SetOption(kCollate, Value(kCollate, "collated"));
    }

    void Supported(const FeatureIdWithContext& feature, std::initializer_list<const char*> names) {
        for (const char* name : names) host.valid[feature].push_back(Value(feature, name));
    }

    // A user change followed by the evaluation the host would run.
    void Change(const FeatureIdWithContext& feature, const char* name) {
        host.SetOption(feature, Value(feature, name));
        // Without this record the engine would skip constraints on the feature, as
        // OnlyConstraintsOnTheChangedFeatureRun shows.
        engine.RecordChangedSetting(feature);
        engine.Evaluate(true, true);
    }

    // A new paper size in micrometres, as the user would choose it.
    void ChangeSize(int width, int length) {
        host.Set(kWidth, IntegerValue(width));
        host.Set(kLength, IntegerValue(length));
        engine.RecordChangedSetting(kWidth);
        engine.RecordChangedSetting(kLength);
        engine.Evaluate(true, true);
    }

    // Reads the state left by the most recent Evaluate; it is not recomputed here.
    bool IsDisabled(const FeatureIdWithContext& feature, const char* name) {
        return engine.GetStateInfoManagerRef().GetInterpretedState(feature, Value(feature, name)).IsDisabled();
    }

    // Replaces the whole job-offset value with an option list. Duplicate names are kept, which the
    // test at 628 relies on.
    void SetJobOffsets(const std::vector<const char*>& names) {
        ListOfValues list(AVTE_OPTION);
        for (const char* name : names) list.AddAttributeValue(std::make_unique<OptionValue>(Value(kJobOffset, name)));
        host.Set(kJobOffset, list);
    }

    // Returns the items in stored order. at() throws if job-offset was never set.
    std::vector<ValueId> JobOffsets() const {
        std::vector<ValueId> names;
        for (const auto& item : host.values.at(kJobOffset)->GetListValue().GetElements()) {
            names.push_back(static_cast<const OptionValue&>(item->GetAttributeValue()).GetValueIdValue());
        }
        return names;
    }

    // Wraps the pair in a ConstraintMkII. AddConstraint may enter zero or several constraints,
    // depending on options, policies and how the conditions expand.
    void Add(const Condition& trigger, const Condition& target, const O& options = O()) {
        ConstraintMkII constraint(trigger, target, options);
        engine.AddConstraint(constraint);
    }

    // host is declared before engine, so it is built first and is already alive when its address
    // goes to the engine.
    enginetest::FakeEngineHost host;
    ConstraintEngine engine{&host};
};

}  // namespace

// 2 trigger values × 3 target values = 6 entered constraints.
TEST_F(ConstraintEngineTest, TwoTriggerResultsAndThreeTargetResultsGiveSixConstraints) {
    const ValSet triggers(std::vector<ValueId>{Value(kMediaType, "labels"), Value(kMediaType, "envelope")});
    const ValSet targets(std::vector<ValueId>{Value(kSides, "one-sided"), Value(kSides, "two-sided-long-edge"),
                                              Value(kSides, "two-sided-short-edge")});
    Add(Condition(ConstrainableFeature(kMediaType), CMP_IS_SET_TO, triggers),
        Condition(ConstrainableFeature(kSides), CMP_IS_SET_TO, targets));
    EXPECT_EQ(engine.GetNumberOfConstraints(), 6u);
}

TEST_F(ConstraintEngineTest, DirectionalityDecidesWhatIsEntered) {
    // With this directionality value nothing is entered.
    Add(Is(kMediaType, "labels"), Is(kSides, "one-sided"), O(static_cast<O::ForceDirectionalityEnum>(12)));
    EXPECT_EQ(engine.GetNumberOfConstraints(), 0u);
    // A complex target is never entered, nor a condition on a feature the policies exclude.
    Add(Is(kMediaType, "labels"), Is(kSides, "one-sided") | Is(kCollate, "collated"));
    // The policy is applied when a constraint is added, so the feature must be forbidden before
    // the next Add for that Add to be refused.
    host.forbidden.insert(kCollate.GetFeatureId());
    Add(Is(kCollate, "collated"), Is(kSides, "one-sided"));
    EXPECT_EQ(engine.GetNumberOfConstraints(), 0u);

    // Merging usability with DBE_DISABLE gives DBE_FORCE_ONLY, and the entered constraint reports
    // both usability and force-only.
    const O usability = O(O::FDE_USABILITY_UNIDIRECTIONAL) | O(O::DBE_DISABLE);
    EXPECT_EQ(usability.GetDisableBehaviorEnum(), O::DBE_FORCE_ONLY);
    Add(Is(kMediaType, "labels"), Is(kSides, "one-sided"), usability);
    ASSERT_EQ(engine.GetNumberOfConstraints(), 1u);
    EXPECT_TRUE(engine.GetConstraint(0).IsUsability());
    EXPECT_TRUE(engine.GetConstraint(0).IsForceOnly());
}

TEST_F(ConstraintEngineTest, AForceSetsTheTargetWhenTheTriggerBecomesTrue) {
    Add(Is(kMediaType, "envelope"), Is(kSides, "one-sided"));
    Change(kMediaType, "envelope");
    EXPECT_EQ(host.Option(kSides), Value(kSides, "one-sided"));
    // Bidirectional: changing the target back is undone while the trigger holds.
    Change(kSides, "two-sided-short-edge");
    EXPECT_EQ(host.Option(kSides), Value(kSides, "one-sided"));
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "envelope"));
}

// Each case uses its own host with sides immutable, so the force can never set sides. With
// usability the trigger is left at envelope. With default options the engine instead moves
// media-type back to stationery.
TEST_F(ConstraintEngineTest, OnlyTheUsabilityConstraintLeavesItsTriggerWhenTheTargetIsImmutable) {
    struct Case {
        O options;
        const char* expectedMediaType;
    };
    for (const Case& c : {Case{O(O::FDE_USABILITY_UNIDIRECTIONAL), "envelope"}, Case{O(), "stationery"}}) {
        enginetest::FakeEngineHost local;
        local.valid = host.valid;
        local.SetOption(kSides, Value(kSides, "two-sided-long-edge"));
        local.SetOption(kMediaType, Value(kMediaType, "stationery"));
        local.immutable.insert(kSides.GetFeatureId());
        ConstraintEngine isolated(&local);
        ConstraintMkII constraint(Is(kMediaType, "envelope"), Is(kSides, "one-sided"), c.options);
        isolated.AddConstraint(constraint);

        local.SetOption(kMediaType, Value(kMediaType, "envelope"));
        isolated.RecordChangedSetting(kMediaType);
        isolated.Evaluate(true, true);
        EXPECT_EQ(local.Option(kSides), Value(kSides, "two-sided-long-edge"));  // immutable: never forced
        EXPECT_EQ(local.Option(kMediaType), Value(kMediaType, c.expectedMediaType));
    }
}

TEST_F(ConstraintEngineTest, AnInvalidCombinationOfThreeFiresOnlyWhenAllHold) {
    // Three members, no flags. After only two of them are chosen, nothing moves.
    engine.AddInvalidCombinationConstraint({}, Sel(kMediaType, "labels"), Sel(kOutputBin, "stacker-2"),
                                           Sel(kCollate, "uncollated"), false);
    Change(kMediaType, "labels");
    Change(kOutputBin, "stacker-2");
    EXPECT_EQ(host.Option(kOutputBin), Value(kOutputBin, "stacker-2"));
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "labels"));
    EXPECT_EQ(host.Option(kCollate), Value(kCollate, "collated"));

    // The third member completes it: the newest choice stands and another member moves.
    Change(kCollate, "uncollated");
    EXPECT_EQ(host.Option(kCollate), Value(kCollate, "uncollated"));
    // Which of the other two members moves is not pinned; either one satisfies the test.
    const bool broken = !(host.Option(kOutputBin) == Value(kOutputBin, "stacker-2")) ||
                        !(host.Option(kMediaType) == Value(kMediaType, "labels"));
    EXPECT_TRUE(broken);
}

TEST_F(ConstraintEngineTest, AnInvalidCombinationMarksTheMissingMemberUnavailable) {
    // The flags carry 42u, and the disabled value is then expected to have an info button message.
    engine.AddInvalidCombinationConstraint({false, false, false, false, 42u}, Sel(kMediaType, "labels"),
                                           Sel(kOutputBin, "stacker-2"), false);
    // With one of two members chosen, the other becomes the only missing member: stacker-2 is
    // marked disabled while top is not. Choosing stationery clears the mark.
    Change(kMediaType, "labels");
    const InterpretedState stacker =
        engine.GetStateInfoManagerRef().GetInterpretedState(kOutputBin, Value(kOutputBin, "stacker-2"));
    EXPECT_TRUE(stacker.IsDisabled());
    EXPECT_TRUE(stacker.HasInfoBtnMsg());
    EXPECT_FALSE(
        engine.GetStateInfoManagerRef().GetInterpretedState(kOutputBin, Value(kOutputBin, "top")).IsDisabled());
    Change(kMediaType, "stationery");
    EXPECT_FALSE(
        engine.GetStateInfoManagerRef().GetInterpretedState(kOutputBin, Value(kOutputBin, "stacker-2")).IsDisabled());
}

TEST_F(ConstraintEngineTest, DisableModeOneMovesToTheFirstValidValueAndModeThreeOnlyHides) {
    // SIOE_INCLUDE is passed as the comparison. With DBE_DISABLE, the current two-sided-long-edge
    // is disabled, so sides moves to the first valid value, one-sided, and the marks are disabled,
    // not hidden. With DBE_HIDE the value stays and is marked hidden only.
    const ValSet twoSided(
        std::vector<ValueId>{Value(kSides, "two-sided-long-edge"), Value(kSides, "two-sided-short-edge")});
    const Condition disabled(ConstrainableFeature(kSides), SIOE_INCLUDE, twoSided);
    struct Case {
        O::DisableBehaviorEnum behaviour;
        const char* expectedSides;
        bool disabledMark;
        bool hiddenMark;
    };
    for (const Case& c :
         {Case{O::DBE_DISABLE, "one-sided", true, false}, Case{O::DBE_HIDE, "two-sided-long-edge", false, true}}) {
        enginetest::FakeEngineHost local;
        local.valid = host.valid;
        local.SetOption(kSides, Value(kSides, "two-sided-long-edge"));
        local.SetOption(kMediaType, Value(kMediaType, "stationery"));
        ConstraintEngine isolated(&local);
        ConstraintMkII constraint(Is(kMediaType, "transparency"), disabled, O(c.behaviour));
        isolated.AddConstraint(constraint);
        local.SetOption(kMediaType, Value(kMediaType, "transparency"));
        isolated.RecordChangedSetting(kMediaType);
        isolated.Evaluate(true, true);
        EXPECT_EQ(local.Option(kSides), Value(kSides, c.expectedSides));
        const InterpretedState state =
            isolated.GetStateInfoManagerRef().GetInterpretedState(kSides, Value(kSides, "two-sided-short-edge"));
        EXPECT_EQ(state.IsDisabled(), c.disabledMark);
        EXPECT_EQ(state.IsHidden(), c.hiddenMark);
        EXPECT_FALSE(
            isolated.GetStateInfoManagerRef().GetInterpretedState(kSides, Value(kSides, "one-sided")).IsDisabled());
    }
}

// Every supported value is disabled, so there is nothing to move to. The value stays, and the
// feature-level state (no value given) reports disabled.
TEST_F(ConstraintEngineTest, AModeOneDisableWithoutAValidValueLeavesTheValue) {
    const ValSet all(std::vector<ValueId>{Value(kSides, "one-sided"), Value(kSides, "two-sided-long-edge"),
                                          Value(kSides, "two-sided-short-edge")});
    Add(Is(kMediaType, "transparency"), Condition(ConstrainableFeature(kSides), SIOE_INCLUDE, all));
    Change(kMediaType, "transparency");
    EXPECT_EQ(host.Option(kSides), Value(kSides, "two-sided-long-edge"));
    EXPECT_TRUE(engine.GetStateInfoManagerRef().GetInterpretedState(kSides).IsDisabled());
}

// The first pass forces sides to one-sided. The second pass finds the reverse force already met,
// so the count is 2 and the bound is not reached.
TEST_F(ConstraintEngineTest, TwoForcesSettleAfterOneExtraRepetition) {
    Add(Is(kMediaType, "envelope"), Is(kSides, "one-sided"));
    Add(Is(kSides, "one-sided"), Is(kMediaType, "envelope"));
    Change(kMediaType, "envelope");
    EXPECT_EQ(host.Option(kSides), Value(kSides, "one-sided"));
    EXPECT_EQ(engine.GetLastRepetitionCount(), 2);
    EXPECT_FALSE(engine.LastEvaluationHitBound());
}

// Two forces on one trigger keep overwriting output-bin, so evaluation runs kMaxRepetitions passes
// and stops. The final bin is not pinned, and the bound flag resets on the next evaluation.
TEST_F(ConstraintEngineTest, AFightingPairStopsAtTheBoundAndLeavesTheSettings) {
    Add(Is(kMediaType, "labels"), Is(kOutputBin, "top"));
    Add(Is(kMediaType, "labels"), Is(kOutputBin, "stacker-2"));
    Change(kMediaType, "labels");
    EXPECT_TRUE(engine.LastEvaluationHitBound());
    EXPECT_EQ(engine.GetLastRepetitionCount(), ConstraintEngine::kMaxRepetitions);
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "labels"));
    const ValueId bin = host.Option(kOutputBin);
    EXPECT_TRUE(bin == Value(kOutputBin, "top") || bin == Value(kOutputBin, "stacker-2"));
    // The next change evaluates normally again.
    Change(kCollate, "uncollated");
    EXPECT_FALSE(engine.LastEvaluationHitBound());
}

TEST_F(ConstraintEngineTest, AMissingSettingMakesTheConstraintDoNothing) {
    // The host has no value for this feature, so the trigger cannot be read. Recording FEATURE_ANY
    // makes every constraint eligible, yet no write may happen.
    const FeatureIdWithContext absent{FeatureId(CKString("color-effects-type"))};
    Add(Condition(ConstrainableFeature(absent), CMP_IS_SET_TO, ValueId(absent.GetFeatureId(), CKString("color"))),
        Is(kSides, "one-sided"));
    engine.RecordChangedSetting(FeatureIdWithContext(FeatureId(FEATURE_ANY)));
    engine.Evaluate(false, true);
    EXPECT_EQ(host.writes, 0);
}

// Writing the host directly records no change, so the constraint does not run until media-type is
// recorded. It then makes exactly one write, forcing sides.
TEST_F(ConstraintEngineTest, OnlyConstraintsOnTheChangedFeatureRun) {
    Add(Is(kMediaType, "envelope"), Is(kSides, "one-sided"));
    host.SetOption(kMediaType, Value(kMediaType, "envelope"));
    // A change elsewhere does not reach the constraint.
    Change(kCollate, "uncollated");
    EXPECT_EQ(host.writes, 0);
    engine.RecordChangedSetting(kMediaType);
    engine.Evaluate(true, true);
    EXPECT_EQ(host.writes, 1);
}

TEST_F(ConstraintEngineTest, TheSecondFlavourAndForbiddenFeaturesAddNothing) {
    // A constraint with secondFlavour set is not entered. Nor is one naming a forbidden feature,
    // even with empty flags.
    ConstraintFlags secondFlavour;
    secondFlavour.secondFlavour = true;
    engine.AddInvalidCombinationConstraint(secondFlavour, Sel(kMediaType, "labels"), Sel(kOutputBin, "top"), false);
    host.forbidden.insert(kOutputBin.GetFeatureId());
    engine.AddInvalidCombinationConstraint({}, Sel(kMediaType, "labels"), Sel(kOutputBin, "top"), false);
    EXPECT_EQ(engine.GetNumberOfConstraints(), 0u);
}

TEST_F(ConstraintEngineTest, OptionAliasesReadTheStateOfAnotherOption) {
    // The alias makes collate = uncollated report the state of output-bin = stacker-2, which the
    // invalid combination disables once labels is chosen.
    engine.AddInvalidCombinationConstraint({}, Sel(kMediaType, "labels"), Sel(kOutputBin, "stacker-2"), false);
    engine.AddOptionConstrAlias(kCollate, Value(kCollate, "uncollated"), kOutputBin, Value(kOutputBin, "stacker-2"));
    Change(kMediaType, "labels");
    EXPECT_TRUE(
        engine.GetStateInfoManagerRef().GetInterpretedState(kCollate, Value(kCollate, "uncollated")).IsDisabled());
}

TEST_F(ConstraintEngineTest, TheHelperStatesOneInvalidCombinationPerEntry) {
    // One constraint is entered per listed value: 2 values give 2. The second call has two
    // features × one value, which gives 2 more, so 4.
    ConstraintHelper helper(engine);
    helper.AddConstraintInvalidCombinationByVector({}, kMediaType, IDriverStateResult::OCE_EQUAL,
                                                   {Value(kMediaType, "labels"), Value(kMediaType, "transparency")},
                                                   Sel(kOutputBin, "stacker-2"), false);
    EXPECT_EQ(engine.GetNumberOfConstraints(), 2u);
    helper.AddConstraintInvalidCombinationByVector(
        {}, {kSides.GetFeatureId(), kCollate.GetFeatureId()}, IDriverStateResult::OCE_EQUAL,
        ValueFactory(Value(kSides, "one-sided")), Sel(kOutputBin, "top"), false);
    EXPECT_EQ(engine.GetNumberOfConstraints(), 4u);
    // Choosing transparency completes the transparency/stacker-2 combination, so output-bin is
    // moved off stacker-2.
    Change(kOutputBin, "stacker-2");
    Change(kMediaType, "transparency");
    EXPECT_FALSE(host.Option(kOutputBin) == Value(kOutputBin, "stacker-2"));
}

TEST_F(ConstraintEngineTest, ASelectionOnAListSpeaksAboutItsItems) {
    using Op = IDriverStateResult::OperatorComparisonEnum;
    // force-front-side holds the integer list [3, 8].
    ListOfValues sides(AVTE_INTEGER);
    sides.AddAttributeValue(std::make_unique<IntegerValue>(3));
    sides.AddAttributeValue(std::make_unique<IntegerValue>(8));
    host.Set(kForceFrontSide, sides);
    struct Case {
        std::vector<const char*> offsets;
        const FeatureIdWithContext& feature;
        Op op;
        std::shared_ptr<const AttributeValue> operand;
        IDriverStateResult::EvaluationEnum expected;
    };
    const auto offset = [](const char* name) { return std::make_shared<OptionValue>(Value(kJobOffset, name)); };
    const auto number = [](int value) { return std::make_shared<IntegerValue>(value); };
    // Equality checks match if any item matches. Not-equal is true only when no item matches, so
    // an empty list gives EQUAL false and NOT_EQUAL true. For ordered comparisons, any one item is
    // enough: 8 > 5 true, nothing > 8 false, nothing < 3 false, 3 <= 3 true.
    const Case cases[] = {
        {{"offset-job", "offset-set"}, kJobOffset, Op::OCE_EQUAL, offset("offset-set"), IDriverStateResult::EVAL_TRUE},
        {{"offset-job", "offset-set"},
         kJobOffset,
         Op::OCE_EQUAL,
         offset("offset-subset"),
         IDriverStateResult::EVAL_FALSE},
        // "Not equal": no item equals it.
        {{"offset-job", "offset-set"},
         kJobOffset,
         Op::OCE_NOT_EQUAL,
         offset("offset-set"),
         IDriverStateResult::EVAL_FALSE},
        {{"offset-job", "offset-set"}, kJobOffset, Op::OCE_NOT_EQUAL, offset("none"), IDriverStateResult::EVAL_TRUE},
        {{}, kJobOffset, Op::OCE_EQUAL, offset("none"), IDriverStateResult::EVAL_FALSE},
        {{}, kJobOffset, Op::OCE_NOT_EQUAL, offset("none"), IDriverStateResult::EVAL_TRUE},
        // Ordered comparisons: some item satisfies it.
        {{}, kForceFrontSide, Op::OCE_GREATER, number(5), IDriverStateResult::EVAL_TRUE},
        {{}, kForceFrontSide, Op::OCE_GREATER, number(8), IDriverStateResult::EVAL_FALSE},
        {{}, kForceFrontSide, Op::OCE_SMALLER, number(3), IDriverStateResult::EVAL_FALSE},
        {{}, kForceFrontSide, Op::OCE_SMALLER_OR_EQUAL, number(3), IDriverStateResult::EVAL_TRUE},
    };
    for (const Case& c : cases) {
        // job-offset is reset for every case so results do not depend on order. The integer cases
        // run with an empty offset list.
        SetJobOffsets(c.offsets);
        const FeatureSelection selection(c.feature, c.operand, c.op);
        EXPECT_EQ(selection.Evaluate(engine), c.expected) << selection.GetDescription().c_str();
    }
}

TEST_F(ConstraintEngineTest, TheEngineRemovesAndAddsListItems) {
    // offset-set appears twice. The invalid combination with labels removes every matching item
    // and keeps labels, leaving only offset-job.
    SetJobOffsets({"offset-job", "offset-set", "offset-set"});
    engine.AddInvalidCombinationConstraint({},
                                           {kJobOffset, IDriverStateResult::OCE_EQUAL, Value(kJobOffset, "offset-set")},
                                           Sel(kMediaType, "labels"), false);
    Change(kMediaType, "labels");
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "labels"));
    EXPECT_EQ(JobOffsets(), std::vector<ValueId>{Value(kJobOffset, "offset-job")});

    // Forcing an item into the list appends it and keeps the items already there.
    engine.AddForceSelectionConstraint({}, Sel(kMediaType, "envelope"),
                                       {kJobOffset, IDriverStateResult::OCE_EQUAL, Value(kJobOffset, "offset-subset")},
                                       {}, {}, false, false);
    Change(kMediaType, "envelope");
    EXPECT_EQ(JobOffsets(),
              (std::vector<ValueId>{Value(kJobOffset, "offset-job"), Value(kJobOffset, "offset-subset")}));
}

TEST_F(ConstraintEngineTest, ASizeWithinTheRangeMakesTheSelectionInvalid) {
    ConstraintHelper helper(engine);
    // Width must be 200 to 220 mm and length 280 to 300 mm, with inclusive bounds. So
    // 210000×297000 is inside, 200000×300000 sits on the bounds and is inside, 199999 is below,
    // and 300001 is above. 297000×210000 is outside because width and length are not swapped.
    const MediaSizeRange range{Mm(200), Mm(220), Mm(280), Mm(300)};
    helper.AddConstraintMediaSizeRangeInvalidCombination(
        {}, range, kMediaType, IDriverStateResult::OCE_EQUAL,
        {Value(kMediaType, "labels"), Value(kMediaType, "transparency")}, false);
    // One constraint per listed medium.
    EXPECT_EQ(engine.GetNumberOfConstraints(), 2u);
    struct Case {
        int width;
        int length;
        bool invalid;
    };
    for (const Case& c : {Case{210000, 297000, true}, Case{200000, 300000, true}, Case{199999, 297000, false},
                          Case{210000, 300001, false}, Case{297000, 210000, false}}) {
        ChangeSize(c.width, c.length);
        EXPECT_EQ(IsDisabled(kMediaType, "labels"), c.invalid) << c.width << "x" << c.length;
        EXPECT_EQ(IsDisabled(kMediaType, "transparency"), c.invalid) << c.width << "x" << c.length;
        EXPECT_FALSE(IsDisabled(kMediaType, "envelope"));
    }
    // Choosing a forbidden medium for a size in the range moves the size out of it.
    ChangeSize(210000, 297000);
    Change(kMediaType, "labels");
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "labels"));
    const int width = static_cast<const IntegerValue&>(*host.values.at(kWidth)).GetValue();
    const int length = static_cast<const IntegerValue&>(*host.values.at(kLength)).GetValue();
    // Only the new size's position outside the range is checked, not which size the engine picks.
    EXPECT_FALSE(width >= 200000 && width <= 220000 && length >= 280000 && length <= 300000);
}

TEST_F(ConstraintEngineTest, TheSecondRangeFormAddsAFurtherMember) {
    ConstraintHelper helper(engine);
    const MediaSizeRange range{Mm(200), Mm(220), Mm(280), Mm(300)};
    // The second form adds stacker-2 as a further member. stacker-2 is disabled only while the
    // size is in range and labels is chosen together.
    helper.AddConstraintMediaSizeRangeInvalidCombination2(
        {}, range, {kMediaType.GetFeatureId()}, IDriverStateResult::OCE_EQUAL,
        ValueFactory(Value(kMediaType, "labels")), Sel(kOutputBin, "stacker-2"), false);
    ChangeSize(210000, 297000);
    EXPECT_FALSE(IsDisabled(kOutputBin, "stacker-2"));  // the medium is not labels yet
    Change(kMediaType, "labels");
    EXPECT_TRUE(IsDisabled(kOutputBin, "stacker-2"));
    ChangeSize(100000, 297000);
    EXPECT_FALSE(IsDisabled(kOutputBin, "stacker-2"));
}

TEST_F(ConstraintEngineTest, ASizeWithinTheRangeForcesTheSelection) {
    ConstraintHelper helper(engine);
    // Envelope sizes, from 4 by 9 inches to 4.5 by 10 inches.
    const MediaSizeRange envelopes{Dimension(4, Dimension::UNITS_INCHES), Dimension(4.5, Dimension::UNITS_INCHES),
                                   Dimension(9, Dimension::UNITS_INCHES), Dimension(10, Dimension::UNITS_INCHES)};
    // The same range is applied in the two helper forms: one feature with a value list, and
    // feature ids with a ValueFactory.
    helper.AddConstraintMediaSizeRangeForceSelection({}, envelopes, kMediaType, {Value(kMediaType, "envelope")}, false,
                                                     false);
    helper.AddConstraintMediaSizeRangeForceSelection({}, envelopes, {kSides.GetFeatureId()},
                                                     ValueFactory(Value(kSides, "one-sided")), false, false);
    ChangeSize(210000, 297000);
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "stationery"));
    EXPECT_EQ(host.Option(kSides), Value(kSides, "two-sided-long-edge"));
    // 104775 µm is 4.125 in and 241300 µm is 9.5 in, inside 4–4.5 in by 9–10 in. 210000×297000
    // (about 8.27 in wide) is outside, so nothing was forced before this change.
    ChangeSize(104775, 241300);  // a No. 10 envelope
    EXPECT_EQ(host.Option(kMediaType), Value(kMediaType, "envelope"));
    EXPECT_EQ(host.Option(kSides), Value(kSides, "one-sided"));
}

TEST_F(ConstraintEngineTest, AnInvertedRangeOrTooManyForcedValuesAreRefused) {
    ConstraintHelper helper(engine);
    // A minimum above its maximum is refused, and so is this four-value force. The count stays 0,
    // so neither refused call enters anything.
    const MediaSizeRange inverted{Mm(220), Mm(200), Mm(280), Mm(300)};
    EXPECT_THROW(helper.AddConstraintMediaSizeRangeInvalidCombination(
                     {}, inverted, kMediaType, IDriverStateResult::OCE_EQUAL, {Value(kMediaType, "labels")}, false),
                 ExceptionInvalidArgument);
    const MediaSizeRange range{Mm(200), Mm(220), Mm(280), Mm(300)};
    EXPECT_THROW(helper.AddConstraintMediaSizeRangeForceSelection(
                     {}, range, kSides,
                     {Value(kSides, "one-sided"), Value(kSides, "two-sided-long-edge"),
                      Value(kSides, "two-sided-short-edge"), Value(kSides, "one-sided")},
                     false, false),
                 ExceptionInvalidArgument);
    EXPECT_EQ(engine.GetNumberOfConstraints(), 0u);
}
