#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers behind CKString. Malformed input decodes as U+FFFD rather than failing,
// so text from devices and files never throws on the way in.
namespace pdcore::utf8 {

inline int AsciiLower(int c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}
bool IsAscii(std::string_view text) noexcept;
std::string Encode(char32_t codePoint);
std::u32string ToUtf32(std::string_view text);
std::string FromWide(std::wstring_view text);
std::wstring ToWide(std::string_view text);
std::size_t CountCharacters(std::string_view text) noexcept;
// Byte offset of character number index; the text's size when index is past the end.
std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index) noexcept;

}  // namespace pdcore::utf8
