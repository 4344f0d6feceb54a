/*
 * Builds a capability object's fixed fields once, at construction, from the manager, the feature
 * policies and an optional state-information manager. Option states are the exception:
 * GetOptionState asks the state-information manager on every call, so a manager passed in must
 * stay alive for as long as the node is used.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/constraints/StateInfoManager.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"

namespace pdcore {

namespace {

// A wildcard feature has no description to ask.
bool Ask(const FeatureId& feature, const FeaturePolicies& policies,
         bool (FeaturePolicies::*rule)(const FeatureId&) const) {
    // Wildcard features skip the policy call and answer false.
    return !feature.ContainsWildcard() && (policies.*rule)(feature);
}

}  // namespace

// Without a state-information manager, both the feature's state and its unspecified state (the
// VALUE_ANY option) are EnabledState. A wildcard feature is never immutable, unknown or state-only
// here.
CapabilitiesNode::CapabilitiesNode(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                   const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
    : m_feature(feature),
      m_required(capabilities.IsFeatureRequired(feature, policies)),
      m_readOnly(capabilities.IsReadOnly() || Ask(feature.GetFeatureId(), policies, &FeaturePolicies::IsImmutable)),
      m_unknownFeature(Ask(feature.GetFeatureId(), policies, &FeaturePolicies::IsUnknownFeature)),
      m_stateOnlyFeature(Ask(feature.GetFeatureId(), policies, &FeaturePolicies::IsStateOnlyFeature)),
      m_state(stateInfo ? stateInfo->GetInterpretedState(feature) : EnabledState()),
      m_unspecifiedState(stateInfo ? stateInfo->GetInterpretedState(feature, ValueId(DataModelIds::VALUE_ANY))
                                   : EnabledState()),
      m_stateInfo(stateInfo) {}

InterpretedState CapabilitiesNode::GetOptionState(const ValueId& value) const {
    return m_stateInfo ? m_stateInfo->GetInterpretedState(m_feature, value) : EnabledState();
}

}  // namespace pdcore
