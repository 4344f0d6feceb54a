/*
 * Holds the list of entries of one restriction and answers whether any of them holds at a local
 * time. CreateFromSettings reads each list item into an entry, skips items that give none, shifts
 * the entries by the device clock difference and then merges them. Merge repeats two passes until
 * neither changes anything: entries with identical times pool their days, and entries with
 * identical days pool their periods. Entries are shared pointers that other objects may also hold,
 * so every path that changes an entry first replaces it with a copy.
 */
#include "pdcore/datamodel/cbrs/JobCreationTimes.h"

#include <map>
#include <tuple>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

using TimesKey = std::pair<bool, std::vector<RangeOfInteger>>;
using DaysKey = std::pair<bool, std::vector<std::int32_t>>;

// All whole-day entries share one key, whatever periods they store; entries limited to periods are
// keyed by their sorted ranges, so identical sets give identical keys.
TimesKey TimesOf(const JobCreationTimeEntry& entry) {
    if (!entry.AreTimePeriodsRestricted()) return {false, {}};
    return {true, entry.GetDayTimePeriods()->GetTimePeriods()};
}

// Every-day entries share one key; otherwise the key is the sorted weekday enum list, so the same
// weekday set always gives the same key.
DaysKey DaysOf(const JobCreationTimeEntry& entry) {
    if (entry.IsEveryDayRestricted()) return {true, {}};
    std::vector<std::int32_t> days;
    for (const ValueId& day : entry.GetRestrictedWeekDays()) days.push_back(day.GetValueEnum());
    return {false, std::move(days)};
}

// Combines entries that share a key into the first of them, keeping the order of the survivors.
template <typename Key, typename KeyOf, typename Combine>
bool CombineByKey(std::vector<JobCreationTimes::EntryPtr>& entries, KeyOf keyOf, Combine combine) {
    // Maps each key to the index in kept of the first entry that had it. For example, A(Mon,
    // 8-10), B(Tue, 8-10), C(Wed, 9-11) keyed by times give kept = [A with Mon and Tue, C].
    std::map<Key, std::size_t> first;
    std::vector<JobCreationTimes::EntryPtr> kept;
    kept.reserve(entries.size());
    bool combined = false;
    for (auto& entry : entries) {
        auto [where, inserted] = first.emplace(keyOf(*entry), kept.size());
        if (inserted) {
            // The entry is moved out of the input; that is safe only because entries is replaced
            // by kept at the end.
            kept.push_back(std::move(entry));
        } else {
            combine(*kept[where->second], *entry);
            combined = true;
        }
    }
    entries = std::move(kept);
    return combined;
}

}  // namespace

// Takes the list of values at the path and builds a child path for each item by its index.
std::shared_ptr<JobCreationTimes> JobCreationTimes::CreateFromSettings(const SettingIdWithContext& times,
                                                                       const Settings& settings,
                                                                       std::int32_t deviceTimeDelta) {
    const AttributeValue* value = settings.GetAttributeValue(times);
    // A missing value, or one that is not a list, yields no times at all.
    if (value == nullptr || value->GetAttributeValueType() != AVTE_LISTOFVALUES) return nullptr;
    const auto& list = static_cast<const ListOfValues&>(*value);
    auto created = std::make_shared<JobCreationTimes>();
    for (std::size_t i = 0; i < list.GetNumberOfAttributes(); ++i) {
        SettingIdWithContext entryPath(times);
        entryPath.PushListOfValuesItemId(ListOfValuesItemId(static_cast<std::uint32_t>(i)));
        if (auto entry = JobCreationTimeEntry::CreateFromSettings(entryPath, settings)) {
            created->m_entries.push_back(std::move(entry));
        }
    }
    if (created->m_entries.empty()) return nullptr;
    // AdjustForDeviceClock merges on its own when it shifts anything, but it returns early for a
    // zero delta, so this Merge is what merges in that case.
    created->AdjustForDeviceClock(deviceTimeDelta);
    created->Merge();
    return created;
}

const JobCreationTimes::EntryPtr& JobCreationTimes::GetJobCreationTimeEntry(std::size_t index) const {
    if (index >= m_entries.size()) {
        // The message gives the requested index and the current count.
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "JobCreationTimes::GetJobCreationTimeEntry",
                          KavonUtilities::SafeFormatString("entry %zu of %zu", index, m_entries.size()));
    }
    return m_entries[index];
}

void JobCreationTimes::AddJobCreationTimeEntry(EntryPtr entry) {
    // Null entries are ignored, so the list never holds a null pointer.
    if (entry) m_entries.push_back(std::move(entry));
}

bool JobCreationTimes::IsDayAndTimeRestricted(const std::tm& localTime) const {
    for (const EntryPtr& entry : m_entries) {
        if (entry->IsDayAndTimeRestricted(localTime)) return true;
    }
    return false;
}

