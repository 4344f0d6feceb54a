#include "pdcore/constraintengine/ConstraintHelper.h"

namespace pdcore {

void ConstraintHelper::AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                               const FeatureFactory& feature,
                                                               IDriverStateResult::OperatorComparisonEnum op,
                                                               const std::vector<ValueId>& values,
                                                               const SelectionOperand& other, bool allowsRollback) {
    for (const ValueId& value : values) {
        m_integrator.AddInvalidCombinationConstraint(flags, {feature, op, value}, other, allowsRollback);
    }
}

void ConstraintHelper::AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                               const std::vector<FeatureId>& features,
                                                               IDriverStateResult::OperatorComparisonEnum op,
                                                               const ValueFactory& value, const SelectionOperand& other,
                                                               bool allowsRollback) {
    for (const FeatureId& feature : features) {
        m_integrator.AddInvalidCombinationConstraint(flags, {feature, op, value}, other, allowsRollback);
    }
}

}  // namespace pdcore
