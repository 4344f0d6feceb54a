#pragma once

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

namespace pdcore {

// A boolean feature states nothing beyond what every capability object carries.
class BooleanCapability : public CapabilitiesNode {
public:
    BooleanCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                      const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
        : CapabilitiesNode(feature, policies, capabilities, stateInfo) {}

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_BOOLEAN; }
};

}  // namespace pdcore
