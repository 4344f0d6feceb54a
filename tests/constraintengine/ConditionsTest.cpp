/*
 * Tests the constraint engine's building blocks: value and context sets, constrainable features,
 * conditions, and constraint options. Conditions are checked mostly through
 * GetICondition()->GetDriverStateResults. The number of results shows how values, contexts and
 * operands multiply out. Other tests cover equality and ordering of conditions, validity against a
 * FakeEngineHost's feature policies, and how ConstraintMkIIOptions merge with the | operator.
 */
#include <gtest/gtest.h>

#include "FakeEngineHost.h"
#include "pdcore/constraintengine/ComplexCondition.h"
#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintMkIIOptions.h"
#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/constraintengine/SimpleConditions.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// The feature ids only need to be distinct; their names carry no behaviour in these tests.
const FeatureId kSides{CKString("sides")};
const FeatureId kMediaType{CKString("media-type")};
const FeatureId kOutputBin{CKString("output-bin")};
const FeatureId kCollate{CKString("sheet-collate")};
const FeatureId kCopies{CKString("copies")};

// Builds a ValueId that pairs a feature with a named value.
ValueId Value(const FeatureId& feature, const char* name) {
    return ValueId(feature, CKString(name));
}

// Contexts (enclosing paths) to put a feature in; any distinct paths do.
ContextSet Contexts(std::size_t count) {
    // count must be at most 3, the size of parents.
    const FeatureId parents[] = {kOutputBin, kCollate, kCopies};
    ContextSet set;
    for (std::size_t i = 0; i < count; ++i) set.Add(FeatureIdWithContext(parents[i]));
    return set;
}

// Returns how many driver-state results a condition expands to. The tests below use this to check
// the multiplication rules.
std::size_t ResultCount(const Condition& condition) {
    IConditionMkII::Results results;
    condition.GetICondition()->GetDriverStateResults(results);
    return results.size();
}

}  // namespace

// -1 ends the argument list, so a, b, -1, 6003 gives size 2, and 6003 is not taken in.
TEST(ValSetTest, TheLongConstructorEndsAtTheFirstMinusOne) {
    const auto a = static_cast<tagValueEnum>(6001);
    const auto b = static_cast<tagValueEnum>(6002);
    const ValSet set(a, b, static_cast<tagValueEnum>(-1), static_cast<tagValueEnum>(6003));
    EXPECT_EQ(set.GetSize(), 2u);
    EXPECT_TRUE(set.Contains(ValueId(a)));
    EXPECT_FALSE(set.Contains(ValueId(static_cast<tagValueEnum>(6003))));
}

// GetNext past the last value throws rather than returning a default. MoreValues turns false
// first, so a loop guarded by it never reaches the throw.
TEST(ValSetTest, IteratorsThrowPastTheEnd) {
    const ValSet set(static_cast<tagValueEnum>(6001));
    ValSetIterator values = set.GetIterator();
    EXPECT_EQ(values.GetNext().GetValueEnum(), 6001);
    EXPECT_FALSE(values.MoreValues());
    EXPECT_THROW(values.GetNext(), ExceptionIteratorOutOfBounds);

    // ContextSet iterators follow the same rule: with one context, the second GetNext throws.
    const ContextSet contexts = Contexts(1);
    ContextSetIterator walk = contexts.GetIterator();
    walk.GetNext();
    EXPECT_THROW(walk.GetNext(), ExceptionIteratorOutOfBounds);
}

// Adding FEATURE_ANY sets the wildcard flag. Erase and Clear empty the set but leave the flag set.
// Contains goes by the members, not the flag: after Clear, only copies matches, and sides does
// not.
TEST(ContextSetTest, TheWildcardFlagNeverClearsAgain) {
    ContextSet set;
    EXPECT_FALSE(set.HasWildcards());
    const FeatureIdWithContext wildcard{FeatureId(FEATURE_ANY)};
    set.Add(wildcard);
    EXPECT_TRUE(set.Contains(FeatureIdWithContext(kSides)));  // the wildcard matches any feature
    set.Erase(wildcard);
    EXPECT_EQ(set.GetSize(), 0u);
    EXPECT_TRUE(set.HasWildcards());
    set.Clear();
    EXPECT_TRUE(set.HasWildcards());
    set.Add(FeatureIdWithContext(kCopies));
    EXPECT_TRUE(set.Contains(FeatureIdWithContext(kCopies)));
    EXPECT_FALSE(set.Contains(FeatureIdWithContext(kSides)));
}

