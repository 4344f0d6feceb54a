/*
 * Replaces the list's items and rebuilds a hash-to-position index over the top level, then answers
 * id lookups through that index.
 */
#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"

#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"

namespace pdcore {

AttributeBytesIndexedList::AttributeBytesIndexedList(const ByteBuffer& state) {
    ImportFromRawList(AttributeBytesCodec::DecodeList(state));
}

void AttributeBytesIndexedList::ImportFromRawList(const AttributeBytesRawList& list) {
    // Copies into a temporary so that both overloads share the move path and the index rebuild.
    ImportFromRawList(AttributeBytesRawList(list));
}

void AttributeBytesIndexedList::ImportFromRawList(AttributeBytesRawList&& list) {
    // Assigns only the base part. The index must be rebuilt afterwards because the stored
    // positions refer to the old items.
    AttributeBytesList::operator=(std::move(list));
    BuildIndex();
}

void AttributeBytesIndexedList::BuildIndex() {
    m_index.clear();
    m_index.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) m_index.emplace(m_items[i].GetAttributeBytesId().GetHash(), i);
}

const AttributeBytes* AttributeBytesIndexedList::GetAttributeBytesPtr(const AttributeBytesIdBase& id) const {
    const AttributeBytes* found = nullptr;
    // Different ids can share a hash, and duplicate ids always do, so every entry in the range is
    // checked with full equality. Items sit in one vector, so the lowest address is the earliest
    // position, which makes the first occurrence win regardless of the order in which the multimap
    // yields entries.
    const auto [first, last] = m_index.equal_range(id.GetHash());
    for (auto it = first; it != last; ++it) {
        const AttributeBytes& item = m_items[it->second];
        if (item.GetAttributeBytesId() == id && (found == nullptr || &item < found)) found = &item;
    }
    return found;
}

}  // namespace pdcore
