/*
 * Wraps a std::vector of bytes as an owned buffer that is copied on copy and compared by content.
 * Raw memory enters through the pointer-and-size members, which copy it. The vector constructor
 * takes its argument by value, so a vector that is moved in is adopted without copying its bytes.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdcore {

// An owned, growable block of bytes.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    ByteBuffer(const void* data, std::size_t size);
    // Copies the text's bytes and adds no terminating zero, so FromString("ab") has size 2.
    static ByteBuffer FromString(std::string_view text) { return ByteBuffer(text.data(), text.size()); }

    const std::uint8_t* GetData() const noexcept { return m_bytes.data(); }
    std::uint8_t* GetData() noexcept { return m_bytes.data(); }
    std::size_t GetSize() const noexcept { return m_bytes.size(); }
    bool IsEmpty() const noexcept { return m_bytes.empty(); }
    // The span and the pointers stay valid only until the next call that grows, resizes or clears
    // the buffer.
    std::span<const std::uint8_t> GetBytes() const noexcept { return m_bytes; }
    const std::vector<std::uint8_t>& GetVector() const noexcept { return m_bytes; }
    std::string GetAsString() const { return std::string(m_bytes.begin(), m_bytes.end()); }

    void SetData(const void* data, std::size_t size);
    void Append(const void* data, std::size_t size);
    void Append(const ByteBuffer& other) { Append(other.GetData(), other.GetSize()); }
    void Reserve(std::size_t size) { m_bytes.reserve(size); }
    void Resize(std::size_t size) { m_bytes.resize(size); }
    void Clear() noexcept { m_bytes.clear(); }

    friend bool operator==(const ByteBuffer& a, const ByteBuffer& b) = default;

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace pdcore
