/*
 * Maps each comparison and include/exclude enumerator to its own name for debug output, as a
 * string literal with static lifetime. A value outside the listed enumerators, which the fixed
 * int32 underlying types allow, matches no case and yields "UNKNOWN!".
 */
#include "pdcore/constraintengine/ConstraintEnums.h"

namespace pdcore::DataModelIds {

const char* GetDebugDisplayString(tagComparisonEnum value) noexcept {
    switch (value) {
        case CMP_IS_SET_TO:
            return "CMP_IS_SET_TO";
        case CMP_IS_NOT_SET_TO:
            return "CMP_IS_NOT_SET_TO";
        case CMP_IS_SMALLER_THAN:
            return "CMP_IS_SMALLER_THAN";
        case CMP_IS_GREATER_THAN:
            return "CMP_IS_GREATER_THAN";
        case CMP_IS_SMALLER_OR_EQUAL:
            return "CMP_IS_SMALLER_OR_EQUAL";
        case CMP_IS_GREATER_OR_EQUAL:
            return "CMP_IS_GREATER_OR_EQUAL";
        case CMP_RELATION_IS_SET_TO:
            return "CMP_RELATION_IS_SET_TO";
        case CMP_RELATION_IS_NOT_SET_TO:
            return "CMP_RELATION_IS_NOT_SET_TO";
    }
    return "UNKNOWN!";
}

const char* GetDebugDisplayString(tagSetIncludeOrExcludeEnum value) noexcept {
    switch (value) {
        case SIOE_INCLUDE:
            return "SIOE_INCLUDE";
        case SIOE_EXCLUDE:
            return "SIOE_EXCLUDE";
    }
    return "UNKNOWN!";
}

}  // namespace pdcore::DataModelIds
