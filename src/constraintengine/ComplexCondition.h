/*
 * Declares the conjunction condition, which holds shared clones of two IConditionMkII operands
 * plus a ComplexConditionOptions value and answers each IConditionMkII query by combining the two
 * operands.
 */
#pragma once

#include "pdcore/constraintengine/ConditionOptions.h"
#include "pdcore/constraintengine/IConditionMkII.h"

namespace pdcore {

// The conjunction of two conditions, distributed over their alternatives. Only triggers may be
// complex.
class ComplexCondition : public IConditionMkII {
public:
    // Keeps clones of both.
    ComplexCondition(const IConditionMkII& first, const IConditionMkII& second, ComplexConditionOptions options);
    // Clones both children as well, so the Clone below yields an object whose subconditions are
    // independent of this one.
    ComplexCondition(const ComplexCondition& other);

    bool DoesFeatureParticipate(const FeatureIdWithContext& path) const override;
    bool IsValid() const override;
    void SetConstraintEngineHost(IConstraintEngineHost* host) override;
    void GetDriverStateResults(Results& results) const override;
    std::shared_ptr<IConditionMkII> Clone() const override { return std::make_shared<ComplexCondition>(*this); }
    bool IsEqual(const IConditionMkII& other) const override;
    bool LessThan(const IConditionMkII& other) const override;

    // These accessors dereference without a check. Both constructors fill m_first and m_second
    // from Clone.
    const IConditionMkII& GetFirst() const noexcept { return *m_first; }
    const IConditionMkII& GetSecond() const noexcept { return *m_second; }
    const ComplexConditionOptions& GetComplexConditionOptions() const noexcept { return m_options; }

private:
    // Set only at construction and never reassigned here, so GetFirst and GetSecond stay stable
    // for the object's lifetime.
    std::shared_ptr<IConditionMkII> m_first;
    std::shared_ptr<IConditionMkII> m_second;
    ComplexConditionOptions m_options;
};

}  // namespace pdcore
