/*
 * Answers questions about the integer ranges a feature supports, read once from the
 * CapabilitiesManager when the node is built. Single ranges, the overall span, membership and
 * micrometre lengths are all worked out from that one stored list.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"

#include <algorithm>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

// Reads a raw bound as a length in micrometres whatever the feature is, e.g. 2540 becomes 2540
// micrometres.
Dimension Micrometres(std::int32_t value) {
    return Dimension(static_cast<double>(value), Dimension::UNITS_MICROMETERS);
}

}  // namespace

RangeCapability::RangeCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                 const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo) {
    // The integer ranges are asked for only when the feature states no list of ranges.
    if (!capabilities.GetListOfRanges(feature, m_ranges)) capabilities.GetIntegerRanges(feature, m_ranges);
}

void RangeCapability::GetRangeValueByIndex(std::size_t index, std::int32_t& lower, std::int32_t& upper) const {
    if (index >= m_ranges.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "RangeCapability::GetRangeValueByIndex",
                          KavonUtilities::SafeFormatString("range %zu of %zu", index, m_ranges.size()));
    }
    lower = m_ranges[index].GetLowerBound();
    upper = m_ranges[index].GetUpperBound();
}

void RangeCapability::GetRangeValues(std::int32_t& lower, std::int32_t& upper) const {
    if (m_ranges.empty()) {
        // With no ranges the bounds widen to the full 32-bit range, which agrees with
        // IsValueSupported accepting any value.
        lower = SMALLEST_VALUE;
        upper = LARGEST_VALUE;
        return;
    }
    lower = m_ranges.front().GetLowerBound();
    upper = m_ranges.front().GetUpperBound();
}

RangeOfInteger RangeCapability::GetLargestAndSmallestRangeValues() const {
    if (m_ranges.empty()) return RangeOfInteger(SMALLEST_VALUE, LARGEST_VALUE);
    std::int32_t lower = m_ranges.front().GetLowerBound();
    std::int32_t upper = m_ranges.front().GetUpperBound();
    // Seeded from the first range so the ranges need not be sorted. Gaps are covered too: ranges
    // 10..20 and 30..40 give 10..40, although 25 is not supported.
    for (const RangeOfInteger& range : m_ranges) {
        lower = std::min(lower, range.GetLowerBound());
        upper = std::max(upper, range.GetUpperBound());
    }
    return RangeOfInteger(lower, upper);
}

void RangeCapability::GetDimensionRangeValues(Dimension& lower, Dimension& upper) const {
    std::int32_t low = 0;
    std::int32_t high = 0;
    GetRangeValues(low, high);
    // Uses the first range only; with no ranges the lengths are the full 32-bit bounds read as
    // micrometres.
    lower = Micrometres(low);
    upper = Micrometres(high);
}

void RangeCapability::GetDimensionRangeValuesByIndex(std::size_t index, Dimension& lower, Dimension& upper) const {
    std::int32_t low = 0;
    std::int32_t high = 0;
    GetRangeValueByIndex(index, low, high);
    lower = Micrometres(low);
    upper = Micrometres(high);
}

bool RangeCapability::IsValueSupported(std::int32_t value) const {
    return m_ranges.empty() || std::any_of(m_ranges.begin(), m_ranges.end(),
                                           [&](const RangeOfInteger& range) { return range.Contains(value); });
}

}  // namespace pdcore
