#include "pdcore/platform/xml/XmlAttributeScan.h"

#include <algorithm>

namespace pdcore {
namespace {

bool IsNameStart(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// The "=" signs outside quotes in a tag, up to its ">" or the end of tag, counted only as far
// as one more than limit.
std::size_t CountAttributes(std::string_view tag, std::size_t limit) noexcept {
    std::size_t attributes = 0;
    char quote = 0;
    for (const char t : tag) {
        if (quote != 0) {
            if (t == quote) quote = 0;
        } else if (t == '"' || t == '\'') {
            quote = t;
        } else if (t == '=') {
            if (++attributes > limit) break;
        } else if (t == '>') {
            break;
        }
    }
    return attributes;
}

}  // namespace

std::optional<CrowdedStartTag> FindCrowdedStartTag(std::string_view text, std::size_t limit) noexcept {
    // A tag's scan ends at the next "<" at the latest, so each stretch from one "<" to the next
    // holds at most one tag. Only a stretch with more "=" signs than the limit can hold a
    // crowded tag; most are shorter than that and need no look at all.
    std::size_t start = text.find('<');
    while (start != std::string_view::npos) {
        const std::size_t next = text.find('<', start + 1);
        const std::string_view tag = text.substr(start + 1, next == std::string_view::npos ? next : next - start - 1);
        if (tag.size() > limit && IsNameStart(static_cast<unsigned char>(tag.front())) &&
            static_cast<std::size_t>(std::count(tag.begin(), tag.end(), '=')) > limit &&
            CountAttributes(tag, limit) > limit) {
            const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n');
            return CrowdedStartTag{1 + static_cast<std::size_t>(breaks), limit + 1};
        }
        start = next;
    }
    return std::nullopt;
}

}  // namespace pdcore
