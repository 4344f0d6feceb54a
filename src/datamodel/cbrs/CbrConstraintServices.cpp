/*
 * Builds the conditions for restriction constraints and enters each finished trigger/target pair
 * into the constraint engine through the integrator. Callers build Condition objects with the
 * BuildCondition overloads, fold several into one with AddOrAssignCondition, and pass the trigger
 * and target to AddConstraintToSystem, which wraps them in a ConstraintMkII with restriction
 * options.
 */
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"

#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/IConstraintEngine.h"

namespace pdcore {

using namespace DataModelIds;

CbrConstraintServices::CbrConstraintServices(IConstraintsIntegratorMkII* integrator,
                                             const IConstraintMsgGenerator* generator)
    : m_integrator(integrator), m_generator(generator) {}

tagComparisonEnum CbrConstraintServices::GetCbrComparisonEnum(tagComparisonEnum comparison, bool invert) noexcept {
    if (!invert) return comparison;
    // With invert, CMP_IS_SET_TO gives CMP_IS_NOT_SET_TO, and any other comparison,
    // CMP_IS_NOT_SET_TO included, gives CMP_IS_SET_TO.
    return comparison == CMP_IS_SET_TO ? CMP_IS_NOT_SET_TO : CMP_IS_SET_TO;
}

Condition CbrConstraintServices::BuildCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                                bool value) const {
    return Condition(feature, comparison, value);
}

Condition CbrConstraintServices::BuildCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                                const ValueId& value, const ConditionOptions& options) const {
    return Condition(feature, comparison, value, options);
}

Condition CbrConstraintServices::BuildCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                                const ValSet& values, const ConditionOptions& options) const {
    return Condition(feature, comparison, values, options);
}

Condition CbrConstraintServices::BuildDisableCondition(const ConstrainableFeature& feature,
                                                       tagComparisonEnum comparison, const ValSet& values) const {
    // CMP_IS_SET_TO maps to SIOE_EXCLUDE and every other comparison maps to SIOE_INCLUDE, over the
    // same set of values.
    return Condition(feature, comparison == CMP_IS_SET_TO ? SIOE_EXCLUDE : SIOE_INCLUDE, values);
}

void CbrConstraintServices::AddOrAssignCondition(std::optional<Condition>& condition, const Condition& added) {
    if (condition) {
        // The first call stores the condition as it is; each later call wraps the running
        // condition together with the new one, so the combination nests to the left.
        condition = Condition(*condition, added);
    } else {
        condition = added;
    }
}

void CbrConstraintServices::AddConstraintToSystem(const std::shared_ptr<IConstraintMsgRequest>& request,
                                                  const Condition& trigger, const Condition& target) {
    // Marked as a restriction so that the interpreted state carries the restriction-button text.
    const ConstraintMkIIOptions options = ConstraintMkIIOptions(request) |
                                          ConstraintMkIIOptions(ConstraintMkIIOptions::APCRE_ALLOW_CAPABILITY_REMOVAL) |
                                          ConstraintMkIIOptions(ConstraintMkIIOptions::ICCE_CBR);
    // Counted before the integrator check, so the count also includes constraints that were not
    // entered because no integrator was set.
    ++m_added;
    if (m_integrator == nullptr) return;
    // The options join the request, permission to remove capabilities and the restriction mark.
    ConstraintMkII constraint(trigger, target, options);
    m_integrator->AddConstraint(constraint);
}

}  // namespace pdcore
