#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace pdcore {

// Text with value semantics. Stored as UTF-8; lengths and positions count characters
// (Unicode code points), so callers that think in wide characters get the same answers.
class CKString {
public:
    static constexpr int npos = -1;

    CKString() = default;
    CKString(const char* text);          // NOLINT(google-explicit-constructor): text literals convert freely
    CKString(std::string text);          // NOLINT(google-explicit-constructor)
    CKString(std::string_view text);     // NOLINT(google-explicit-constructor)
    CKString(const wchar_t* text);       // NOLINT(google-explicit-constructor)
    CKString(const std::wstring& text);  // NOLINT(google-explicit-constructor)

    // Format replaces the contents with printf-style formatted text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int Compare(const CKString& other) const noexcept;
    int CompareNoCase(const CKString& other) const;

    // Position of the first occurrence at or after start, or npos.
    int Find(const CKString& what, int start = 0) const;
    int Find(char32_t character, int start = 0) const;

    CKString& TrimLeft();
    CKString& TrimRight();
    CKString& Trim();
    CKString Left(int count) const;
    CKString Right(int count) const;
    CKString Mid(int first, int count = npos) const;

    bool IsEmpty() const noexcept { return m_text.empty(); }
    int GetLength() const;
    void Empty() noexcept { m_text.clear(); }

    const std::string& GetAsMultiByte() const noexcept { return m_text; }
    std::wstring GetAsWide() const;
    const char* c_str() const noexcept { return m_text.c_str(); }
    const std::string& str() const noexcept { return m_text; }

    CKString MakeLower() const;
    CKString MakeUpper() const;

    CKString& operator+=(const CKString& other);
    CKString& operator+=(const char* other);
    CKString& operator+=(char other);
    friend CKString operator+(CKString left, const CKString& right) { return left += right; }
    friend CKString operator+(CKString left, const char* right) { return left += right; }
    friend CKString operator+(const char* left, const CKString& right) { return CKString(left) += right; }

    friend bool operator==(const CKString& a, const CKString& b) noexcept { return a.m_text == b.m_text; }
    friend bool operator==(const CKString& a, const char* b) noexcept { return a.m_text == b; }
    friend std::strong_ordering operator<=>(const CKString& a, const CKString& b) noexcept {
        return a.m_text <=> b.m_text;
    }

private:
    bool IsAscii() const noexcept;
    // Byte offset of the character at position index (clamped to the end).
    std::size_t ByteOffsetOf(int index) const;

    std::string m_text;
};

std::ostream& operator<<(std::ostream& out, const CKString& text);

// Case-insensitive ordering for maps whose keys compare without regard to case.
struct CKStringNoCaseLess {
    bool operator()(const CKString& a, const CKString& b) const { return a.CompareNoCase(b) < 0; }
};

}  // namespace pdcore

template <>
struct std::hash<pdcore::CKString> {
    std::size_t operator()(const pdcore::CKString& text) const noexcept {
        return std::hash<std::string>()(text.GetAsMultiByte());
    }
};
