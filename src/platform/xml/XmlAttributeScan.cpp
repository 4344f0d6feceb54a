#include "pdcore/platform/xml/XmlAttributeScan.h"

namespace pdcore {
namespace {

bool IsNameStart(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

}  // namespace

std::optional<CrowdedStartTag> FindCrowdedStartTag(std::string_view text, std::size_t limit) noexcept {
    std::size_t line = 1;
    std::size_t position = 0;
    while (position < text.size()) {
        const char c = text[position++];
        if (c == '\n') ++line;
        if (c != '<' || position == text.size() || !IsNameStart(static_cast<unsigned char>(text[position]))) {
            continue;
        }
        // Scans the tag; it stops at the next "<" at the latest, so every byte is read once.
        const std::size_t tagLine = line;
        std::size_t attributes = 0;
        char quote = 0;
        while (position < text.size() && text[position] != '<') {
            const char t = text[position++];
            if (t == '\n') {
                ++line;
            } else if (quote != 0) {
                if (t == quote) quote = 0;
            } else if (t == '"' || t == '\'') {
                quote = t;
            } else if (t == '=') {
                if (++attributes > limit) return CrowdedStartTag{tagLine, attributes};
            } else if (t == '>') {
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace pdcore
