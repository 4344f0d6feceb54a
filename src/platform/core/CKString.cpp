/*
 * Holds text as UTF-8 bytes but answers lengths, positions and substrings in code points. Each
 * positional method first checks whether the text is pure ASCII, where bytes and characters
 * coincide. If it is not, the method converts between character positions and byte offsets through
 * ByteOffsetOf and the utf8 helpers. Trimming, appending and Format change the text in place,
 * while Left, Right, Mid, MakeLower and MakeUpper return new strings.
 */
#include "pdcore/platform/core/CKString.h"

#include <cstdarg>
#include <cwctype>
#include <ostream>

#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Utf8.h"

namespace pdcore {

// A null pointer, narrow here or wide below, gives an empty string.
CKString::CKString(const char* text) : m_text(text ? text : "") {}
CKString::CKString(std::string text) : m_text(std::move(text)) {}
CKString::CKString(std::string_view text) : m_text(text) {}
CKString::CKString(const wchar_t* text) : m_text(text ? utf8::FromWide(text) : std::string()) {}
CKString::CKString(const std::wstring& text) : m_text(utf8::FromWide(text)) {}

// Replaces the text rather than appending to it; a null format or a formatting error leaves the
// text empty.
void CKString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    m_text = KavonUtilities::VFormat(format, args);
    va_end(args);
}

int CKString::Compare(const CKString& other) const noexcept {
    const int result = m_text.compare(other.m_text);
    // Collapses the signed value from std::string::compare to exactly -1, 0 or 1, ordered by
    // bytes.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CKString::CompareNoCase(const CKString& other) const {
    if (IsAscii() && other.IsAscii()) {
        const std::size_t n = std::min(m_text.size(), other.m_text.size());
        for (std::size_t i = 0; i < n; ++i) {
            const int a = utf8::AsciiLower(static_cast<unsigned char>(m_text[i]));
            const int b = utf8::AsciiLower(static_cast<unsigned char>(other.m_text[i]));
            if (a != b) return a < b ? -1 : 1;
        }
        // When one text is a prefix of the other after folding, the shorter sorts first, so "ab"
        // comes before "ABC".
        if (m_text.size() == other.m_text.size()) return 0;
        return m_text.size() < other.m_text.size() ? -1 : 1;
    }
    // Non-ASCII text is decoded to code points, and each one is folded with towlower, whose result
    // depends on the current C locale.
    const std::u32string a = utf8::ToUtf32(m_text);
    const std::u32string b = utf8::ToUtf32(other.m_text);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<char32_t>(std::towlower(static_cast<wint_t>(a[i])));
        const auto cb = static_cast<char32_t>(std::towlower(static_cast<wint_t>(b[i])));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool CKString::IsAscii() const noexcept {
    return utf8::IsAscii(m_text);
}

std::size_t CKString::ByteOffsetOf(int index) const {
    // Negative indexes map to 0, and for ASCII text the index is clamped to the length, so 10 on
    // "abc" gives 3.
    if (index <= 0) return 0;
    if (IsAscii()) return std::min<std::size_t>(static_cast<std::size_t>(index), m_text.size());
    return utf8::ByteOffsetOfCharacter(m_text, static_cast<std::size_t>(index));
}

int CKString::GetLength() const {
    if (IsAscii()) return static_cast<int>(m_text.size());
    return static_cast<int>(utf8::CountCharacters(m_text));
}

int CKString::Find(const CKString& what, int start) const {
    if (start < 0) start = 0;
    const std::size_t from = ByteOffsetOf(start);
    if (from > m_text.size()) return npos;
    // Searches the bytes from the start's byte offset, then turns the match back into a character
    // position. In "héllo", "l" is found at byte 3, and the two characters before it give position
    // 2.
    const std::size_t at = m_text.find(what.m_text, from);
    if (at == std::string::npos) return npos;
    if (IsAscii()) return static_cast<int>(at);
    return static_cast<int>(utf8::CountCharacters(std::string_view(m_text).substr(0, at)));
}

int CKString::Find(char32_t character, int start) const {
    return Find(CKString(utf8::Encode(character)), start);
}

CKString& CKString::TrimLeft() {
    // Only these six ASCII whitespace bytes are trimmed; all-whitespace text finds no kept byte
    // and is erased entirely.
    const auto first = m_text.find_first_not_of(" \t\r\n\f\v");
    m_text.erase(0, first == std::string::npos ? m_text.size() : first);
    return *this;
}

CKString& CKString::TrimRight() {
    const auto last = m_text.find_last_not_of(" \t\r\n\f\v");
    // Here npos means the text is only whitespace, and erase(0) clears it.
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CKString& CKString::Trim() {
    return TrimRight().TrimLeft();
}

CKString CKString::Left(int count) const {
    return CKString(m_text.substr(0, ByteOffsetOf(count)));
}

CKString CKString::Right(int count) const {
    const int length = GetLength();
    // Counts at or above the length return the whole text. For "abcde" with 2, the cut starts at
    // character 3 and gives "de".
    if (count >= length) return *this;
    if (count <= 0) return CKString();
    return CKString(m_text.substr(ByteOffsetOf(length - count)));
}

CKString CKString::Mid(int first, int count) const {
    const std::size_t from = ByteOffsetOf(first);
    if (count == npos) return CKString(m_text.substr(from));
    // A negative first starts at 0, and a negative count other than npos counts as 0 and gives
    // empty text. For "abcdef" with first 2 and count 3, the span runs from character 2 to 5 and
    // gives "cde".
    const std::size_t to = ByteOffsetOf(std::max(first, 0) + std::max(count, 0));
    return CKString(m_text.substr(from, to - from));
}

std::wstring CKString::GetAsWide() const {
    return utf8::ToWide(m_text);
}

CKString CKString::MakeLower() const {
    std::string copy = m_text;
    // Only ASCII letters change case, here and in MakeUpper; the bytes of multibyte characters are
    // left as they are.
    for (char& c : copy) c = static_cast<char>(utf8::AsciiLower(static_cast<unsigned char>(c)));
    return CKString(std::move(copy));
}

CKString CKString::MakeUpper() const {
    std::string copy = m_text;
    for (char& c : copy) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return CKString(std::move(copy));
}

CKString& CKString::operator+=(const CKString& other) {
    m_text += other.m_text;
    return *this;
}

CKString& CKString::operator+=(const char* other) {
    if (other) m_text += other;
    return *this;
}

CKString& CKString::operator+=(char other) {
    m_text += other;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const CKString& text) {
    // Writes the raw UTF-8 bytes.
    return out << text.GetAsMultiByte();
}

}  // namespace pdcore