void JobCreationTimes::AdjustForDeviceClock(std::int32_t delta) {
    if (DayTimePeriods::NormalizeClockDelta(delta) == 0) return;
    // Split-off entries are appended after all adjusted ones, so the original entries keep their
    // order at the front.
    std::vector<EntryPtr> adjusted;
    adjusted.reserve(m_entries.size());
    std::vector<EntryPtr> splitOff;
    for (const EntryPtr& entry : m_entries) {
        auto copy = std::make_shared<JobCreationTimeEntry>(*entry);  // entries may be shared
        if (auto part = copy->AdjustForDeviceClock(delta)) splitOff.push_back(std::move(part));
        adjusted.push_back(std::move(copy));
    }
    adjusted.insert(adjusted.end(), splitOff.begin(), splitOff.end());
    m_entries = std::move(adjusted);
    Merge();
}

bool JobCreationTimes::CombineSameTimes() {
    // Entries with the same times are joined into the first of them, which takes the others'
    // weekdays.
    return CombineByKey<TimesKey>(
        m_entries, TimesOf, [](JobCreationTimeEntry& into, const JobCreationTimeEntry& from) { into.MergeDays(from); });
}

bool JobCreationTimes::CombineSameDays() {
    // The periods of every entry with the same days are gathered first and merged once, so that
    // many entries on few days cost a sort rather than one merge per entry.
    std::map<DaysKey, std::size_t> first;
    std::vector<EntryPtr> kept;
    std::vector<std::vector<RangeOfInteger>> gathered;
    // Per kept entry: whether some entry of its group covers the whole day; once it does, the
    // group's ranges stop being gathered, because the whole day absorbs them.
    std::vector<bool> wholeDay;
    kept.reserve(m_entries.size());
    bool combined = false;
    for (auto& entry : m_entries) {
        auto [where, inserted] = first.emplace(DaysOf(*entry), kept.size());
        if (inserted) {
            wholeDay.push_back(!entry->AreTimePeriodsRestricted());
            gathered.emplace_back();
            kept.push_back(std::move(entry));
            continue;
        }
        combined = true;
        const std::size_t index = where->second;
        if (!entry->AreTimePeriodsRestricted()) wholeDay[index] = true;
        if (wholeDay[index]) continue;
        const auto& ranges = entry->GetDayTimePeriods()->GetTimePeriods();
        gathered[index].insert(gathered[index].end(), ranges.begin(), ranges.end());
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // No rebuild is needed when nothing was gathered and the whole-day state is unchanged, for
        // example when the entry stood alone.
        if (gathered[i].empty() && wholeDay[i] == !kept[i]->AreTimePeriodsRestricted()) continue;
        std::vector<RangeOfInteger> ranges;
        if (!wholeDay[i]) {
            ranges = kept[i]->GetDayTimePeriods()->GetTimePeriods();
            ranges.insert(ranges.end(), gathered[i].begin(), gathered[i].end());
        }
        // A fresh entry replaces the kept one instead of changing it. The ranges constructor sorts
        // and merges them: Mon 28800..36000 and Mon 32400..43200 become 28800..43200.
        kept[i] = std::make_shared<JobCreationTimeEntry>(
            kept[i]->IsEveryDayRestricted(), kept[i]->GetRestrictedWeekDays(), !wholeDay[i],
            wholeDay[i] ? nullptr : std::make_shared<DayTimePeriods>(std::move(ranges)));
    }
    m_entries = std::move(kept);
    return combined;
}

void JobCreationTimes::Merge() {
    // Combining changes entries: work on copies, since entries may be shared with other times.
    for (EntryPtr& entry : m_entries) entry = std::make_shared<JobCreationTimeEntry>(*entry);
    // Each combination removes an entry, so this ends.
    bool changed = true;
    // A pass of one kind can create matches for the other. For example, A(Mon, 8-10), B(Tue,
    // 8-10), C(Mon+Tue, 12-14): times join A and B into Mon+Tue, then days join that entry with C
    // into 8-10 and 12-14, and a second round finds nothing.
    while (changed) {
        const bool days = CombineSameTimes();
        const bool times = CombineSameDays();
        changed = days || times;
    }
}

void JobCreationTimes::Merge(const JobCreationTimes& other) {
    // Merging with itself would append entries from the vector being inserted into, so it is
    // skipped.
    if (&other == this) return;
    // Only the pointers are appended; Merge copies every entry before combining, so the other
    // object's entries are not changed.
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    Merge();
}

CKString JobCreationTimes::GetDescription(const ProductStringLoader& strings) const {
    CKString text;
    for (const EntryPtr& entry : m_entries) {
        // Entry descriptions are joined with "; ".
        if (!text.IsEmpty()) text += "; ";
        text += entry->GetDescription(strings);
    }
    return text;
}

CKString JobCreationTimes::GetDumpDisplayString() const {
    CKString text("JobCreationTimes{");
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i != 0) text += ", ";
        text += m_entries[i]->GetDumpDisplayString();
    }
    text += "}";
    return text;
}

// The comparison depends on order: the same entries in a different order are not equal.
bool operator==(const JobCreationTimes& a, const JobCreationTimes& b) {
    if (a.m_entries.size() != b.m_entries.size()) return false;
    for (std::size_t i = 0; i < a.m_entries.size(); ++i) {
        if (!(*a.m_entries[i] == *b.m_entries[i])) return false;
    }
    return true;
}

}  // namespace pdcore
