#pragma once

#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesList.h"
#include "pdcore/platform/core/ByteBuffer.h"

namespace pdcore {

// An ordered list of attribute-bytes items, built by appending. Value type with deep copies.
class AttributeBytesRawList : public AttributeBytesList {
public:
    AttributeBytesRawList() = default;
    // Decodes a buffer made by GetAttributeBytesRawListState; throws ExceptionCorruptData when it is not one.
    explicit AttributeBytesRawList(const ByteBuffer& state);

    AttributeBytesRawList(const AttributeBytesRawList&) = default;
    AttributeBytesRawList(AttributeBytesRawList&&) noexcept = default;
    AttributeBytesRawList& operator=(const AttributeBytesRawList&) = default;
    AttributeBytesRawList& operator=(AttributeBytesRawList&&) noexcept = default;
    ~AttributeBytesRawList() override = default;

    void AddAttributeBytes(AttributeBytes item) { m_items.push_back(std::move(item)); }
    // Clones both parts.
    void AddAttributeBytes(const AttributeBytesIdBase& id, const AttributeBytesValueBase& value);
    void AddAttributeBytes(std::unique_ptr<AttributeBytesIdBase> id, std::unique_ptr<AttributeBytesValueBase> value);
    void Reserve(std::size_t count) { m_items.reserve(count); }
    void Clear() noexcept { m_items.clear(); }

    // Replaces the contents with a decoded buffer. On ExceptionCorruptData the list is left unchanged.
    void SetAttributeBytesRawListState(const ByteBuffer& state);
};

}  // namespace pdcore
