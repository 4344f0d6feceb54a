#pragma once

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// The supported range of a dimension feature (CAPTYPE_DIMENSION_RANGE).
class RangeOfDimensionCapability : public CapabilitiesNode {
public:
    RangeOfDimensionCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                               const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RANGE_OF_DIMENSION; }

    bool HasRange() const noexcept { return m_hasRange; }
    // The stated bounds; two zero lengths (micrometres) when none are stated.
    void GetRangeValues(Dimension& lower, Dimension& upper) const {
        lower = m_lower;
        upper = m_upper;
    }

private:
    bool m_hasRange = false;
    Dimension m_lower{0.0, Dimension::UNITS_MICROMETERS};
    Dimension m_upper{0.0, Dimension::UNITS_MICROMETERS};
};

}  // namespace pdcore
