#pragma once

#include <cstdint>

namespace pdcore {

// The class of a capability object (CapabilitiesNode::GetCapabilityType).
enum CapabilityEnum : std::int32_t {
    CAPABILITY_LIST_OF_FEATURES = 1,
    CAPABILITY_OPTION = 2,
    CAPABILITY_RANGE = 3,
    CAPABILITY_RANGE_OF_DIMENSION = 4,
    CAPABILITY_BOOLEAN = 5,
    CAPABILITY_RESOLUTION = 6,
    CAPABILITY_STRING = 7,
};

// The constant's name; "UNKNOWN!" for any other value.
const char* GetCapabilityEnumDebugDisplayString(std::int32_t value) noexcept;

}  // namespace pdcore
