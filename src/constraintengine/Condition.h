/*
 * Declares Condition, a value-type handle around a shared IConditionMkII. Its overloaded
 * constructors choose the concrete condition from the operand's type, and its operators forward to
 * the held condition. Copying a Condition copies only the shared pointer, so copies refer to the
 * same underlying condition object.
 */
#pragma once

#include <memory>

#include "pdcore/constraintengine/ConditionOptions.h"
#include "pdcore/constraintengine/ConstrainableFeature.h"
#include "pdcore/constraintengine/IConditionMkII.h"
#include "pdcore/constraintengine/ValSet.h"

namespace pdcore {

// The value-type handle through which data sources write conditions.
class Condition {
public:
    // The simple-condition overloads take one feature, a comparison and an operand of a particular
    // type. Each has default-constructed options, which means no alternate value and message id 0.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              DataModelIds::tagValueEnum value, const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const ValueId& value,
              const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, int value,
              const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const Dimension& value,
              const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const CKString& value,
              const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, bool value,
              const ConditionOptions& options = ConditionOptions());
    // A set operand builds a multi-value condition rather than a single-value one.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison, const ValSet& values,
              const ConditionOptions& options = ConditionOptions());
    Condition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
              const ConstrainableFeature& second, const ConditionOptions& options = ConditionOptions());
    // With no options given, the complex condition uses CPE_NONE.
    Condition(const Condition& first, const Condition& second,
              const ComplexConditionOptions& options = ComplexConditionOptions());
    // The only constructor without ConditionOptions; it builds the disable form.
    Condition(const ConstrainableFeature& feature, DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
              const ValSet& values);
    explicit Condition(std::shared_ptr<IConditionMkII> condition);

    // Returns the shared pointer itself, so changes made through it are seen by every copy of this
    // handle.
    const std::shared_ptr<IConditionMkII>& GetICondition() const noexcept { return m_condition; }

    // Builds a ComplexCondition with default options, whose driver-state results are AND
    // combinations of both sides' alternatives.
    friend Condition operator|(const Condition& a, const Condition& b) { return Condition(a, b); }
    // Equality and order are structural: they call IsEqual and LessThan on the held conditions,
    // not on pointer identity. Both handles must therefore hold a non-null condition.
    friend bool operator==(const Condition& a, const Condition& b) { return a.m_condition->IsEqual(*b.m_condition); }
    friend bool operator<(const Condition& a, const Condition& b) { return a.m_condition->LessThan(*b.m_condition); }

private:
    std::shared_ptr<IConditionMkII> m_condition;
};

}  // namespace pdcore
