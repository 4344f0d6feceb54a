/*
 * Reads a feature's dimension range once, at construction, into the node's bounds and its flag.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/RangeOfDimensionCapability.h"

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"

namespace pdcore {

RangeOfDimensionCapability::RangeOfDimensionCapability(const FeatureIdWithContext& feature,
                                                       const FeaturePolicies& policies,
                                                       const CapabilitiesManager& capabilities,
                                                       const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo) {
    // The flag records whether the CapabilitiesManager stated a range for this feature.
    m_hasRange = capabilities.GetDimensionRange(feature, m_lower, m_upper);
}

}  // namespace pdcore
