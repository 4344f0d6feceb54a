/*
 * Implements the fixed-width little-endian writes and bounds-checked reads of the attribute-bytes
 * encoding. The writer only appends, except in EndLength, which backpatches a length reserved by
 * BeginLength, so callers must pair the two calls and nest the pairs in order. The reader's Take
 * checks each request against the remaining span and then advances m_position. Every shortfall
 * goes through Fail and raises an ExceptionCorruptData that carries the absolute offset.
 */
#include "pdcore/platform/attributebytes/AttributeBytesStream.h"

#include <bit>
#include <limits>
#include <string>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

// Low byte first: 0x1234 is written as 0x34 then 0x12.
void AttributeBytesWriter::WriteU16(std::uint16_t value) {
    WriteU8(static_cast<std::uint8_t>(value));
    WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void AttributeBytesWriter::WriteU32(std::uint32_t value) {
    // Shifts of 0, 8, 16 and 24 take the bytes lowest first, so 0x12345678 is written as 78 56 34
    // 12.
    for (int shift = 0; shift < 32; shift += 8) WriteU8(static_cast<std::uint8_t>(value >> shift));
}

void AttributeBytesWriter::WriteU64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) WriteU8(static_cast<std::uint8_t>(value >> shift));
}

void AttributeBytesWriter::WriteF64(double value) {
    // Writes the double's raw bit pattern, so a value such as -0.0 comes back bit for bit through
    // ReadF64.
    WriteU64(std::bit_cast<std::uint64_t>(value));
}

void AttributeBytesWriter::WriteString(const CKString& text) {
    const std::string& bytes = text.GetAsMultiByte();
    // The length prefix is only 32 bits wide, so longer text cannot be described and is refused
    // before anything is written.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesWriter::WriteString",
                          "text too long for an attribute-bytes list");
    }
    WriteU32(static_cast<std::uint32_t>(bytes.size()));
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::size_t AttributeBytesWriter::BeginLength() {
    const std::size_t position = m_bytes.size();
    WriteU32(0);
    return position;
}

void AttributeBytesWriter::EndLength(std::size_t position) {
    // The 4 skips the placeholder itself: with position 10 and a size of 30 after the nested data,
    // the field gets 16.
    const std::size_t length = m_bytes.size() - position - 4;
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesWriter::EndLength",
                          "nested attribute-bytes list too large to encode");
    }
    for (int i = 0; i < 4; ++i) m_bytes[position + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

std::span<const std::uint8_t> AttributeBytesReader::Take(std::size_t count, const char* what) {
    // Comparing with the remaining count avoids adding count to m_position, so a huge count from
    // corrupt data cannot wrap around.
    if (count > GetRemaining()) {
        Fail(KavonUtilities::SafeFormatString("%s needs %zu bytes but only %zu remain", what, count, GetRemaining()));
    }
    const auto bytes = m_bytes.subspan(m_position, count);
    m_position += count;
    return bytes;
}

std::uint8_t AttributeBytesReader::ReadU8(const char* what) {
    return Take(1, what)[0];
}

std::uint16_t AttributeBytesReader::ReadU16(const char* what) {
    const auto b = Take(2, what);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t AttributeBytesReader::ReadU32(const char* what) {
    const auto b = Take(4, what);
    std::uint32_t value = 0;
    // Builds the value from the last byte down, so the bytes 78 56 34 12 yield 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | b[i];
    return value;
}

std::uint64_t AttributeBytesReader::ReadU64(const char* what) {
    const auto b = Take(8, what);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | b[i];
    return value;
}

double AttributeBytesReader::ReadF64(const char* what) {
    return std::bit_cast<double>(ReadU64(what));
}

CKString AttributeBytesReader::ReadString(const char* what) {
    const std::uint32_t length = ReadU32(what);
    // Checked against what is left before anything is allocated.
    const auto bytes = Take(length, what);
    return CKString(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

AttributeBytesReader AttributeBytesReader::ReadSection(std::size_t length, const char* what) {
    // Captured before Take advances, so the sub-reader reports offsets within the whole buffer;
    // for example a section that starts at byte 20 reports failures at 20 plus its own position.
    const std::size_t start = GetOffset();
    return AttributeBytesReader(Take(length, what), start);
}

void AttributeBytesReader::FailAt(std::size_t offset, const CKString& problem) {
    PDCORE_THROW_FROM(
        ExceptionCorruptData, "AttributeBytesReader",
        KavonUtilities::SafeFormatString("corrupt attribute-bytes data: %s at offset %zu", problem.c_str(), offset));
}

}  // namespace pdcore