// With SIOE_EXCLUDE and the output-bin context, sides under output-bin is not represented, sides
// under sheet-collate is, and another feature never is. With no contexts, the feature matches only
// the bare feature and not a nested path.
TEST(ConstrainableFeatureTest, ExcludeMeansEveryContextButTheListedOnes) {
    const ConstrainableFeature feature(kSides, Contexts(1), SIOE_EXCLUDE);
    FeatureIdWithContext listed(kOutputBin);
    listed.PushFeature(kSides);
    FeatureIdWithContext other(kCollate);
    other.PushFeature(kSides);
    EXPECT_FALSE(feature.IsRepresented(listed));
    EXPECT_TRUE(feature.IsRepresented(other));
    EXPECT_FALSE(feature.IsRepresented(FeatureIdWithContext(kMediaType)));  // another feature

    const ConstrainableFeature topLevel(kSides);
    EXPECT_TRUE(topLevel.IsRepresented(FeatureIdWithContext(kSides)));
    EXPECT_FALSE(topLevel.IsRepresented(listed));
}

// With 2 values and 2 contexts, IS_NOT_SET_TO gives one AND per context, each with 2 children, so
// 2 results. IS_SET_TO gives one result per value per context, so 2 × 2 = 4.
TEST(ConditionResultsTest, MultiValueConditionsGiveAlternativesOrOneConjunctionPerContext) {
    const ValSet values(std::vector<ValueId>{Value(kSides, "one-sided"), Value(kSides, "two-sided-long-edge")});
    const ConstrainableFeature twoContexts(kSides, Contexts(2));

    IConditionMkII::Results results;
    Condition(twoContexts, CMP_IS_NOT_SET_TO, values).GetICondition()->GetDriverStateResults(results);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results) {
        const auto* combination = dynamic_cast<const FeatureSelectionCombination*>(result.get());
        ASSERT_NE(combination, nullptr);
        EXPECT_EQ(combination->GetOperator(), IDriverStateResult::OLE_AND);
        EXPECT_EQ(combination->GetChildren().size(), 2u);
    }
    EXPECT_EQ(ResultCount(Condition(twoContexts, CMP_IS_SET_TO, values)), 4u);
    // Exclude features and unknown comparisons give nothing.
    EXPECT_EQ(ResultCount(Condition(ConstrainableFeature(kSides, Contexts(2), SIOE_EXCLUDE), CMP_IS_SET_TO, values)),
              0u);
    EXPECT_EQ(ResultCount(Condition(twoContexts, static_cast<tagComparisonEnum>(27009), values)), 0u);
}

// Contexts pair one to one when the counts match: 2 with 2 gives 2. A single context pairs with
// each of the other side's contexts: 3 with 1, or 1 with 3, gives 3. Other unequal counts cannot
// pair: 3 with 2 gives 0.
TEST(ConditionResultsTest, RelationsPairContextsOnlyWhenTheyCan) {
    struct Case {
        std::size_t first;
        std::size_t second;
        std::size_t expected;
    };
    for (const Case& c : {Case{3, 2, 0}, Case{3, 1, 3}, Case{1, 3, 3}, Case{2, 2, 2}}) {
        const Condition relation(ConstrainableFeature(kSides, Contexts(c.first)), CMP_RELATION_IS_SET_TO,
                                 ConstrainableFeature(kCollate, Contexts(c.second)));
        EXPECT_EQ(ResultCount(relation), c.expected) << c.first << " with " << c.second;
    }
    IConditionMkII::Results results;
    Condition(ConstrainableFeature(kSides), CMP_RELATION_IS_NOT_SET_TO, ConstrainableFeature(kCollate))
        .GetICondition()
        ->GetDriverStateResults(results);
    ASSERT_EQ(results.size(), 1u);
    // The NOT_SET_TO relation between top-level features gives a single FeatureSelectionRelation,
    // and the test pins its relation mode at 2.
    EXPECT_EQ(dynamic_cast<const FeatureSelectionRelation&>(*results[0]).GetRelationMode(), 2);
}

// The result count is the product of the operands' counts: 2 contexts × 3 contexts = 6. An operand
// with no results, such as the exclude condition, makes the whole product 0.
TEST(ConditionResultsTest, ComplexConditionsDistributeTheConjunction) {
    const Condition two(ConstrainableFeature(kSides, Contexts(2)), CMP_IS_SET_TO, Value(kSides, "one-sided"));
    const Condition three(ConstrainableFeature(kMediaType, Contexts(3)), CMP_IS_SET_TO, Value(kMediaType, "labels"));
    const Condition none(ConstrainableFeature(kMediaType, Contexts(3), SIOE_EXCLUDE), CMP_IS_SET_TO,
                         Value(kMediaType, "labels"));
    EXPECT_EQ(ResultCount(two | three), 6u);
    EXPECT_EQ(ResultCount(two | none), 0u);
    EXPECT_EQ((two | three).GetICondition()->GetDerivedClassEnum(), IConditionMkII::DCE_COMPLEX);
}

