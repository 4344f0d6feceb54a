#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

// Little-endian primitives of the attribute-bytes encoding. Internal to this area.
namespace pdcore {

// Appends fixed-width little-endian fields to a growing buffer.
class AttributeBytesWriter {
public:
    void WriteU8(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteU64(std::uint64_t value);
    void WriteI16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }
    void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
    void WriteF64(double value);
    void WriteBytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    // u32 byte length, then the UTF-8 bytes.
    void WriteString(const CKString& text);

    // Reserves a u32 length field and returns its position; EndLength fills it with the
    // number of bytes written since.
    std::size_t BeginLength();
    void EndLength(std::size_t position);

    std::size_t GetSize() const noexcept { return m_bytes.size(); }
    ByteBuffer TakeBuffer() { return ByteBuffer(std::move(m_bytes)); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads fixed-width little-endian fields from untrusted bytes. Every read is bounds-checked;
// any shortfall raises ExceptionCorruptData naming the field and its offset.
class AttributeBytesReader {
public:
    // baseOffset is where bytes start within the whole buffer, for messages.
    explicit AttributeBytesReader(std::span<const std::uint8_t> bytes, std::size_t baseOffset = 0) noexcept
        : m_bytes(bytes), m_baseOffset(baseOffset) {}

    std::uint8_t ReadU8(const char* what);
    std::uint16_t ReadU16(const char* what);
    std::uint32_t ReadU32(const char* what);
    std::uint64_t ReadU64(const char* what);
    std::int16_t ReadI16(const char* what) { return static_cast<std::int16_t>(ReadU16(what)); }
    std::int32_t ReadI32(const char* what) { return static_cast<std::int32_t>(ReadU32(what)); }
    double ReadF64(const char* what);
    CKString ReadString(const char* what);
    // A sub-range of length bytes, consumed.
    AttributeBytesReader ReadSection(std::size_t length, const char* what);

    std::size_t GetRemaining() const noexcept { return m_bytes.size() - m_position; }
    bool IsAtEnd() const noexcept { return m_position == m_bytes.size(); }
    // Offset of the next byte within the whole buffer.
    std::size_t GetOffset() const noexcept { return m_baseOffset + m_position; }

    // Raise ExceptionCorruptData: "<problem> at offset N", at the next byte or at a given offset.
    [[noreturn]] void Fail(const CKString& problem) const { FailAt(GetOffset(), problem); }
    [[noreturn]] static void FailAt(std::size_t offset, const CKString& problem);

private:
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_baseOffset;
    std::size_t m_position = 0;
};

}  // namespace pdcore
