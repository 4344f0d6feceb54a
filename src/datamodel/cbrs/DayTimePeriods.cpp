/*
 * Keeps the times of a day as ranges of seconds since midnight, sorted and merged into disjoint
 * periods. The ranges come from the store, from merging with other periods or from a clock shift.
 * IsSecondInRange depends on that order, so the vector constructor, Merge and AdjustForDeviceClock
 * restore it with SortAndMerge; the single-range constructor stores its range as given.
 * AdjustForDeviceClock splits shifted periods into those staying in the day and those crossing
 * midnight, and GetDescription renders them as "from to" spans.
 */
#include "pdcore/datamodel/cbrs/DayTimePeriods.h"

#include <algorithm>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrTexts.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

constexpr std::int32_t kDay = DayTimePeriods::kSecondsPerDay;

// A single range or nested lists of ranges are collected in order; values of any other type are
// skipped.
void CollectRanges(const AttributeValue& value, std::vector<RangeOfInteger>& ranges) {
    if (value.GetAttributeValueType() == AVTE_RANGEOFINTEGER) {
        ranges.push_back(static_cast<const RangeOfIntegerValue&>(value).GetValue());
    } else if (value.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        const auto& list = static_cast<const ListOfValues&>(value);
        for (std::size_t i = 0; i < list.GetNumberOfAttributes(); ++i) {
            CollectRanges(list.GetAttributeValueByIndex(i), ranges);
        }
    }
}

}  // namespace

DayTimePeriods::DayTimePeriods(const RangeOfInteger& range) : m_ranges{range} {}

DayTimePeriods::DayTimePeriods(std::vector<RangeOfInteger> ranges) : m_ranges(std::move(ranges)) {
    SortAndMerge();
}

std::shared_ptr<DayTimePeriods> DayTimePeriods::CreateFromSettings(const SettingIdWithContext& periods,
                                                                   const Settings& settings) {
    const AttributeValue* value = settings.GetAttributeValue(periods);
    // Nothing stored and no usable range both give null, so a caller cannot tell the two cases
    // apart.
    if (value == nullptr) return nullptr;
    std::vector<RangeOfInteger> ranges;
    CollectRanges(*value, ranges);
    // A range reaching past the end of the day (or before its start) names no time of a day.
    std::erase_if(ranges, [](const RangeOfInteger& range) {
        return range.GetLowerBound() < 0 || range.GetLowerBound() > kDay || range.GetUpperBound() > kDay;
    });
    if (ranges.empty()) return nullptr;
    return std::make_shared<DayTimePeriods>(std::move(ranges));
}

std::shared_ptr<DayTimePeriods> DayTimePeriods::CreateDayTimePeriodsExplicitlyCoveringAllDay() {
    // One range from 0 to a full day makes IsOneTimePeriodRepresentingAllDay true.
    return std::make_shared<DayTimePeriods>(RangeOfInteger(0, kDay));
}

const RangeOfInteger& DayTimePeriods::GetTimePeriod(std::size_t index) const {
    if (index >= m_ranges.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "DayTimePeriods::GetTimePeriod",
                          KavonUtilities::SafeFormatString("period %zu of %zu", index, m_ranges.size()));
    }
    return m_ranges[index];
}

bool DayTimePeriods::IsOneTimePeriodRepresentingAllDay() const {
    // Because touching ranges are merged, two ranges that together cover the day would already be
    // one range.
    return m_ranges.size() == 1 && m_ranges.front().GetLowerBound() <= 0 && m_ranges.front().GetUpperBound() >= kDay;
}

bool DayTimePeriods::IsTimeInRange(const std::tm& localTime) const {
    // For example, 08:30:15 becomes 30615 seconds.
    return IsSecondInRange((localTime.tm_hour * 60 + localTime.tm_min) * 60 + localTime.tm_sec);
}

bool DayTimePeriods::IsSecondInRange(std::int32_t second) const {
    // Sorted and disjoint: the only candidate is the last range starting at or before the second.
    auto after =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), second,
                         [](std::int32_t t, const RangeOfInteger& range) { return t < range.GetLowerBound(); });
    // A second before the start of the first range lies in no period. For example, with [0,100]
    // and [200,300], second 150 lands after the first range, which does not contain it.
    if (after == m_ranges.begin()) return false;
    return std::prev(after)->Contains(second);
}

void DayTimePeriods::Merge(const DayTimePeriods& other) {
    // Merging with itself or with nothing changes nothing; an empty receiver simply copies the
    // other ranges.
    if (&other == this || other.m_ranges.empty()) return;
    if (m_ranges.empty()) {
        m_ranges = other.m_ranges;
        return;
    }
    if (*this == other) return;
    m_ranges.insert(m_ranges.end(), other.m_ranges.begin(), other.m_ranges.end());
    SortAndMerge();
}

