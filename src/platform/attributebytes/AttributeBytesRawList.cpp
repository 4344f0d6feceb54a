/*
 * Fills a raw list either by appending items or by decoding a saved buffer through
 * AttributeBytesCodec::DecodeList.
 */
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"

#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"

namespace pdcore {

// Delegates to the constructor that takes the decoded result.
AttributeBytesRawList::AttributeBytesRawList(const ByteBuffer& state)
    : AttributeBytesRawList(AttributeBytesCodec::DecodeList(state)) {}

void AttributeBytesRawList::AddAttributeBytes(const AttributeBytesIdBase& id, const AttributeBytesValueBase& value) {
    m_items.emplace_back(id, value);
}

void AttributeBytesRawList::AddAttributeBytes(std::unique_ptr<AttributeBytesIdBase> id,
                                              std::unique_ptr<AttributeBytesValueBase> value) {
    m_items.emplace_back(std::move(id), std::move(value));
}

// Decodes into a temporary before assigning, so a throw from DecodeList leaves m_items as it was.
void AttributeBytesRawList::SetAttributeBytesRawListState(const ByteBuffer& state) {
    *this = AttributeBytesCodec::DecodeList(state);
}

}  // namespace pdcore
