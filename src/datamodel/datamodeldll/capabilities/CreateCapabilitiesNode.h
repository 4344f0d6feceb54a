#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

namespace pdcore {

// The capability object for the feature at that path, its class chosen from the feature's
// syntax (for a list of values, from the syntax of its items): option → OptionCapability;
// integer and range of integer → RangeCapability; dimension and range of dimension →
// RangeOfDimensionCapability; text → StringCapability; boolean → BooleanCapability;
// resolution → ResolutionCapability; collection, page size and anything else →
// ListOfFeaturesCapability. A wildcard feature counts as an option feature.
std::unique_ptr<CapabilitiesNode> CreateCapabilitiesNode(const FeatureIdWithContext& feature,
                                                         const FeaturePolicies& policies,
                                                         const CapabilitiesManager& capabilities,
                                                         const StateInfoManager* stateInfo);

}  // namespace pdcore
