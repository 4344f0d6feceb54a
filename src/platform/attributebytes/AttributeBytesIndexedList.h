#pragma once

#include <cstddef>
#include <unordered_map>

#include "pdcore/platform/attributebytes/AttributeBytesIdBase.h"
#include "pdcore/platform/attributebytes/AttributeBytesList.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/core/ByteBuffer.h"

namespace pdcore {

// An ordered list of attribute-bytes items that can also be searched by id. Only the top
// level is indexed; the items of nested lists are reached through their list value. Ids
// match when they are of the same kind with the same content; when an id occurs more than
// once, the first occurrence is the one found.
class AttributeBytesIndexedList : public AttributeBytesList {
public:
    AttributeBytesIndexedList() = default;
    explicit AttributeBytesIndexedList(const AttributeBytesRawList& list) { ImportFromRawList(list); }
    // Decodes a buffer made by GetAttributeBytesRawListState; throws ExceptionCorruptData when it is not one.
    explicit AttributeBytesIndexedList(const ByteBuffer& state);

    AttributeBytesIndexedList(const AttributeBytesIndexedList&) = default;
    AttributeBytesIndexedList(AttributeBytesIndexedList&&) noexcept = default;
    AttributeBytesIndexedList& operator=(const AttributeBytesIndexedList&) = default;
    AttributeBytesIndexedList& operator=(AttributeBytesIndexedList&&) noexcept = default;
    ~AttributeBytesIndexedList() override = default;

    // Replaces the contents with a copy of list.
    void ImportFromRawList(const AttributeBytesRawList& list);
    void ImportFromRawList(AttributeBytesRawList&& list);

    // The item with this id, or nullptr. Valid until the list is changed or destroyed.
    const AttributeBytes* GetAttributeBytesPtr(const AttributeBytesIdBase& id) const;

private:
    void BuildIndex();

    // Id hash to the position of each item with that hash.
    std::unordered_multimap<std::size_t, std::size_t> m_index;
};

}  // namespace pdcore
