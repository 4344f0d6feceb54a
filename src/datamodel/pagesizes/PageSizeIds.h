#pragma once

#include <cstdint>

#include "pdcore/datamodel/attributes/DataModelIds.h"

namespace pdcore::DataModelIds {

// Kinds of page size. The numbers are exchanged with other components: never renumber them.
enum PageSizeTypeEnum : std::int32_t {
    PSTE_STANDARD_SIZE = 25001,     // a standard sheet size
    PSTE_ENVELOPE_SIZE = 25002,     // an envelope
    PSTE_USER_CUSTOM_SIZE = 25003,  // a size the user defined and named
    PSTE_SYSTEM_FORM_SIZE = 25004,  // a form of the operating system's forms list
    PSTE_CUSTOM_SIZE = 25005,       // the default custom size ("Custom")
    PSTE_SECONDARY_SIZE = 25006,    // a size the media handler never prefers when several match
    PSTE_TRANSIENT_SIZE = 25007,    // made for dimensions that match no other size
};

// The constant's name, "UNKNOWN!" outside 25001..25007.
const char* GetDebugDisplayString(PageSizeTypeEnum value) noexcept;

// True for the kinds that stand for sizes the user defines.
constexpr bool IsUserCustomPageSizeType(PageSizeTypeEnum type) noexcept {
    return type == PSTE_USER_CUSTOM_SIZE || type == PSTE_CUSTOM_SIZE;
}

}  // namespace pdcore::DataModelIds

namespace pdcore::PageSizeIds {

// "vndr-media-size-option": the feature whose values name page sizes.
inline constexpr auto kSizeOptionFeature = static_cast<DataModelIds::tagFeatureEnum>(168);

// Size values with a meaning of their own.
inline constexpr auto kCustomSizeValue = static_cast<DataModelIds::tagValueEnum>(6730);  // "Custom"
inline constexpr auto kMixedSizesValue = static_cast<DataModelIds::tagValueEnum>(6732);  // "Mixed_Sizes"

// Display units of sizes (values of "vndr-media-size-units").
inline constexpr auto kUnitsSystemDefault = static_cast<DataModelIds::tagValueEnum>(7490);  // drv-units-system-default
inline constexpr auto kUnitsMillimeters = static_cast<DataModelIds::tagValueEnum>(7491);    // drv-units-millimeters
inline constexpr auto kUnitsInches = static_cast<DataModelIds::tagValueEnum>(7492);         // drv-units-inches

// Text resource that lays out a size in millimetres: two "%s", shorter side first.
inline constexpr unsigned kMillimetreSizeTextResource = 34605;

}  // namespace pdcore::PageSizeIds
