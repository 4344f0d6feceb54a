#pragma once

#include <cstddef>
#include <vector>

#include "pdcore/platform/attributebytes/AttributeBytes.h"
#include "pdcore/platform/core/ByteBuffer.h"

namespace pdcore {

// Read access to an ordered sequence of attribute-bytes items. Base of the raw list (which
// is built item by item) and of the indexed list (which adds lookup by id); importers take
// this type so that they accept either.
class AttributeBytesList {
public:
    using const_iterator = std::vector<AttributeBytes>::const_iterator;

    virtual ~AttributeBytesList() = default;

    bool IsEmpty() const noexcept { return m_items.empty(); }
    std::size_t GetSize() const noexcept { return m_items.size(); }
    std::size_t size() const noexcept { return m_items.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const AttributeBytes& GetAt(std::size_t index) const;
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    // Writes the items to the debug log, one per line; with includeNestedLists the items of
    // list values follow their list, indented.
    void Dump(bool includeNestedLists) const;

    // The items in the encoded form (see FORMAT.md), readable by AttributeBytesRawList and
    // AttributeBytesIndexedList.
    ByteBuffer GetAttributeBytesRawListState() const;

    // Same items in the same order.
    friend bool operator==(const AttributeBytesList& a, const AttributeBytesList& b) { return a.m_items == b.m_items; }

protected:
    AttributeBytesList() = default;
    explicit AttributeBytesList(std::vector<AttributeBytes> items) : m_items(std::move(items)) {}
    AttributeBytesList(const AttributeBytesList&) = default;
    AttributeBytesList(AttributeBytesList&&) noexcept = default;
    AttributeBytesList& operator=(const AttributeBytesList&) = default;
    AttributeBytesList& operator=(AttributeBytesList&&) noexcept = default;

    std::vector<AttributeBytes> m_items;
};

}  // namespace pdcore
