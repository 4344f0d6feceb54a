/*
 * Copies caller memory into the owned vector; SetData replaces the contents and Append extends
 * them.
 */
#include "pdcore/platform/core/ByteBuffer.h"

namespace pdcore {

ByteBuffer::ByteBuffer(const void* data, std::size_t size) {
    SetData(data, size);
}

void ByteBuffer::SetData(const void* data, std::size_t size) {
    m_bytes.clear();
    Append(data, size);
}

void ByteBuffer::Append(const void* data, std::size_t size) {
    // An empty append touches nothing, so data may be null when size is 0.
    if (size == 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

}  // namespace pdcore
