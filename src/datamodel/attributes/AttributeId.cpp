/*
 * Maps attribute syntax and identifier kind numbers to debug names, and logs an identifier's dump
 * string.
 */
#include "pdcore/datamodel/attributes/AttributeId.h"

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

const char* GetAttributeValueEnumDebugString(std::int32_t syntax) noexcept {
    static constexpr const char* names[] = {"AVTE_UNSPECIFIED",    "AVTE_OPTION",           "AVTE_INTEGER",
                                            "AVTE_DIMENSION",      "AVTE_STRING",           "AVTE_BOOLEAN",
                                            "AVTE_RANGEOFINTEGER", "AVTE_RANGEOFDIMENSION", "AVTE_PAGESIZE",
                                            "AVTE_RESOLUTION",     "AVTE_LISTOFVALUES",     "AVTE_LISTOFATTRIBUTES"};
    // Syntax numbers start at 1, so the table is indexed by syntax minus one: 2 gives names[1],
    // "AVTE_OPTION". Zero, negatives and anything above 12 get "UNKNOWN!".
    if (syntax < 1 || syntax > 12) return "UNKNOWN!";
    return names[syntax - 1];
}

const char* AttributeId::GetDebugDisplayString(std::int32_t kind) noexcept {
    switch (kind) {
        case AIDE_FEATURE:
            return "Feature";
        case AIDE_CAPABILITY:
            return "Capability";
        case AIDE_ITEM_ID:
            return "ItemId";
        case AIDE_VALUE:
            return "ValueId";
        default:
            return "UNKNOWN!";
    }
}

void AttributeId::Dump(bool verbose) const {
    // The dump text is passed as a %s argument, so percent signs inside it are not read as format
    // codes.
    PDCORE_LOG_DEBUG("%s", GetDumpDisplayString(verbose).c_str());
}

}  // namespace pdcore
