#pragma once

#include <vector>

#include "pdcore/constraintengine/IConstraintsIntegrator.h"

namespace pdcore {

// Expands one request into several integrator calls.
class IConstraintHelper {
public:
    virtual ~IConstraintHelper() = default;
    // One invalid combination per value: "feature op value" with the fixed other selection.
    virtual void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const FeatureFactory& feature,
                                                         IDriverStateResult::OperatorComparisonEnum op,
                                                         const std::vector<ValueId>& values,
                                                         const SelectionOperand& other, bool allowsRollback) = 0;
    // One invalid combination per feature: "feature op value" with the fixed other selection.
    virtual void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                         const std::vector<FeatureId>& features,
                                                         IDriverStateResult::OperatorComparisonEnum op,
                                                         const ValueFactory& value, const SelectionOperand& other,
                                                         bool allowsRollback) = 0;
};

// The helper over an integrator (not owned).
class ConstraintHelper : public IConstraintHelper {
public:
    explicit ConstraintHelper(IConstraintsIntegrator& integrator) : m_integrator(integrator) {}

    void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const FeatureFactory& feature,
                                                 IDriverStateResult::OperatorComparisonEnum op,
                                                 const std::vector<ValueId>& values, const SelectionOperand& other,
                                                 bool allowsRollback) override;
    void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const std::vector<FeatureId>& features,
                                                 IDriverStateResult::OperatorComparisonEnum op,
                                                 const ValueFactory& value, const SelectionOperand& other,
                                                 bool allowsRollback) override;

private:
    IConstraintsIntegrator& m_integrator;
};

}  // namespace pdcore
