/*
 * Maps each CapabilityEnum constant to its own name for debug output; it takes a plain integer, so
 * any stored value can be shown.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityEnum.h"

namespace pdcore {

const char* GetCapabilityEnumDebugDisplayString(std::int32_t value) noexcept {
    switch (value) {
        case CAPABILITY_LIST_OF_FEATURES:
            return "CAPABILITY_LIST_OF_FEATURES";
        case CAPABILITY_OPTION:
            return "CAPABILITY_OPTION";
        case CAPABILITY_RANGE:
            return "CAPABILITY_RANGE";
        case CAPABILITY_RANGE_OF_DIMENSION:
            return "CAPABILITY_RANGE_OF_DIMENSION";
        case CAPABILITY_BOOLEAN:
            return "CAPABILITY_BOOLEAN";
        case CAPABILITY_RESOLUTION:
            return "CAPABILITY_RESOLUTION";
        case CAPABILITY_STRING:
            return "CAPABILITY_STRING";
        // Any value outside one to seven lands here.
        default:
            return "UNKNOWN!";
    }
}

}  // namespace pdcore
