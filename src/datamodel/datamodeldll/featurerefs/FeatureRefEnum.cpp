/*
 * Maps each FeatureRefEnum constant to its own name for debug output. It takes a plain int32, so
 * any number can be passed.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefEnum.h"

namespace pdcore {

const char* GetDebugDisplayStringForFeatureRefEnum(std::int32_t kind) noexcept {
    switch (kind) {
        case FRE_LIST_OF_FEATURES:
            return "FRE_LIST_OF_FEATURES";
        case FRE_LIST_OF_VALUES:
            return "FRE_LIST_OF_VALUES";
        case FRE_OPTION:
            return "FRE_OPTION";
        case FRE_INTEGER:
            return "FRE_INTEGER";
        case FRE_DIMENSION:
            return "FRE_DIMENSION";
        case FRE_STRING:
            return "FRE_STRING";
        case FRE_RESOLUTION:
            return "FRE_RESOLUTION";
        case FRE_RANGE:
            return "FRE_RANGE";
        case FRE_RANGE_OF_DIMENSION:
            return "FRE_RANGE_OF_DIMENSION";
        case FRE_BOOLEAN:
            return "FRE_BOOLEAN";
        // Numbers matching no constant give this marker rather than failing.
        default:
            return "UNKNOWN!";
    }
}

}  // namespace pdcore
