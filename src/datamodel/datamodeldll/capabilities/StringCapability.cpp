/*
 * Builds the text capability of one feature: the base node is set up first, then the capabilities
 * manager is asked for the feature's supported characters and its minimum and maximum length,
 * written into the members.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/StringCapability.h"

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"

namespace pdcore {

StringCapability::StringCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                   const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo) {
    capabilities.GetSupportedCharacters(feature, m_characters, m_min, m_max);
}

}  // namespace pdcore
