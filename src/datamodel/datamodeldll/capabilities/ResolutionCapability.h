/*
 * Declares a capability node holding the resolutions a feature supports. The constructor fills the
 * list, and the node reads it back by count, by index or as a whole.
 */
#pragma once

#include <vector>

#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

namespace pdcore {

// The supported resolutions of a resolution feature (its CAPTYPE_SUPPORTED_VALUES).
class ResolutionCapability : public CapabilitiesNode {
public:
    ResolutionCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                         const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RESOLUTION; }

    // The number of supported resolutions, zero when none were read.
    std::size_t GetNumberOfValues() const noexcept { return m_resolutions.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const Resolution& GetResolutionByIndex(std::size_t index) const;
    // The whole list in stored order, valid for as long as the node lives.
    const std::vector<Resolution>& GetResolutions() const noexcept { return m_resolutions; }

private:
    std::vector<Resolution> m_resolutions;
};

}  // namespace pdcore
