#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace pdcore {

// Names one name space of an AttributeBytesNameSpaces set (for example a settings instance
// number). Ordered and hashable so that it can key maps.
class AttributeBytesNameSpacesId {
public:
    AttributeBytesNameSpacesId() noexcept = default;
    explicit AttributeBytesNameSpacesId(std::int32_t nameSpaceId) noexcept : m_nameSpaceId(nameSpaceId) {}

    std::int32_t GetNameSpaceId() const noexcept { return m_nameSpaceId; }
    void SetNameSpaceId(std::int32_t nameSpaceId) noexcept { m_nameSpaceId = nameSpaceId; }

    friend bool operator==(const AttributeBytesNameSpacesId&, const AttributeBytesNameSpacesId&) = default;
    friend auto operator<=>(const AttributeBytesNameSpacesId&, const AttributeBytesNameSpacesId&) = default;

private:
    std::int32_t m_nameSpaceId = 0;
};

}  // namespace pdcore

template <>
struct std::hash<pdcore::AttributeBytesNameSpacesId> {
    std::size_t operator()(const pdcore::AttributeBytesNameSpacesId& id) const noexcept {
        return std::hash<std::int32_t>()(id.GetNameSpaceId());
    }
};
