#pragma once

#include <cstdint>
#include <span>

#include "pdcore/datamodel/pagesizes/PageSizeIds.h"

namespace pdcore::BuiltInPageSizes {

enum class Units : std::uint8_t { Millimetres, Inches };

// One built-in size. Lengths are in micrometres; a size without a PostScript name has none (null).
struct Row {
    std::int32_t value;
    const char* keyword;  // the value's keyword, for reading the table
    std::int32_t width;
    std::int32_t length;
    Units units;
    DataModelIds::PageSizeTypeEnum type;
    const char* adobeName;
    const char* msOptionName;
    bool predefinedMsOptionName;
};

// The built-in sizes, in the order the dictionary adds them.
std::span<const Row> GetRows() noexcept;

}  // namespace pdcore::BuiltInPageSizes
