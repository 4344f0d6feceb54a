#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pdcore {

// A start tag found by FindCrowdedStartTag: its line (1-based) and how many attributes it
// was counted to carry.
struct CrowdedStartTag {
    std::size_t line;
    std::size_t attributes;
};

// The first start tag in text that carries more than limit attributes, found in one linear
// pass before any parser sees the text. Every "<" followed by a name is taken for a start tag,
// wherever it stands (in comments, sections or entity values as well), and its "=" signs
// outside quotes are counted up to its ">" or the next "<", which no attribute value may hold.
// A well-formed tag is counted exactly; anything else may count more, never fewer, than the
// attributes a parser would read from it.
std::optional<CrowdedStartTag> FindCrowdedStartTag(std::string_view text, std::size_t limit) noexcept;

}  // namespace pdcore
