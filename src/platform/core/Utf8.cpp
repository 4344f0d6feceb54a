/*
 * Decodes UTF-8 one code point at a time through DecodeOne. For any bad lead byte, truncated
 * sequence or missing continuation byte, DecodeOne returns U+FFFD and advances exactly one byte,
 * so every loop over it advances and ends. The converting and counting functions all step with it.
 * Encode goes the other way, replacing surrogates and values above U+10FFFF.
 */
#include "pdcore/platform/core/Utf8.h"

namespace pdcore::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one code point at text[pos], advancing pos past it.
char32_t DecodeOne(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the count of continuation bytes. For example, 0xC3 is
    // 110xxxxx, so one byte follows and the payload starts as 0x03.
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= text.size()) {  // truncated sequence
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) {
            // Only the lead byte is skipped, so the offending byte is examined again as a possible
            // lead.
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

}  // namespace

bool IsAscii(std::string_view text) noexcept {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // In the two-byte form, 0xE9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string out;
    // One byte never yields more than one code point, so the input size bounds the output.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out += DecodeOne(text, pos);
    return out;
}

std::string FromWide(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text) out += Encode(static_cast<char32_t>(c));
    return out;
}

std::wstring ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out += static_cast<wchar_t>(DecodeOne(text, pos));
    return out;
}

std::size_t CountCharacters(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        DecodeOne(text, pos);
        // Each invalid byte becomes one replacement and so counts as one character.
        ++count;
    }
    return count;
}

std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index) noexcept {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) DecodeOne(text, pos);
    return pos;
}

}  // namespace pdcore::utf8
