#pragma once

#include <cstdint>

namespace pdcore {

// Syntax of a value. Also exposed as AttributeValue::AttributeValueEnum.
enum AttributeValueEnum : std::int32_t {
    AVTE_UNSPECIFIED = 1,
    AVTE_OPTION = 2,
    AVTE_INTEGER = 3,
    AVTE_DIMENSION = 4,
    AVTE_STRING = 5,
    AVTE_BOOLEAN = 6,
    AVTE_RANGEOFINTEGER = 7,
    AVTE_RANGEOFDIMENSION = 8,
    AVTE_PAGESIZE = 9,
    AVTE_RESOLUTION = 10,
    AVTE_LISTOFVALUES = 11,
    AVTE_LISTOFATTRIBUTES = 12,
};

// "AVTE_OPTION" and so on; "UNKNOWN!" outside 1 to 12.
const char* GetAttributeValueEnumDebugString(std::int32_t syntax) noexcept;

}  // namespace pdcore
