/*
 * Models one "job-creation-times" entry: a set of weekdays (or every day) and, on those days, a
 * set of day periods (or the whole day). Entries are built from settings, tested against a local
 * time, compared and combined with other entries, and shifted by a device clock difference. The
 * weekday list is kept sorted in weekday order and free of duplicates by SortDays, which every
 * change of days calls. Naming all seven weekdays turns on the every-day flag. Periods are held by
 * shared pointer, so any change to them replaces the pointer with a fresh copy instead of editing
 * the shared object.
 */
#include "pdcore/datamodel/cbrs/JobCreationTimeEntry.h"

#include <algorithm>

#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrSettingsReads.h"
#include "pdcore/datamodel/cbrs/CbrTexts.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

namespace {

constexpr int kDaysPerWeek = 7;

// Two null pointers count as equal and a null never equals a set; otherwise the ranges are
// compared by content, not by address.
bool ArePeriodsEqual(const std::shared_ptr<DayTimePeriods>& a, const std::shared_ptr<DayTimePeriods>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

}  // namespace

// A null periods argument is replaced by an empty set, so m_periods is not null after
// construction. SortDays may then switch the every-day flag on when all seven weekdays were
// passed.
JobCreationTimeEntry::JobCreationTimeEntry(bool everyDayRestricted, std::vector<ValueId> weekDays,
                                           bool timePeriodsRestricted, std::shared_ptr<DayTimePeriods> periods)
    : m_everyDayRestricted(everyDayRestricted),
      m_weekDays(std::move(weekDays)),
      m_timePeriodsRestricted(timePeriodsRestricted),
      m_periods(periods ? std::move(periods) : std::make_shared<DayTimePeriods>()) {
    SortDays();
}

std::shared_ptr<JobCreationTimeEntry> JobCreationTimeEntry::CreateFromSettings(const SettingIdWithContext& entry,
                                                                               const Settings& settings) {
    std::vector<ValueId> listed =
        CbrSettingsReads::GetValueIds(settings, CbrSettingsReads::Child(entry, CbrIds::kDaysOfWeek));
    const SettingIdWithContext periodsPath = CbrSettingsReads::Child(entry, CbrIds::kDayTimePeriods);
    // An entry that names no days at all holds every day.
    bool everyDay = listed.empty();
    if (!listed.empty()) {
        // Every day only when each of the seven is named; values that are no weekday name none.
        std::vector<ValueId> known;
        for (const ValueId& day : listed) {
            // Values that are not weekdays are dropped here, so the weekday list handed to the
            // constructor holds only Sunday to Saturday.
            if (GetWeekdayOrderIndex(day) != kNoWeekday) known.push_back(day);
        }
        listed = std::move(known);
    }
    std::shared_ptr<DayTimePeriods> periods = DayTimePeriods::CreateFromSettings(periodsPath, settings);
    const bool timePeriods = periods != nullptr;
    // An entry that holds every day and the whole day restricts nothing, so none is made.
    if (everyDay && !timePeriods) return nullptr;
    auto created = std::make_shared<JobCreationTimeEntry>(everyDay, std::move(listed), timePeriods, periods);
    return created;
}

void JobCreationTimeEntry::SortDays() {
    // Orders by weekday index, so Sunday comes first and non-weekday values (index kNoWeekday)
    // come last; ties fall back to the ValueId order so that equal values end up next to each
    // other for std::unique.
    std::sort(m_weekDays.begin(), m_weekDays.end(), [](const ValueId& a, const ValueId& b) {
        return GetWeekdayOrderIndex(a) != GetWeekdayOrderIndex(b) ? GetWeekdayOrderIndex(a) < GetWeekdayOrderIndex(b)
                                                                  : a < b;
    });
    // std::unique only drops neighbours, which is why the sort has to come first.
    m_weekDays.erase(std::unique(m_weekDays.begin(), m_weekDays.end()), m_weekDays.end());
    const auto weekdays = std::count_if(m_weekDays.begin(), m_weekDays.end(),
                                        [](const ValueId& day) { return GetWeekdayOrderIndex(day) != kNoWeekday; });
    // The seven weekdays stay in the list; the flag alone is what makes later checks skip them.
    if (weekdays == kDaysPerWeek) m_everyDayRestricted = true;
}

bool JobCreationTimeEntry::IsDayAndTimeRestricted(const std::tm& localTime) const {
    // tm_wday runs from 0 for Sunday to 6, the same as the order index, so it maps directly to the
    // weekday value.
    if (!m_everyDayRestricted && !ContainsExplicitWeekdayValue(GetWeekdayFromOrderIndex(localTime.tm_wday))) {
        return false;
    }
    // With periods the time of day decides; without them any time on a matching day is restricted.
    if (m_timePeriodsRestricted) return m_periods && m_periods->IsTimeInRange(localTime);
    return true;
}

bool JobCreationTimeEntry::ContainsExplicitWeekdayValue(const ValueId& day) const {
    return std::find(m_weekDays.begin(), m_weekDays.end(), day) != m_weekDays.end();
}

void JobCreationTimeEntry::SetDayOfWeek(const ValueId& day) {
    if (ContainsExplicitWeekdayValue(day)) return;
    m_weekDays.push_back(day);
    SortDays();
}

// When neither entry is limited to periods, their stored periods are ignored: both cover the whole
// day.
bool JobCreationTimeEntry::HasSameTimes(const JobCreationTimeEntry& other) const {
    if (m_timePeriodsRestricted != other.m_timePeriodsRestricted) return false;
    return !m_timePeriodsRestricted || ArePeriodsEqual(m_periods, other.m_periods);
}

bool JobCreationTimeEntry::HasSameDays(const JobCreationTimeEntry& other) const {
    // An every-day entry equals only another every-day entry, whatever weekdays either list holds.
    if (m_everyDayRestricted || other.m_everyDayRestricted) return m_everyDayRestricted == other.m_everyDayRestricted;
    return m_weekDays == other.m_weekDays;
}

bool JobCreationTimeEntry::AdjacentWeekDaysAndSameTimes(const JobCreationTimeEntry& other) const {
    if (!HasSameTimes(other)) return false;
    // Only listed weekdays count; for example Saturday (6) and Sunday (0) give (0 - 6 + 7) % 7 =
    // 1, so they are adjacent across the week wrap.
    for (const ValueId& mine : m_weekDays) {
        const int index = GetWeekdayOrderIndex(mine);
        if (index == kNoWeekday) continue;
        for (const ValueId& theirs : other.m_weekDays) {
            const int distance = (GetWeekdayOrderIndex(theirs) - index + kDaysPerWeek) % kDaysPerWeek;
            if (GetWeekdayOrderIndex(theirs) != kNoWeekday && (distance == 1 || distance == kDaysPerWeek - 1)) {
                return true;
            }
        }
    }
    return false;
}

void JobCreationTimeEntry::MergeDays(const JobCreationTimeEntry& other) {
    if (&other == this) return;
    // Every day in the other entry makes this entry every day too; the weekdays are still joined,
    // and SortDays drops repeats and sets the flag if the union reaches seven.
    if (other.m_everyDayRestricted) m_everyDayRestricted = true;
    m_weekDays.insert(m_weekDays.end(), other.m_weekDays.begin(), other.m_weekDays.end());
    SortDays();
}

void JobCreationTimeEntry::MergeTimes(const JobCreationTimeEntry& other) {
    if (&other == this) return;
    // Whole-day coverage absorbs any periods; if the other entry covers the whole day, this one
    // becomes whole-day as well and its periods are cleared.
    if (!m_timePeriodsRestricted) return;  // the whole day already
    if (!other.m_timePeriodsRestricted) {
        m_timePeriodsRestricted = false;
        m_periods = std::make_shared<DayTimePeriods>();
        return;
    }
    // The periods may be shared with another entry: change a copy.
    auto merged = std::make_shared<DayTimePeriods>(*m_periods);
    merged->Merge(*other.m_periods);
    m_periods = std::move(merged);
}

std::shared_ptr<JobCreationTimeEntry> JobCreationTimeEntry::AdjustForDeviceClock(std::int32_t delta) {
    // A delta that normalizes to zero changes nothing. An entry covering every day and the whole
    // day covers the whole week, so shifting it changes nothing either.
    delta = DayTimePeriods::NormalizeClockDelta(delta);
    if (delta == 0 || (m_everyDayRestricted && !m_timePeriodsRestricted)) return nullptr;
    // A whole day on some weekdays is a period like any other once the clocks differ.
    auto periods = m_timePeriodsRestricted ? std::make_shared<DayTimePeriods>(*m_periods)
                                           : DayTimePeriods::CreateDayTimePeriodsExplicitlyCoveringAllDay();
    DayTimePeriods moved;
    const auto where = periods->AdjustForDeviceClock(delta, moved);
    // A positive delta moves ranges onto the next day, a negative one onto the previous day; for
    // example, with a positive delta, ranges leaving Monday belong to Tuesday.
    const int shift = delta >= 1 ? 1 : -1;
    if (where == DayTimePeriods::CAE_NOTHING_MOVED) {
        // A whole-day entry whose explicit all-day period stayed put is left as it was, without
        // periods.
        if (m_timePeriodsRestricted) m_periods = std::move(periods);
        return nullptr;
    }
    // Past this point the entry is always limited to the shifted periods, even if it began as
    // whole-day.
    m_timePeriodsRestricted = true;
    m_periods = std::move(periods);
    if (where == DayTimePeriods::CAE_ALL_MOVED) {
        // Everything moved, so the weekdays move one day as well and are sorted again, because
        // Saturday may become Sunday.
        AdjustDaysOfWeek(m_weekDays, shift);
        SortDays();
        return nullptr;
    }
    // Only some ranges moved: this entry keeps the rest on its own days, and the moved ranges come
    // back as a new entry on the neighbouring weekdays with the same every-day flag.
    std::vector<ValueId> shifted = m_weekDays;
    AdjustDaysOfWeek(shifted, shift);
    return std::make_shared<JobCreationTimeEntry>(m_everyDayRestricted, std::move(shifted), true,
                                                  std::make_shared<DayTimePeriods>(std::move(moved)));
}

int JobCreationTimeEntry::GetWeekdayOrderIndex(const ValueId& day) noexcept {
    const std::int32_t value = day.GetValueEnum();
    // Relies on Sunday to Saturday being consecutive enum values; for example kSunday + 3 gives
    // index 3.
    if (value < CbrIds::kSunday || value > CbrIds::kSaturday) return kNoWeekday;
    return value - CbrIds::kSunday;
}

ValueId JobCreationTimeEntry::GetWeekdayFromOrderIndex(int index) noexcept {
    if (index < 0 || index >= kDaysPerWeek) return ValueId(DataModelIds::VALUE_ANY);
    return ValueId(CbrIds::kSunday + index);
}

void JobCreationTimeEntry::AdjustDaysOfWeek(std::vector<ValueId>& days, int shift) {
    // In C++ the remainder keeps the sign, so a shift of -8 becomes -1. The double modulo below
    // then maps negative sums into 0..6: Sunday (0) with shift -1 gives (-1 % 7 + 7) % 7 = 6,
    // which is Saturday.
    shift %= kDaysPerWeek;
    if (shift == 0) return;
    for (ValueId& day : days) {
        const int index = GetWeekdayOrderIndex(day);
        // Values that are not weekdays are left unchanged.
        if (index == kNoWeekday) continue;
        day = GetWeekdayFromOrderIndex(((index + shift) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek);
    }
}

CKString JobCreationTimeEntry::GetDescription(const ProductStringLoader& strings) const {
    CKString days;
    if (m_everyDayRestricted) {
        days = CbrTexts::GetText(strings, CbrIds::kTextEveryDay);
    } else {
        // Days come out in the sorted weekday order, separated by commas.
        for (const ValueId& day : m_weekDays) {
            if (!days.IsEmpty()) days += ", ";
            days += CbrTexts::GetValueText(strings, day.GetValueEnum());
        }
    }
    const CKString times = m_timePeriodsRestricted && m_periods ? m_periods->GetDescription(strings)
                                                                : CbrTexts::GetText(strings, CbrIds::kTextAllDay);
    // The days text and the times text fill the two slots of the kTextDaysAndTimes template.
    return CbrTexts::Format(strings, CbrIds::kTextDaysAndTimes, {days, times});
}

CKString JobCreationTimeEntry::GetDumpDisplayString() const {
    CKString text("JobCreationTimeEntry{days=");
    if (m_everyDayRestricted) {
        text += "every day";
    } else {
        for (std::size_t i = 0; i < m_weekDays.size(); ++i) {
            if (i != 0) text += ",";
            text += m_weekDays[i].GetValueName();
        }
    }
    text += "; times=";
    text += m_timePeriodsRestricted && m_periods ? m_periods->GetDumpDisplayString() : CKString("all day");
    text += "}";
    return text;
}

bool operator==(const JobCreationTimeEntry& a, const JobCreationTimeEntry& b) {
    // Because weekday lists are kept sorted and without duplicates, comparing the vectors compares
    // them as sets.
    return a.m_everyDayRestricted == b.m_everyDayRestricted && a.m_weekDays == b.m_weekDays &&
           a.m_timePeriodsRestricted == b.m_timePeriodsRestricted && ArePeriodsEqual(a.m_periods, b.m_periods);
}

}  // namespace pdcore
