/*
 * Loads a feature's supported resolutions once into the node and hands them out by index, with a
 * bounds check.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/ResolutionCapability.h"

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

ResolutionCapability::ResolutionCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                           const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo) {
    // The returned success flag is not kept; callers see only the list that the call filled in.
    capabilities.GetSupportedResolutions(feature, m_resolutions);
}

const Resolution& ResolutionCapability::GetResolutionByIndex(std::size_t index) const {
    // An index equal to the count is already past the end, e.g. index 3 of 3 resolutions throws.
    if (index >= m_resolutions.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "ResolutionCapability::GetResolutionByIndex",
                          KavonUtilities::SafeFormatString("resolution %zu of %zu", index, m_resolutions.size()));
    }
    return m_resolutions[index];
}

}  // namespace pdcore
