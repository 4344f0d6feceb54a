/*
 * Checks JobCreationTimes, the list of JobCreationTimeEntry items read from a restriction context.
 * Each entry holds weekdays and optional DayTimePeriods; no days means every day, and no periods
 * means the whole day. Reading can apply a device clock difference that shifts both times and
 * weekdays, and it splits an entry whose periods cross midnight. Entries with the same times, or
 * the same days, are combined. The fixture writes into a standalone store through
 * RestrictionWriter and reads the context of entry 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/cbrs/RestrictionStore.h"
#include "pdcore/datamodel/cbrs/JobCreationTimes.h"
#include "pdcore/platform/system/KDateTime.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using Writer = pdcore::cbrtest::RestrictionWriter;
using Ranges = std::vector<RangeOfInteger>;

namespace {

// 2026-12-13 is a Sunday.
std::tm On(int day, int hour, int minute = 0) {
    // Only December 2026 days are built, so the day argument is a day of that month.
    return KDateTime::FromParts(2026, 12, day, hour, minute).ToTm();
}
// Day-of-month numbers for the weekdays the tests use; 15 below is Tuesday.
constexpr int kSunday = 13, kMonday = 14, kFriday = 18, kSaturday = 19;

ValueId Day(const char* name) {
    // A weekday value of the days-of-week feature, matching what the writer stores.
    return ValueId(FeatureId(CbrIds::kDaysOfWeek), CKString(name));
}

// Turns days into names so order-sensitive vector comparisons read plainly.
std::vector<std::string> Names(const std::vector<ValueId>& days) {
    std::vector<std::string> names;
    for (const ValueId& day : days) names.push_back(day.GetValueName().str());
    return names;
}

class JobCreationTimesTest : public ::testing::Test {
protected:
    std::shared_ptr<JobCreationTimes> Read(std::int32_t delta = 0) {
        // delta is the device clock difference in seconds that is applied while reading entry 0's
        // job creation times.
        return JobCreationTimes::CreateFromSettings(Writer::Child(Writer::Context(0), CbrIds::kJobCreationTimes),
                                                    *store, delta);
    }

    // Declared before writer because members start in declaration order and writer holds a
    // reference to *store.
    std::unique_ptr<Settings> store = cbrtest::MakeRestrictionStore();
    Writer writer{*store};
};

}  // namespace

TEST_F(JobCreationTimesTest, SevenDaysRestrictEveryDayAndSixLeaveTheSeventhFree) {
    // Item 0 has all seven days and no periods, so every day is restricted at any time.
    writer.Time(0, 0, {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"}, {});
    // Item 1 leaves Sunday out and restricts 00:00 to 01:00, or seconds 0 to 3600.
    writer.Time(0, 1, {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday"}, {{0, 3600}});
    const auto times = Read();
    ASSERT_NE(times, nullptr);
    const auto all = JobCreationTimeEntry::CreateFromSettings(Writer::Times(0, 0), *store);
    const auto six = JobCreationTimeEntry::CreateFromSettings(Writer::Times(0, 1), *store);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(all->IsEveryDayRestricted());
    EXPECT_TRUE(all->IsDayAndTimeRestricted(On(kSunday, 12)));
    EXPECT_FALSE(six->IsEveryDayRestricted());
    // Sunday 00:30 is free because Sunday is not listed; on Saturday 00:30 is inside the period
    // and 01:01 is 3660 seconds, past 3600.
    EXPECT_FALSE(six->IsDayAndTimeRestricted(On(kSunday, 0, 30)));
    EXPECT_TRUE(six->IsDayAndTimeRestricted(On(kSaturday, 0, 30)));
    EXPECT_FALSE(six->IsDayAndTimeRestricted(On(kSaturday, 1, 1)));
}

TEST_F(JobCreationTimesTest, AnEntryWithoutDaysHoldsEveryDayAndOneWithNeitherIsNotMade) {
    // No days are given, so the entry covers every day from 08:00 to 18:00.
    writer.Time(0, 0, {}, {{28800, 64800}});
    writer.Time(0, 1, {}, {{90000, 90001}});  // no valid period, no days: nothing
    const auto times = Read();
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(times->GetNumberOfJobCreationTimeEntries(), 1u);
    EXPECT_TRUE(times->GetJobCreationTimeEntry(0)->IsEveryDayRestricted());
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(kSunday, 9)));
    EXPECT_FALSE(times->IsDayAndTimeRestricted(On(kSunday, 19)));
    EXPECT_EQ(JobCreationTimeEntry::CreateFromSettings(Writer::Times(0, 1), *store), nullptr);
    // Entry 5 was never written, so no job creation times can be read and the result is null.
    EXPECT_EQ(
        JobCreationTimes::CreateFromSettings(Writer::Child(Writer::Context(5), CbrIds::kJobCreationTimes), *store, 0),
        nullptr);
}

TEST_F(JobCreationTimesTest, WeekdaysHaveAnOrderAndAnythingElseIsNine) {
    const char* names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    for (int i = 0; i < 7; ++i) {
        // Sunday through Saturday map to indices 0 to 6, and back.
        EXPECT_EQ(JobCreationTimeEntry::GetWeekdayOrderIndex(Day(names[i])), i) << names[i];
        EXPECT_EQ(JobCreationTimeEntry::GetWeekdayFromOrderIndex(i), Day(names[i])) << names[i];
    }
    // A value of another feature gets index 9, and an out-of-range index gives VALUE_ANY.
    EXPECT_EQ(
        JobCreationTimeEntry::GetWeekdayOrderIndex(ValueId(FeatureId(CbrIds::kCreatorNamePdl), CKString("explorer"))),
        9);
    EXPECT_EQ(JobCreationTimeEntry::GetWeekdayFromOrderIndex(7), ValueId(DataModelIds::VALUE_ANY));
    EXPECT_EQ(JobCreationTimeEntry::GetWeekdayFromOrderIndex(-1), ValueId(DataModelIds::VALUE_ANY));

    std::vector<ValueId> days{Day("saturday"), Day("monday")};
    // Shifting wraps around the week: Saturday + 1 is Sunday, and a shift of 7 leaves every day
    // unchanged.
    JobCreationTimeEntry::AdjustDaysOfWeek(days, 1);
    EXPECT_EQ(Names(days), (std::vector<std::string>{"sunday", "tuesday"}));
    JobCreationTimeEntry::AdjustDaysOfWeek(days, -1);
    EXPECT_EQ(Names(days), (std::vector<std::string>{"saturday", "monday"}));
    JobCreationTimeEntry::AdjustDaysOfWeek(days, 7);
    EXPECT_EQ(Names(days), (std::vector<std::string>{"saturday", "monday"}));
}

TEST_F(JobCreationTimesTest, TwoHoursOnMoveAFridayEveningToSaturdayMorning) {
    // Friday 23:00 to 24:00 moved two hours on lies wholly in Saturday 01:00 to 02:00, so the
    // entry's day changes along with its period.
    writer.Time(0, 0, {"friday"}, {{82800, 86400}});
    const auto times = Read(7200);
    ASSERT_EQ(times->GetNumberOfJobCreationTimeEntries(), 1u);
    const JobCreationTimeEntry& entry = *times->GetJobCreationTimeEntry(0);
    EXPECT_EQ(Names(entry.GetRestrictedWeekDays()), (std::vector<std::string>{"saturday"}));
    EXPECT_EQ(entry.GetDayTimePeriods()->GetTimePeriods(), (Ranges{{3600, 7200}}));
    EXPECT_FALSE(times->IsDayAndTimeRestricted(On(kFriday, 23, 30)));
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(kSaturday, 1, 30)));
}

TEST_F(JobCreationTimesTest, AnHourBackSplitsAnEarlyPeriodOntoThePreviousDay) {
    // Monday 00:00 to 02:00 one hour back splits into Monday 00:00 to 01:00 and Sunday 23:00 to
    // 24:00, which makes two entries.
    writer.Time(0, 0, {"monday"}, {{0, 7200}});
    const auto times = Read(-3600);
    ASSERT_EQ(times->GetNumberOfJobCreationTimeEntries(), 2u);
    EXPECT_EQ(Names(times->GetJobCreationTimeEntry(0)->GetRestrictedWeekDays()), (std::vector<std::string>{"monday"}));
    EXPECT_EQ(times->GetJobCreationTimeEntry(0)->GetDayTimePeriods()->GetTimePeriods(), (Ranges{{0, 3600}}));
    EXPECT_EQ(Names(times->GetJobCreationTimeEntry(1)->GetRestrictedWeekDays()), (std::vector<std::string>{"sunday"}));
    EXPECT_EQ(times->GetJobCreationTimeEntry(1)->GetDayTimePeriods()->GetTimePeriods(), (Ranges{{82800, 86400}}));
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(kSunday, 23, 30)));
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(kMonday, 0, 30)));
    EXPECT_FALSE(times->IsDayAndTimeRestricted(On(kMonday, 1, 30)));
}

TEST_F(JobCreationTimesTest, AWholeWeekdayShiftsWithTheClockToo) {
    // A whole Monday shifted two hours on runs from Monday 02:00 to Tuesday 02:00, so Monday 01:00
    // is free and Tuesday 01:00 is not.
    writer.Time(0, 0, {"monday"}, {});
    const auto times = Read(7200);
    EXPECT_FALSE(times->IsDayAndTimeRestricted(On(kMonday, 1)));
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(kMonday, 3)));
    EXPECT_TRUE(times->IsDayAndTimeRestricted(On(15, 1)));
    EXPECT_FALSE(times->IsDayAndTimeRestricted(On(15, 3)));
}

TEST_F(JobCreationTimesTest, EntriesWithTheSameTimesOrDaysCombine) {
    // Items 0 and 1 share times and become Monday and Tuesday 08:00 to 12:00. Item 2 has those
    // days and starts one second after 12:00, so its period joins to give 08:00 to 18:00. Sunday
    // stays apart, which leaves two entries.
    writer.Time(0, 0, {"monday"}, {{28800, 43200}});
    writer.Time(0, 1, {"tuesday"}, {{28800, 43200}});
    writer.Time(0, 2, {"monday", "tuesday"}, {{43201, 64800}});
    writer.Time(0, 3, {"sunday"}, {{0, 100}});
    const auto times = Read();
    ASSERT_EQ(times->GetNumberOfJobCreationTimeEntries(), 2u);
    const JobCreationTimeEntry& workdays = *times->GetJobCreationTimeEntry(0);
    EXPECT_EQ(Names(workdays.GetRestrictedWeekDays()), (std::vector<std::string>{"monday", "tuesday"}));
    EXPECT_EQ(workdays.GetDayTimePeriods()->GetTimePeriods(), (Ranges{{28800, 64800}}));
    // Wednesday follows Tuesday and the times match, so the entry is adjacent; Thursday leaves a
    // gap.
    EXPECT_TRUE(workdays.AdjacentWeekDaysAndSameTimes(JobCreationTimeEntry(
        false, {Day("wednesday")}, true, std::make_shared<DayTimePeriods>(RangeOfInteger(28800, 64800)))));
    EXPECT_FALSE(workdays.AdjacentWeekDaysAndSameTimes(JobCreationTimeEntry(
        false, {Day("thursday")}, true, std::make_shared<DayTimePeriods>(RangeOfInteger(28800, 64800)))));
    // A whole day absorbs periods of the same days.
    JobCreationTimes merged(
        {std::make_shared<JobCreationTimeEntry>(false, std::vector<ValueId>{Day("friday")}, false, nullptr),
         std::make_shared<JobCreationTimeEntry>(false, std::vector<ValueId>{Day("friday")}, true,
                                                std::make_shared<DayTimePeriods>(RangeOfInteger(0, 10)))});
    // After merging, one entry remains, and Friday noon, outside 0 to 10 seconds, is still
    // restricted.
    merged.Merge();
    ASSERT_EQ(merged.GetNumberOfJobCreationTimeEntries(), 1u);
    EXPECT_TRUE(merged.IsDayAndTimeRestricted(On(kFriday, 12)));
}

TEST_F(JobCreationTimesTest, DescriptionsNameDaysAndTimes) {
    writer.Time(0, 0, {"monday", "friday"}, {{28800, 64800}});
    const ProductStringLoader strings;
    // Days appear in the order written, followed by the periods.
    EXPECT_EQ(Read()->GetDescription(strings), CKString("Monday, Friday, 08:00 to 18:00"));
}
