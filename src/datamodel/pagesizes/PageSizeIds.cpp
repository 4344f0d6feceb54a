/*
 * Maps each page size kind to the name of its constant, for debug output.
 */
#include "pdcore/datamodel/pagesizes/PageSizeIds.h"

namespace pdcore::DataModelIds {

const char* GetDebugDisplayString(PageSizeTypeEnum value) noexcept {
    switch (value) {
        case PSTE_STANDARD_SIZE:
            return "PSTE_STANDARD_SIZE";
        case PSTE_ENVELOPE_SIZE:
            return "PSTE_ENVELOPE_SIZE";
        case PSTE_USER_CUSTOM_SIZE:
            return "PSTE_USER_CUSTOM_SIZE";
        case PSTE_SYSTEM_FORM_SIZE:
            return "PSTE_SYSTEM_FORM_SIZE";
        case PSTE_CUSTOM_SIZE:
            return "PSTE_CUSTOM_SIZE";
        case PSTE_SECONDARY_SIZE:
            return "PSTE_SECONDARY_SIZE";
        case PSTE_TRANSIENT_SIZE:
            return "PSTE_TRANSIENT_SIZE";
    }
    // A number outside 25001..25007 that is cast to the enum matches no case and arrives here.
    return "UNKNOWN!";
}

}  // namespace pdcore::DataModelIds
