#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "pdcore/datamodel/cbrs/JobCreationTimeEntry.h"

namespace pdcore {

// The days and times of a restriction entry: it holds when any of its entries does.
class JobCreationTimes {
public:
    using EntryPtr = std::shared_ptr<JobCreationTimeEntry>;

    JobCreationTimes() = default;
    explicit JobCreationTimes(std::vector<EntryPtr> entries) : m_entries(std::move(entries)) {}

    // The "job-creation-times" list at the path, shifted by the device clock difference
    // (seconds) and merged. Null when the list is missing or holds no valid entry.
    static std::shared_ptr<JobCreationTimes> CreateFromSettings(const SettingIdWithContext& times,
                                                                const Settings& settings, std::int32_t deviceTimeDelta);

    std::size_t GetNumberOfJobCreationTimeEntries() const noexcept { return m_entries.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const EntryPtr& GetJobCreationTimeEntry(std::size_t index) const;
    void AddJobCreationTimeEntry(EntryPtr entry);
    bool IsEmpty() const noexcept { return m_entries.empty(); }

    bool IsDayAndTimeRestricted(const std::tm& localTime) const;
    // Shifts every entry by the clock difference, adds the entries split off, and merges.
    void AdjustForDeviceClock(std::int32_t delta);
    // Combines entries with the same times into one with their days, and entries with the same
    // days into one with their times, until no two combine. The first of two entries survives.
    void Merge();
    // Takes copies of the other's entries and merges.
    void Merge(const JobCreationTimes& other);

    CKString GetDescription(const ProductStringLoader& strings) const;
    CKString GetDumpDisplayString() const;

    friend bool operator==(const JobCreationTimes& a, const JobCreationTimes& b);

private:
    // One pass of one kind of combination; true when some entries combined.
    bool CombineSameTimes();
    bool CombineSameDays();

    std::vector<EntryPtr> m_entries;
};

}  // namespace pdcore