// Options take part in == and <. The only difference here is ConditionOptions(7u, "why"), yet the
// conditions are unequal and strictly ordered one way or the other.
TEST(ConditionTest, ConditionsDifferingOnlyInTheirOptionsAreNotEqual) {
    const ConstrainableFeature sides(kSides);
    const Condition plain(sides, CMP_IS_SET_TO, Value(kSides, "one-sided"));
    const Condition withMessage(sides, CMP_IS_SET_TO, Value(kSides, "one-sided"),
                                ConditionOptions(7u, CKString("why")));
    EXPECT_FALSE(plain == withMessage);
    EXPECT_TRUE(plain < withMessage || withMessage < plain);
    EXPECT_TRUE(plain == Condition(sides, CMP_IS_SET_TO, Value(kSides, "one-sided")));
}

// IsValid is false without a host. It asks the host's policies again on every call, so clearing
// forbidden makes the same condition valid without setting the host again.
TEST(ConditionTest, ValidityFollowsTheFeaturePolicies) {
    enginetest::FakeEngineHost host;
    host.forbidden.insert(kCollate);
    const Condition relation(ConstrainableFeature(kSides), CMP_IS_SET_TO, ConstrainableFeature(kCollate));
    EXPECT_FALSE(relation.GetICondition()->IsValid());  // no host yet
    relation.GetICondition()->SetConstraintEngineHost(&host);
    EXPECT_FALSE(relation.GetICondition()->IsValid());
    host.forbidden.clear();
    EXPECT_TRUE(relation.GetICondition()->IsValid());
}

// Merging with | lets the right operand win where it sets a field: DBE_HIDE | DBE_CLEAR gives
// DBE_CLEAR. A field that no operand sets keeps its default; for directionality that is
// FDE_BIDIRECTIONAL.
TEST(ConstraintMkIIOptionsTest, TheRightOperandWinsWhereItSetsAnOption) {
    using O = ConstraintMkIIOptions;
    const O merged = O(O::DBE_HIDE) | O(O::DBE_CLEAR) | O(O::APRE_ALLOW_ROLLBACK);
    EXPECT_EQ(merged.GetDisableBehaviorEnum(), O::DBE_CLEAR);
    EXPECT_EQ(merged.GetAllowOrPreventRollbackEnum(), O::APRE_ALLOW_ROLLBACK);
    EXPECT_EQ(merged.GetForceDirectionalityEnum(), O::FDE_BIDIRECTIONAL);
    // Unset options keep the left value.
    EXPECT_EQ((O(O::DBE_HIDE) | O(5u)).GetDisableBehaviorEnum(), O::DBE_HIDE);
    EXPECT_EQ((O(O::DBE_HIDE) | O(5u)).GetInfoBtnMsgId(), 5u);
}

// FDE_USABILITY_UNIDIRECTIONAL on either side of the merge, in either order, turns DBE_DISABLE or
// DBE_HIDE into DBE_FORCE_ONLY. Bidirectional leaves DBE_HIDE unchanged.
TEST(ConstraintMkIIOptionsTest, UsabilityTurnsAnyDisableBehaviourIntoForceOnly) {
    using O = ConstraintMkIIOptions;
    EXPECT_EQ((O(O::FDE_USABILITY_UNIDIRECTIONAL) | O(O::DBE_DISABLE)).GetDisableBehaviorEnum(), O::DBE_FORCE_ONLY);
    EXPECT_EQ((O(O::DBE_HIDE) | O(O::FDE_USABILITY_UNIDIRECTIONAL)).GetDisableBehaviorEnum(), O::DBE_FORCE_ONLY);
    EXPECT_EQ((O(O::FDE_BIDIRECTIONAL) | O(O::DBE_HIDE)).GetDisableBehaviorEnum(), O::DBE_HIDE);
}

// A default options object is not CBR. The setter works in both directions, and building from
// ICCE_CBR sets it as well.
TEST(ConstraintMkIIOptionsTest, IsCbrOnlyWhenSet) {
    ConstraintMkIIOptions options;
    EXPECT_FALSE(options.IsCbr());
    options.SetIsCbr(true);
    EXPECT_TRUE(options.IsCbr());
    options.SetIsCbr(false);
    EXPECT_FALSE(options.IsCbr());
    EXPECT_TRUE(ConstraintMkIIOptions(ConstraintMkIIOptions::ICCE_CBR).IsCbr());
}