void DayTimePeriods::SortAndMerge() {
    // Sorting uses the ordering of RangeOfInteger; the bounds are widened to 64 bits so that
    // adding one second to INT32_MAX cannot overflow.
    std::sort(m_ranges.begin(), m_ranges.end());
    std::vector<RangeOfInteger> merged;
    merged.reserve(m_ranges.size());
    for (const RangeOfInteger& range : m_ranges) {
        // Ranges of whole seconds that touch (the next starts one second after) are one period.
        if (!merged.empty() && static_cast<std::int64_t>(range.GetLowerBound()) <=
                                   static_cast<std::int64_t>(merged.back().GetUpperBound()) + 1) {
            // For example, [10,20], [21,30] and [50,60] become [10,30] and [50,60].
            merged.back().SetRange(merged.back().GetLowerBound(),
                                   std::max(merged.back().GetUpperBound(), range.GetUpperBound()));
        } else {
            merged.push_back(range);
        }
    }
    m_ranges = std::move(merged);
}

std::int32_t DayTimePeriods::NormalizeClockDelta(std::int32_t delta) noexcept {
    // For example, 90000 becomes 3600 and -90000 becomes -3600; exactly one day stays 86400 and
    // shifts by a whole day.
    if (delta > kDay || delta < -kDay) return delta % kDay;  // the remainder keeps the sign
    return delta;
}

DayTimePeriods::ClockAdjustmentEnum DayTimePeriods::AdjustForDeviceClock(std::int32_t delta, DayTimePeriods& moved) {
    // The moved periods are cleared first, so they only ever hold this call's result.
    moved.m_ranges.clear();
    delta = NormalizeClockDelta(delta);
    if (delta == 0 || m_ranges.empty()) return CAE_NOTHING_MOVED;
    std::vector<RangeOfInteger> staying;
    for (const RangeOfInteger& range : m_ranges) {
        const std::int32_t from = range.GetLowerBound() + delta;
        const std::int32_t to = range.GetUpperBound() + delta;
        // Each shifted range either crosses midnight completely, is cut at midnight with the cut
        // part moved into the other day, or stays. For example, [79200,84600] shifted by 3600
        // keeps [82800,86400] and moves [0,1800], which gives CAE_PART_MOVED.
        if (to < 0) {
            moved.m_ranges.emplace_back(from + kDay, to + kDay);
        } else if (from > kDay) {
            moved.m_ranges.emplace_back(from - kDay, to - kDay);
        } else if (from < 0) {
            staying.emplace_back(0, to);
            moved.m_ranges.emplace_back(from + kDay, kDay);
        } else if (to > kDay) {
            staying.emplace_back(from, kDay);
            moved.m_ranges.emplace_back(0, to - kDay);
        } else {
            staying.emplace_back(from, to);
        }
    }
    moved.SortAndMerge();
    if (moved.m_ranges.empty()) {
        // No range crossed midnight, so this object keeps the shifted ranges and the moved periods
        // stay empty.
        m_ranges = std::move(staying);
        SortAndMerge();
        return CAE_NOTHING_MOVED;
    }
    if (staying.empty()) {
        // All ranges crossed midnight, so this object takes the moved ranges and the moved periods
        // are left empty.
        m_ranges = std::move(moved.m_ranges);
        moved.m_ranges.clear();
        return CAE_ALL_MOVED;
    }
    m_ranges = std::move(staying);
    SortAndMerge();
    return CAE_PART_MOVED;
}

void DayTimePeriods::GetTimeComponentsFromSeconds(std::int32_t seconds, int& hours, int& minutes,
                                                  int& remainder) noexcept {
    // For example, 3725 gives 1 hour, 2 minutes and 5 seconds.
    hours = seconds / 3600;
    minutes = seconds % 3600 / 60;
    remainder = seconds % 60;
}

CKString DayTimePeriods::GetDescription(const ProductStringLoader& strings) const {
    // No ranges and a single all-day range both read as "all day"; otherwise each range reads like
    // "08:00 to 12:00", joined with ", ".
    if (m_ranges.empty() || IsOneTimePeriodRepresentingAllDay()) return CbrTexts::GetText(strings, CbrIds::kTextAllDay);
    CKString text;
    for (const RangeOfInteger& range : m_ranges) {
        if (!text.IsEmpty()) text += ", ";
        text += CbrTexts::Format(strings, CbrIds::kTextTimeSpan,
                                 {CbrTexts::GetDescriptionForTime(range.GetLowerBound()),
                                  CbrTexts::GetDescriptionForTime(range.GetUpperBound())});
    }
    return text;
}

CKString DayTimePeriods::GetDumpDisplayString() const {
    CKString text("DayTimePeriods{");
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        if (i != 0) text += ", ";
        text += KavonUtilities::SafeFormatString("[%d, %d]", m_ranges[i].GetLowerBound(), m_ranges[i].GetUpperBound());
    }
    text += "}";
    return text;
}

}  // namespace pdcore
