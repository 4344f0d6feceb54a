/*
 * Small copyable value types for integer ranges, length ranges and resolutions. Each type supplies
 * == and a lexicographic < so it can be compared and used as a key in ordered containers. The two
 * range types keep lower ≤ upper by swapping the bounds whenever they arrive reversed. For
 * example, RangeOfInteger(7, 3) stores lower 3 and upper 7.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// Lower and upper bound; an upper bound below the lower one makes the two swap.
class RangeOfInteger {
public:
    RangeOfInteger() = default;
    // MakeValid must run after both members are set, so the swap sees the final pair.
    RangeOfInteger(std::int32_t lower, std::int32_t upper) : m_lower(lower), m_upper(upper) { MakeValid(); }

    std::int32_t GetLowerBound() const noexcept { return m_lower; }
    std::int32_t GetUpperBound() const noexcept { return m_upper; }
    void SetRange(std::int32_t lower, std::int32_t upper) {
        m_lower = lower;
        m_upper = upper;
        MakeValid();
    }
    // Both bounds are inclusive, so for the range 3..7, Contains(3) and Contains(7) are true and
    // Contains(8) is false.
    bool Contains(std::int32_t value) const noexcept { return value >= m_lower && value <= m_upper; }

    friend bool operator==(const RangeOfInteger&, const RangeOfInteger&) = default;
    friend bool operator<(const RangeOfInteger& a, const RangeOfInteger& b) noexcept {
        // Lower bounds are compared first and upper bounds break ties, e.g. (1,5) < (2,0) and
        // (1,5) < (1,6).
        return a.m_lower != b.m_lower ? a.m_lower < b.m_lower : a.m_upper < b.m_upper;
    }

private:
    void MakeValid() noexcept {
        if (m_upper < m_lower) std::swap(m_lower, m_upper);
    }

    std::int32_t m_lower = 0;
    std::int32_t m_upper = 0;
};

// Lower and upper length; swapped like RangeOfInteger when given the wrong way round.
class RangeOfDimension {
public:
    RangeOfDimension() = default;
    RangeOfDimension(const Dimension& lower, const Dimension& upper) : m_lower(lower), m_upper(upper) {
        // There is no setter, so this constructor is the only place the bounds are ordered; it
        // relies on Dimension's operator<.
        if (m_upper < m_lower) std::swap(m_lower, m_upper);
    }

    const Dimension& GetLowerBound() const noexcept { return m_lower; }
    const Dimension& GetUpperBound() const noexcept { return m_upper; }

    friend bool operator==(const RangeOfDimension& a, const RangeOfDimension& b) {
        return a.m_lower == b.m_lower && a.m_upper == b.m_upper;
    }
    friend bool operator<(const RangeOfDimension& a, const RangeOfDimension& b) {
        return a.m_lower != b.m_lower ? a.m_lower < b.m_lower : a.m_upper < b.m_upper;
    }

private:
    Dimension m_lower;
    Dimension m_upper;
};

// Cross-feed value, feed value and units.
class Resolution {
public:
    Resolution() = default;
    Resolution(std::int32_t crossFeed, std::int32_t feed, std::int32_t units)
        : m_crossFeed(crossFeed), m_feed(feed), m_units(units) {}

    std::int32_t GetCrossFeedValue() const noexcept { return m_crossFeed; }
    std::int32_t GetFeedValue() const noexcept { return m_feed; }
    std::int32_t GetUnits() const noexcept { return m_units; }

    friend bool operator==(const Resolution&, const Resolution&) = default;
    // Resolution does no normalising; it orders by cross-feed, then feed, then units, e.g.
    // (300,600,1) < (600,300,1).
    friend bool operator<(const Resolution& a, const Resolution& b) noexcept {
        if (a.m_crossFeed != b.m_crossFeed) return a.m_crossFeed < b.m_crossFeed;
        if (a.m_feed != b.m_feed) return a.m_feed < b.m_feed;
        return a.m_units < b.m_units;
    }

private:
    std::int32_t m_crossFeed = 0;
    std::int32_t m_feed = 0;
    std::int32_t m_units = 0;
};

}  // namespace pdcore
