/*
 * Builds the capability node for one feature path. It reduces the feature to one syntax and
 * switches on it, handing the same four arguments to the matching node class, and the caller owns
 * the returned node. The chosen node reads what it needs through the capabilities manager and the
 * state information.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/CreateCapabilitiesNode.h"

#include "pdcore/datamodel/datamodeldll/capabilities/BooleanCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ListOfFeaturesCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeOfDimensionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ResolutionCapability.h"
#include "pdcore/datamodel/datamodeldll/capabilities/StringCapability.h"

namespace pdcore {

std::unique_ptr<CapabilitiesNode> CreateCapabilitiesNode(const FeatureIdWithContext& feature,
                                                         const FeaturePolicies& policies,
                                                         const CapabilitiesManager& capabilities,
                                                         const StateInfoManager* stateInfo) {
    const FeatureId& id = feature.GetFeatureId();
    // Wildcard ids keep this default because their syntax is never asked for, so a wildcard always
    // yields an OptionCapability.
    AttributeValueEnum syntax = AVTE_OPTION;
    if (!id.ContainsWildcard()) {
        syntax = id.GetSyntax();
        // A list of values is classed by its item syntax; for example, a list whose items are
        // integers becomes a RangeCapability. An item syntax that is itself a list of values
        // matches no case and reaches the default.
        if (syntax == AVTE_LISTOFVALUES) syntax = id.GetUniqueSyntax();
    }
    switch (syntax) {
        case AVTE_OPTION:
            return std::make_unique<OptionCapability>(feature, policies, capabilities, stateInfo);
        // Single values and ranges share one class per kind, so the node class must handle both
        // shapes of the stored capability.
        case AVTE_INTEGER:
        case AVTE_RANGEOFINTEGER:
            return std::make_unique<RangeCapability>(feature, policies, capabilities, stateInfo);
        case AVTE_DIMENSION:
        case AVTE_RANGEOFDIMENSION:
            return std::make_unique<RangeOfDimensionCapability>(feature, policies, capabilities, stateInfo);
        case AVTE_STRING:
            return std::make_unique<StringCapability>(feature, policies, capabilities, stateInfo);
        case AVTE_BOOLEAN:
            return std::make_unique<BooleanCapability>(feature, policies, capabilities, stateInfo);
        case AVTE_RESOLUTION:
            return std::make_unique<ResolutionCapability>(feature, policies, capabilities, stateInfo);
        // Every syntax without a case above lands here, so a new syntax silently becomes a
        // member-list node until it gets its own case.
        default:
            return std::make_unique<ListOfFeaturesCapability>(feature, policies, capabilities, stateInfo);
    }
}

}  // namespace pdcore
