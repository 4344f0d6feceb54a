#pragma once

#include <cstdint>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// The pages from one page to another, both included. From never exceeds to: every setter that
// would break that throws ExceptionFromGreaterThanToRange and leaves the range as it was.
class PageRange {
public:
    PageRange() = default;
    PageRange(std::uint32_t from, std::uint32_t to);

    // "3-7", or "3" for a single page.
    CKString GetRange() const;
    void GetRange(std::uint32_t& from, std::uint32_t& to) const noexcept {
        from = m_from;
        to = m_to;
    }
    std::uint32_t GetFrom() const noexcept { return m_from; }
    std::uint32_t GetTo() const noexcept { return m_to; }
    void SetFrom(std::uint32_t from);
    void SetTo(std::uint32_t to);
    void SetRange(std::uint32_t from, std::uint32_t to);

    // Whether the two share at least one page.
    bool Overlaps(const PageRange& other) const noexcept { return m_from <= other.m_to && other.m_from <= m_to; }
    // From the smaller from to the larger to.
    PageRange Combine(const PageRange& other) const noexcept;
    // Whether other begins on the page after this one ends.
    bool IsFollowedBy(const PageRange& other) const noexcept {
        return static_cast<std::uint64_t>(m_to) + 1 == other.m_from;
    }

    friend bool operator==(const PageRange& a, const PageRange& b) noexcept {
        return a.m_from == b.m_from && a.m_to == b.m_to;
    }
    // By from, then by to.
    friend bool operator<(const PageRange& a, const PageRange& b) noexcept {
        return a.m_from != b.m_from ? a.m_from < b.m_from : a.m_to < b.m_to;
    }

private:
    std::uint32_t m_from = 1;
    std::uint32_t m_to = 1;
};

}  // namespace pdcore
