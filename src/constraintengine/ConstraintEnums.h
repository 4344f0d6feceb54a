#pragma once

#include <cstdint>

// Enumerations that data sources pass literally when they state conditions; the numbers are
// part of the interface.
namespace pdcore::DataModelIds {

// How a condition compares a feature with its operand. In feature relations the last two also
// select the second relation mode; elsewhere they act as CMP_IS_SET_TO and CMP_IS_NOT_SET_TO.
enum tagComparisonEnum : std::int32_t {
    CMP_IS_SET_TO = 27001,
    CMP_IS_NOT_SET_TO = 27002,
    CMP_IS_SMALLER_THAN = 27003,
    CMP_IS_GREATER_THAN = 27004,
    CMP_IS_SMALLER_OR_EQUAL = 27005,
    CMP_IS_GREATER_OR_EQUAL = 27006,
    CMP_RELATION_IS_SET_TO = 27007,
    CMP_RELATION_IS_NOT_SET_TO = 27008,
};

// Whether the contexts (or values) listed are the ones meant, or every other one.
enum tagSetIncludeOrExcludeEnum : std::int32_t {
    SIOE_INCLUDE = 28001,
    SIOE_EXCLUDE = 28002,
};

const char* GetDebugDisplayString(tagComparisonEnum value) noexcept;
const char* GetDebugDisplayString(tagSetIncludeOrExcludeEnum value) noexcept;

}  // namespace pdcore::DataModelIds
