/*
 * Turns a condition on one feature into driver-state results for the constraint engine. The
 * operand can be one value, a set of values, or a second feature. The shared base maps the
 * data-model comparison to an engine operator and checks validity through the host. It orders
 * conditions by class, feature, comparison and options, then by an operand that each derived class
 * compares itself. Each GetDriverStateResults clears its output and then emits selections or
 * relations for the feature's context entries.
 */
#include "pdcore/constraintengine/SimpleConditions.h"

#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/constraintengine/IConstraintEngineHost.h"
#include "pdcore/datamodel/attributes/OptionValue.h"

namespace pdcore {

using namespace DataModelIds;
using Op = IDriverStateResult::OperatorComparisonEnum;

namespace {

// Builds a three-way result from the value's own predicates. Equality is tested first, so LessThan
// only decides the sign for values that differ.
int CompareValues(const AttributeValue& a, const AttributeValue& b) {
    if (a.IsEqual(b)) return 0;
    return a.LessThan(b) ? -1 : 1;
}

// A missing host makes every feature disallowed, so a condition with no host reports itself
// invalid.
bool Allowed(const IConstraintEngineHost* host, const FeatureId& feature) {
    return host != nullptr && host->AreConstraintsInvolvingFeatureAllowed(feature);
}

}  // namespace

SimpleCondition::SimpleCondition(DerivedClassEnum derivedClass, ConstrainableFeature feature,
                                 tagComparisonEnum comparison, ConditionOptions options)
    : IConditionMkII(derivedClass),
      m_feature(std::move(feature)),
      m_comparison(comparison),
      m_options(std::move(options)) {}

// The plain and relation variants of set-to share one operator, and so do those of not-set-to.
// FeatureRelationCondition tells them apart later by its mode. Any other enumerator falls out of
// the switch to nullopt, and each GetDriverStateResults here then produces no results.
std::optional<Op> SimpleCondition::MapComparison(tagComparisonEnum comparison) noexcept {
    switch (comparison) {
        case CMP_IS_SET_TO:
        case CMP_RELATION_IS_SET_TO:
            return IDriverStateResult::OCE_EQUAL;
        case CMP_IS_NOT_SET_TO:
        case CMP_RELATION_IS_NOT_SET_TO:
            return IDriverStateResult::OCE_NOT_EQUAL;
        case CMP_IS_SMALLER_THAN:
            return IDriverStateResult::OCE_SMALLER;
        case CMP_IS_GREATER_THAN:
            return IDriverStateResult::OCE_GREATER;
        case CMP_IS_SMALLER_OR_EQUAL:
            return IDriverStateResult::OCE_SMALLER_OR_EQUAL;
        case CMP_IS_GREATER_OR_EQUAL:
            return IDriverStateResult::OCE_GREATER_OR_EQUAL;
    }
    return std::nullopt;
}

bool SimpleCondition::IsValid() const {
    return Allowed(GetConstraintEngineHost(), m_feature.GetFeatureId());
}

// The static_cast below relies on equal derived-class enums meaning the same concrete class, so
// the class check must come first. CompareOperand is reached only when every other field matches.
bool SimpleCondition::IsEqual(const IConditionMkII& other) const {
    if (GetDerivedClassEnum() != other.GetDerivedClassEnum()) return false;
    const auto& that = static_cast<const SimpleCondition&>(other);
    return m_feature == that.m_feature && m_comparison == that.m_comparison && m_options == that.m_options &&
           CompareOperand(that) == 0;
}

// Orders lexicographically by derived class, feature, comparison, options and operand. These are
// the same fields IsEqual compares, in a fixed priority.
bool SimpleCondition::LessThan(const IConditionMkII& other) const {
    if (GetDerivedClassEnum() != other.GetDerivedClassEnum()) {
        return GetDerivedClassEnum() < other.GetDerivedClassEnum();
    }
    const auto& that = static_cast<const SimpleCondition&>(other);
    if (m_feature != that.m_feature) return m_feature < that.m_feature;
    if (m_comparison != that.m_comparison) return m_comparison < that.m_comparison;
    if (m_options != that.m_options) return m_options < that.m_options;
    return CompareOperand(that) < 0;
}

std::shared_ptr<DriverStateResult> SimpleCondition::MakeSelection(const FeatureIdWithContext& path,
                                                                  std::shared_ptr<const AttributeValue> operand,
                                                                  Op op) const {
    // The preferred alternate is a fresh Clone() for each selection, or null when the options have
    // none. The info-button message id and string come from the options.
    const auto& alternate = m_options.GetPreferredAlternateValue();
    return std::make_shared<FeatureSelection>(
        path, std::move(operand), op, alternate ? std::shared_ptr<const AttributeValue>(alternate->Clone()) : nullptr,
        nullptr, m_options.GetInfoBtnMsgId(), m_options.GetInfoBtnMsgString());
}

SingleValueCondition::SingleValueCondition(ConstrainableFeature feature, tagComparisonEnum comparison,
                                           std::shared_ptr<const AttributeValue> operand, ConditionOptions options)
    : SimpleCondition(DCE_SINGLE_VALUE, std::move(feature), comparison, std::move(options)),
      m_operand(std::move(operand)) {}

void SingleValueCondition::GetDriverStateResults(Results& results) const {
    // Clearing first means a caller reusing one vector never sees results left over from another
    // condition.
    results.clear();
    const auto op = MapComparison(GetComparisonEnum());
    const ConstrainableFeature& feature = GetConstrainableFeature();
    // Produces nothing when there is no operator, the operand is null or the feature is excluded.
    // Otherwise it makes one selection per context entry, all sharing the same operand pointer, so
    // three contexts give three selections.
    if (!op || !m_operand || feature.GetIncludeOrExcludeEnum() != SIOE_INCLUDE) return;
    for (const auto& context : feature.GetContextSet().GetEntries()) {
        results.push_back(MakeSelection(feature.GetPathIn(*context), m_operand, *op));
    }
}

int SingleValueCondition::CompareOperand(const SimpleCondition& other) const {
    // Both operands are dereferenced. The caller has already matched the class, so the cast
    // reaches a SingleValueCondition.
    return CompareValues(*m_operand, *static_cast<const SingleValueCondition&>(other).m_operand);
}

// A null set is replaced by an empty one, so m_values is never null and GetValSet and the loops
// below can dereference it.
MultiValueCondition::MultiValueCondition(ConstrainableFeature feature, tagComparisonEnum comparison,
                                         std::shared_ptr<const ValSet> values, ConditionOptions options)
    : SimpleCondition(DCE_MULTI_VALUE, std::move(feature), comparison, std::move(options)),
      m_values(values ? std::move(values) : std::make_shared<const ValSet>()) {}

void MultiValueCondition::GetDriverStateResults(Results& results) const {
    results.clear();
    const auto op = MapComparison(GetComparisonEnum());
    const ConstrainableFeature& feature = GetConstrainableFeature();
    if (!op || feature.GetIncludeOrExcludeEnum() != SIOE_INCLUDE) return;
    for (const auto& context : feature.GetContextSet().GetEntries()) {
        const FeatureIdWithContext path = feature.GetPathIn(*context);
        // Not-equal folds all values of this context into one left-nested AND. For example, values
        // A, B, C give ((A≠ AND B≠) AND C≠) as a single result. An empty set leaves combined null
        // and adds nothing for this context.
        if (*op == IDriverStateResult::OCE_NOT_EQUAL) {
            // Not set to any of them: one AND over all values.
            IDriverStateResult::Owned combined;
            for (const ValueId& value : m_values->GetValues()) {
                // The selection is cloned into an owned result because the combination takes
                // ownership of both sides.
                IDriverStateResult::Owned selection =
                    MakeSelection(path, std::make_shared<const OptionValue>(value), *op)->Clone();
                combined = combined ? IDriverStateResult::CreateFeatureSelectionCombination(
                                          std::move(combined), std::move(selection), IDriverStateResult::OLE_AND)
                                    : std::move(selection);
            }
            if (combined) results.push_back(std::move(combined));
            continue;
        }
        // Other operators emit one selection per value per context, so two contexts and three
        // values give six results.
        for (const ValueId& value : m_values->GetValues()) {
            results.push_back(MakeSelection(path, std::make_shared<const OptionValue>(value), *op));
        }
    }
}

int MultiValueCondition::CompareOperand(const SimpleCondition& other) const {
    // Equality and order come from the ValSet operators, which compare the sorted contents.
    const ValSet& that = static_cast<const MultiValueCondition&>(other).GetValSet();
    if (*m_values == that) return 0;
    return *m_values < that ? -1 : 1;
}

FeatureRelationCondition::FeatureRelationCondition(ConstrainableFeature feature, tagComparisonEnum comparison,
                                                   ConstrainableFeature second, ConditionOptions options)
    : SimpleCondition(DCE_FEATURE_RELATION, std::move(feature), comparison, std::move(options)),
      m_second(std::move(second)) {}

// A path takes part when either the first or the second feature represents it.
bool FeatureRelationCondition::DoesFeatureParticipate(const FeatureIdWithContext& path) const {
    return GetConstrainableFeature().IsRepresented(path) || m_second.IsRepresented(path);
}

// The host must allow both features, so either one being disallowed makes the relation invalid.
bool FeatureRelationCondition::IsValid() const {
    return SimpleCondition::IsValid() && Allowed(GetConstraintEngineHost(), m_second.GetFeatureId());
}

void FeatureRelationCondition::GetDriverStateResults(Results& results) const {
    results.clear();
    const auto op = MapComparison(GetComparisonEnum());
    const ConstrainableFeature& first = GetConstrainableFeature();
    if (!op || first.GetIncludeOrExcludeEnum() != SIOE_INCLUDE || m_second.GetIncludeOrExcludeEnum() != SIOE_INCLUDE) {
        return;
    }
    // Mode 2 marks the relation comparisons and 1 the plain ones, since MapComparison gives both
    // the same operator.
    const int mode =
        (GetComparisonEnum() == CMP_RELATION_IS_SET_TO || GetComparisonEnum() == CMP_RELATION_IS_NOT_SET_TO) ? 2 : 1;
    const auto& a = first.GetContextSet().GetEntries();
    const auto& b = m_second.GetContextSet().GetEntries();
    auto add = [&](const FeatureIdWithContext& x, const FeatureIdWithContext& y) {
        results.push_back(
            std::make_shared<FeatureSelectionRelation>(first.GetPathIn(x), *op, m_second.GetPathIn(y), mode));
    };
    // If either side has one entry, each entry of one side pairs with every entry of the other, so
    // 1 and 3 give three relations. Equal larger sizes pair by position, so 3 and 3 give three.
    // Other sizes, such as 2 and 3, give none, and an empty side gives none in either branch.
    if (a.size() == 1 || b.size() == 1) {
        for (const auto& x : a) {
            for (const auto& y : b) add(*x, *y);
        }
    } else if (a.size() == b.size()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) add(**x, **y);
    }
}

int FeatureRelationCondition::CompareOperand(const SimpleCondition& other) const {
    // The second feature is the operand, compared with its own equality and order.
    const ConstrainableFeature& that = static_cast<const FeatureRelationCondition&>(other).m_second;
    if (m_second == that) return 0;
    return m_second < that ? -1 : 1;
}

}  // namespace pdcore
