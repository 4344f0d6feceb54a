#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/cbrs/DayTimePeriods.h"

namespace pdcore {

// One "job-creation-times" entry: the weekdays on which it holds (or every day) and, on those
// days, the periods (or the whole day).
class JobCreationTimeEntry {
public:
    static constexpr int kNoWeekday = 9;

    JobCreationTimeEntry(bool everyDayRestricted, std::vector<ValueId> weekDays, bool timePeriodsRestricted,
                         std::shared_ptr<DayTimePeriods> periods);

    // The entry of one "job-creation-times" collection at the path; null when it names neither
    // weekdays nor periods.
    static std::shared_ptr<JobCreationTimeEntry> CreateFromSettings(const SettingIdWithContext& entry,
                                                                    const Settings& settings);

    bool IsEveryDayRestricted() const noexcept { return m_everyDayRestricted; }
    const std::vector<ValueId>& GetRestrictedWeekDays() const noexcept { return m_weekDays; }
    bool AreTimePeriodsRestricted() const noexcept { return m_timePeriodsRestricted; }
    const std::shared_ptr<DayTimePeriods>& GetDayTimePeriods() const noexcept { return m_periods; }

    // Whether the entry holds at the local day and time.
    bool IsDayAndTimeRestricted(const std::tm& localTime) const;
    bool ContainsExplicitWeekdayValue(const ValueId& day) const;
    // Adds a weekday (once); all seven make the entry hold every day.
    void SetDayOfWeek(const ValueId& day);
    // Same times, and some weekday of one is the day before or after a weekday of the other.
    bool AdjacentWeekDaysAndSameTimes(const JobCreationTimeEntry& other) const;
    // Same times (periods, or both the whole day).
    bool HasSameTimes(const JobCreationTimeEntry& other) const;
    // Same days (weekdays, or both every day).
    bool HasSameDays(const JobCreationTimeEntry& other) const;
    // Takes the other's weekdays as well.
    void MergeDays(const JobCreationTimeEntry& other);
    // Takes the other's periods as well (a whole day absorbs any periods).
    void MergeTimes(const JobCreationTimeEntry& other);
    // Shifts the periods by the clock difference; when every period moves to the neighbouring
    // day the weekdays move with them, and when only some do, they come back as a new entry on
    // the neighbouring weekdays (null otherwise).
    std::shared_ptr<JobCreationTimeEntry> AdjustForDeviceClock(std::int32_t delta);

    // "sunday" 0 to "saturday" 6; any other value 9.
    static int GetWeekdayOrderIndex(const ValueId& day) noexcept;
    // The reverse; the unspecified value outside 0..6.
    static ValueId GetWeekdayFromOrderIndex(int index) noexcept;
    // Each day moved by shift days, wrapping around the week.
    static void AdjustDaysOfWeek(std::vector<ValueId>& days, int shift);

    CKString GetDescription(const ProductStringLoader& strings) const;
    CKString GetDumpDisplayString() const;

    friend bool operator==(const JobCreationTimeEntry& a, const JobCreationTimeEntry& b);

private:
    void SortDays();

    bool m_everyDayRestricted;
    std::vector<ValueId> m_weekDays;  // in weekday order, each once
    bool m_timePeriodsRestricted;
    std::shared_ptr<DayTimePeriods> m_periods;
};

}  // namespace pdcore
