#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class ProductStringLoader;
class SettingIdWithContext;
class Settings;

// The periods of one day during which a restriction holds: inclusive ranges of seconds since
// midnight (0 to 86400, the whole day being 0..86400), kept sorted by start, none overlapping or
// touching another.
class DayTimePeriods {
public:
    static constexpr std::int32_t kSecondsPerDay = 86400;

    // Where the ranges went after a shift of the device clock.
    enum ClockAdjustmentEnum : int {
        CAE_NOTHING_MOVED = 0,  // every range stays on its day (shifted)
        CAE_ALL_MOVED = 1,      // every range moved to the neighbouring day
        CAE_PART_MOVED = 2,     // some ranges (or parts) moved; they are handed back
    };

    DayTimePeriods() = default;
    explicit DayTimePeriods(const RangeOfInteger& range);
    // Ranges outside the day are kept as given; the rest are sorted and merged.
    explicit DayTimePeriods(std::vector<RangeOfInteger> ranges);

    // The "day-time-periods" list at the path; ranges reaching beyond 86400 are dropped. Null when
    // the setting is missing or no range remains.
    static std::shared_ptr<DayTimePeriods> CreateFromSettings(const SettingIdWithContext& periods,
                                                              const Settings& settings);
    static std::shared_ptr<DayTimePeriods> CreateDayTimePeriodsExplicitlyCoveringAllDay();

    std::size_t GetNumberOfTimePeriods() const noexcept { return m_ranges.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const RangeOfInteger& GetTimePeriod(std::size_t index) const;
    const std::vector<RangeOfInteger>& GetTimePeriods() const noexcept { return m_ranges; }
    bool IsEmpty() const noexcept { return m_ranges.empty(); }
    bool IsOneTimePeriodRepresentingAllDay() const;
    // Whether the local time of day lies in a period, both ends included.
    bool IsTimeInRange(const std::tm& localTime) const;
    bool IsSecondInRange(std::int32_t secondsSinceMidnight) const;

    // Adds the other's ranges and merges.
    void Merge(const DayTimePeriods& other);
    // Shifts every range by delta seconds (see JobCreationTimes); ranges that leave the day go
    // to `moved` (which is cleared first), as ranges of the neighbouring day.
    ClockAdjustmentEnum AdjustForDeviceClock(std::int32_t delta, DayTimePeriods& moved);
    // A delta reduced to at most one day either way, keeping its sign.
    static std::int32_t NormalizeClockDelta(std::int32_t delta) noexcept;

    static void GetTimeComponentsFromSeconds(std::int32_t seconds, int& hours, int& minutes, int& remainder) noexcept;
    // "08:00 to 18:00, 20:00 to 22:00"; the whole day reads "all day".
    CKString GetDescription(const ProductStringLoader& strings) const;
    CKString GetDumpDisplayString() const;

    friend bool operator==(const DayTimePeriods& a, const DayTimePeriods& b) { return a.m_ranges == b.m_ranges; }
    friend bool operator<(const DayTimePeriods& a, const DayTimePeriods& b) { return a.m_ranges < b.m_ranges; }

private:
    void SortAndMerge();

    std::vector<RangeOfInteger> m_ranges;
};

}  // namespace pdcore
