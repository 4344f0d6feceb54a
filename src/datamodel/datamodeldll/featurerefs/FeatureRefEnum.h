#pragma once

#include <cstdint>

namespace pdcore {

// The kind of a feature reference (FeatureRef::GetFeatureRefType). Numbers are exchanged with
// other components: never renumber them.
enum FeatureRefEnum : std::int32_t {
    FRE_LIST_OF_FEATURES = 1,
    FRE_LIST_OF_VALUES = 2,
    FRE_OPTION = 3,
    FRE_INTEGER = 4,
    FRE_DIMENSION = 5,
    FRE_STRING = 6,
    FRE_RESOLUTION = 7,
    FRE_RANGE = 8,
    FRE_RANGE_OF_DIMENSION = 9,
    FRE_BOOLEAN = 10,
};

// The constant's name; "UNKNOWN!" for any other number.
const char* GetDebugDisplayStringForFeatureRefEnum(std::int32_t kind) noexcept;

}  // namespace pdcore
