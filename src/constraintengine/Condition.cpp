/*
 * Builds each kind of Condition by wrapping the operand in the matching IConditionMkII
 * implementation. A single scalar becomes a SingleValueCondition over the fitting AttributeValue
 * subclass, a value set becomes a MultiValueCondition, a second feature becomes a
 * FeatureRelationCondition, two conditions become a ComplexCondition, and an include/exclude set
 * becomes a DisableCondition. The handle stores only the resulting shared pointer.
 */
#include "pdcore/constraintengine/Condition.h"

#include "pdcore/constraintengine/ComplexCondition.h"
#include "pdcore/constraintengine/DisableCondition.h"
#include "pdcore/constraintengine/SimpleConditions.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Shared by every single-scalar constructor. The operand is moved into the condition, so the only
// reference to it is the one the condition holds.
std::shared_ptr<IConditionMkII> Single(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                       std::shared_ptr<const AttributeValue> operand, const ConditionOptions& options) {
    return std::make_shared<SingleValueCondition>(feature, comparison, std::move(operand), options);
}

}  // namespace

// Delegates to the ValueId overload, so an enum value and the equivalent ValueId build the same
// OptionValue operand.
Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, tagValueEnum value,
                     const ConditionOptions& options)
    : Condition(feature, comparison, ValueId(value), options) {}

Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, const ValueId& value,
                     const ConditionOptions& options)
    : m_condition(Single(feature, comparison, std::make_shared<const OptionValue>(value), options)) {}

// The int, Dimension, CKString and bool overloads differ only in the AttributeValue subclass the
// operand is wrapped in.
Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, int value,
                     const ConditionOptions& options)
    : m_condition(Single(feature, comparison, std::make_shared<const IntegerValue>(value), options)) {}

Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, const Dimension& value,
                     const ConditionOptions& options)
    : m_condition(Single(feature, comparison, std::make_shared<const DimensionValue>(value), options)) {}

Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, const CKString& value,
                     const ConditionOptions& options)
    : m_condition(Single(feature, comparison, std::make_shared<const StringValue>(value), options)) {}

Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, bool value,
                     const ConditionOptions& options)
    : m_condition(Single(feature, comparison, std::make_shared<const BooleanValue>(value), options)) {}

// The set is copied into a new const ValSet, so later changes to the caller's set do not reach the
// condition.
Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison, const ValSet& values,
                     const ConditionOptions& options)
    : m_condition(std::make_shared<MultiValueCondition>(feature, comparison, std::make_shared<const ValSet>(values),
                                                        options)) {}

Condition::Condition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                     const ConstrainableFeature& second, const ConditionOptions& options)
    : m_condition(std::make_shared<FeatureRelationCondition>(feature, comparison, second, options)) {}

// The ComplexCondition constructor clones both held conditions, so the result does not share
// subconditions with first or second.
Condition::Condition(const Condition& first, const Condition& second, const ComplexConditionOptions& options)
    : m_condition(std::make_shared<ComplexCondition>(*first.m_condition, *second.m_condition, options)) {}

// Takes no ConditionOptions: this form carries only the feature, the include/exclude choice and
// the value set.
Condition::Condition(const ConstrainableFeature& feature, tagSetIncludeOrExcludeEnum includeOrExclude,
                     const ValSet& values)
    : m_condition(std::make_shared<DisableCondition>(feature, includeOrExclude, values)) {}

// Adopts the given pointer without cloning, so the condition stays shared with any other holder of
// that pointer.
Condition::Condition(std::shared_ptr<IConditionMkII> condition) : m_condition(std::move(condition)) {}

}  // namespace pdcore
