#pragma once

#include <cstdint>
#include <string_view>

namespace pdcore {

// The group of the job ticket a top-level attribute belongs to, fixed by its element name.
enum eJtmlCategory : std::int32_t {
    JTML_CATEGORY_OTHER = 1,  // not allowed at top level
    JTML_CATEGORY_JOB_TEMPLATE = 2,
    JTML_CATEGORY_OPERATION = 3,
};

// Exact, case-sensitive comparison of the name.
eJtmlCategory GetJTMLCategory(std::string_view elementName) noexcept;

// The names of each group, in the order of the format's description.
std::size_t GetJtmlOperationAttributeCount() noexcept;
std::size_t GetJtmlJobTemplateAttributeCount() noexcept;
std::string_view GetJtmlOperationAttribute(std::size_t index) noexcept;
std::string_view GetJtmlJobTemplateAttribute(std::size_t index) noexcept;

}  // namespace pdcore
