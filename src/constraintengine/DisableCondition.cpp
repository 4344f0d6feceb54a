/*
 * Checks a disable condition's validity, and compares and orders it against conditions of any
 * kind.
 */
#include "pdcore/constraintengine/DisableCondition.h"

#include "pdcore/constraintengine/IConstraintEngineHost.h"

namespace pdcore {

DisableCondition::DisableCondition(ConstrainableFeature feature,
                                   DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, ValSet values)
    : IConditionMkII(DCE_DISABLE),
      m_feature(std::move(feature)),
      m_includeOrExclude(includeOrExclude),
      m_values(std::move(values)) {}

bool DisableCondition::IsValid() const {
    const IConstraintEngineHost* host = GetConstraintEngineHost();
    // Invalid until a host is set, and then valid only if the host allows constraints on this
    // feature.
    return host != nullptr && host->AreConstraintsInvolvingFeatureAllowed(m_feature.GetFeatureId());
}

bool DisableCondition::IsEqual(const IConditionMkII& other) const {
    if (other.GetDerivedClassEnum() != DCE_DISABLE) return false;
    // Reached only when the class tag is DCE_DISABLE.
    const auto& that = static_cast<const DisableCondition&>(other);
    return m_feature == that.m_feature && m_includeOrExclude == that.m_includeOrExclude && m_values == that.m_values;
}

bool DisableCondition::LessThan(const IConditionMkII& other) const {
    // Conditions of different kinds are ordered by their class tag, so all conditions of one kind
    // sort together.
    if (other.GetDerivedClassEnum() != DCE_DISABLE) return DCE_DISABLE < other.GetDerivedClassEnum();
    const auto& that = static_cast<const DisableCondition&>(other);
    // Within the same kind, the order is by feature, then include or exclude, then values.
    if (m_feature != that.m_feature) return m_feature < that.m_feature;
    if (m_includeOrExclude != that.m_includeOrExclude) return m_includeOrExclude < that.m_includeOrExclude;
    return m_values < that.m_values;
}

}  // namespace pdcore
