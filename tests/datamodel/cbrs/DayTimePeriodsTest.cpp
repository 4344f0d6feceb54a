/*
 * Checks DayTimePeriods, a set of seconds-of-day ranges where both ends count and 86400 is the
 * last valid second. Construction sorts the ranges and joins any that overlap or whose gap is zero
 * seconds. CreateFromSettings reads ranges from a restriction store, keeps only those within the
 * day and returns null when none are left. Merge adds another set's ranges under the same joining
 * rule. AdjustForDeviceClock shifts ranges by a clock difference and hands the parts that cross
 * midnight to a second set. Descriptions render ranges as clock times or as the whole day.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/cbrs/RestrictionStore.h"
#include "pdcore/datamodel/cbrs/DayTimePeriods.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/KDateTime.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using Ranges = std::vector<RangeOfInteger>;

namespace {

// The date is fixed; only the time of day matters to the checks.
std::tm At(int hour, int minute, int second = 0) {
    return KDateTime::FromParts(2026, 12, 14, hour, minute, second).ToTm();
}

}  // namespace

TEST(DayTimePeriodsTest, RangesMergeWhenTheyOverlapOrTouch) {
    // Ranges join when one ends the second before the next begins: 3600 and 3601 make {0,7200},
    // but 3600 and 3602 leave second 3601 uncovered, so two ranges stay.
    const struct {
        const char* name;
        Ranges given;
        Ranges expected;
    } cases[] = {
        {"touching", {{0, 3600}, {3601, 7200}}, {{0, 7200}}},
        {"one second apart", {{0, 3600}, {3602, 7200}}, {{0, 3600}, {3602, 7200}}},
        {"contained", {{0, 7200}, {100, 200}}, {{0, 7200}}},
        {"unsorted and overlapping", {{5000, 9000}, {0, 100}, {4000, 6000}}, {{0, 100}, {4000, 9000}}},
        {"a chain", {{0, 10}, {11, 20}, {21, 30}}, {{0, 30}}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DayTimePeriods(test.given).GetTimePeriods(), test.expected) << test.name;
    }
}

TEST(DayTimePeriodsTest, BothEndsOfAPeriodAreInsideIt) {
    // 28800 to 64800 is 08:00 to 18:00 inclusive, so 18:00:00 is inside while 18:00:01 and
    // 07:59:59 are not.
    const DayTimePeriods periods(Ranges{{28800, 64800}});
    EXPECT_FALSE(periods.IsTimeInRange(At(7, 59, 59)));
    EXPECT_TRUE(periods.IsTimeInRange(At(8, 0)));
    EXPECT_TRUE(periods.IsTimeInRange(At(18, 0)));
    EXPECT_FALSE(periods.IsTimeInRange(At(18, 0, 1)));

    // 86400 itself is inside the last range, which shows the end of the day counts as a valid
    // second.
    const DayTimePeriods several(Ranges{{0, 60}, {3600, 7200}, {80000, 86400}});
    EXPECT_TRUE(several.IsSecondInRange(60));
    EXPECT_FALSE(several.IsSecondInRange(61));
    EXPECT_TRUE(several.IsSecondInRange(86400));
    EXPECT_FALSE(DayTimePeriods().IsSecondInRange(0));
}

TEST(DayTimePeriodsTest, PopulationDropsRangesBeyondTheDayAndGivesNothingWithoutRanges) {
    auto store = cbrtest::MakeRestrictionStore();
    cbrtest::RestrictionWriter writer(*store);
    const SettingIdWithContext periods =
        cbrtest::RestrictionWriter::Child(cbrtest::RestrictionWriter::Times(0, 0), CbrIds::kDayTimePeriods);
    // Nothing has been written yet, so there are no ranges and no object is made.
    EXPECT_EQ(DayTimePeriods::CreateFromSettings(periods, *store), nullptr);

    // Traced: {7200,3600} comes back ordered as {3600,7200}, {80000,86401} passes the day's end
    // and is dropped, and {0,100} with {101,200} join into {0,200}.
    writer.Time(0, 0, {}, {{7200, 3600}, {80000, 86401}, {0, 100}, {101, 200}});
    const auto created = DayTimePeriods::CreateFromSettings(periods, *store);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetTimePeriods(), (Ranges{{0, 200}, {3600, 7200}}));

    // The only range of item 1 lies wholly past the day, so nothing valid is left and the result
    // is null.
    writer.Time(0, 1, {}, {{86401, 90000}});
    EXPECT_EQ(DayTimePeriods::CreateFromSettings(
                  cbrtest::RestrictionWriter::Child(cbrtest::RestrictionWriter::Times(0, 1), CbrIds::kDayTimePeriods),
                  *store),
              nullptr);
}

TEST(DayTimePeriodsTest, MergeTakesTheOthersRanges) {
    DayTimePeriods empty;
    const DayTimePeriods morning(RangeOfInteger(28800, 43200));
    // Merging into an empty set copies the other's ranges, making the two equal.
    empty.Merge(morning);
    EXPECT_EQ(empty, morning);

    DayTimePeriods periods(RangeOfInteger(43201, 50000));
    // 43201 follows 43200 directly, so the afternoon range joins the morning one.
    periods.Merge(morning);
    EXPECT_EQ(periods.GetTimePeriods(), (Ranges{{28800, 50000}}));
    // Merging a set with itself changes nothing.
    periods.Merge(periods);
    EXPECT_EQ(periods.GetTimePeriods(), (Ranges{{28800, 50000}}));
    // After joining, only index 0 exists; index 1 throws.
    EXPECT_THROW(periods.GetTimePeriod(1), ExceptionIndexOutOfBounds);
}

TEST(DayTimePeriodsTest, TheDeviceClockShiftsRangesAndSplitsThemAtMidnight) {
    // The delta is added to every range; the part that passes 86400 or drops below 0 wraps into
    // the neighbouring day. With CAE_ALL_MOVED the wrapped ranges replace those in periods; with
    // CAE_PART_MOVED periods keeps the same-day part and moved receives the wrapped part. For
    // example, {79200,86000} plus 3600 becomes {82800,89600}, leaving {82800,86400} and moving
    // {0,3200}. A delta of a whole day plus an hour acts like one hour.
    const struct {
        const char* name;
        Ranges given;
        std::int32_t delta;
        DayTimePeriods::ClockAdjustmentEnum where;
        Ranges staying;
        Ranges moved;
    } cases[] = {
        {"late evening two hours on", {{82800, 86400}}, 7200, DayTimePeriods::CAE_ALL_MOVED, {{3600, 7200}}, {}},
        {"early morning an hour back",
         {{0, 7200}},
         -3600,
         DayTimePeriods::CAE_PART_MOVED,
         {{0, 3600}},
         {{82800, 86400}}},
        {"midday an hour on", {{36000, 39600}}, 3600, DayTimePeriods::CAE_NOTHING_MOVED, {{39600, 43200}}, {}},
        {"across midnight", {{79200, 86000}}, 3600, DayTimePeriods::CAE_PART_MOVED, {{82800, 86400}}, {{0, 3200}}},
        {"wholly before midnight", {{0, 3000}}, -3600, DayTimePeriods::CAE_ALL_MOVED, {{82800, 85800}}, {}},
        {"more than a day counts its remainder",
         {{0, 7200}},
         -86400 - 3600,
         DayTimePeriods::CAE_PART_MOVED,
         {{0, 3600}},
         {{82800, 86400}}},
        {"no difference", {{100, 200}}, 0, DayTimePeriods::CAE_NOTHING_MOVED, {{100, 200}}, {}},
    };
    for (const auto& test : cases) {
        DayTimePeriods periods(test.given);
        // moved starts out non-empty, so the checks show it is overwritten, or emptied when
        // everything moved, rather than added to.
        DayTimePeriods moved(RangeOfInteger(1, 2));
        EXPECT_EQ(periods.AdjustForDeviceClock(test.delta, moved), test.where) << test.name;
        if (test.where == DayTimePeriods::CAE_ALL_MOVED) {
            EXPECT_EQ(periods.GetTimePeriods(), test.staying) << test.name;
            EXPECT_TRUE(moved.IsEmpty()) << test.name;
        } else {
            EXPECT_EQ(periods.GetTimePeriods(), test.staying) << test.name;
            EXPECT_EQ(moved.GetTimePeriods(), test.moved) << test.name;
        }
    }
}

TEST(DayTimePeriodsTest, SecondsSplitIntoHoursMinutesAndSeconds) {
    int hours = 0, minutes = 0, seconds = 0;
    // 3723 = 1 × 3600 + 2 × 60 + 3.
    DayTimePeriods::GetTimeComponentsFromSeconds(3723, hours, minutes, seconds);
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(seconds, 3);
}

TEST(DayTimePeriodsTest, DescriptionsNameTheTimesOrTheWholeDay) {
    const ProductStringLoader strings{StringTable()};
    // Seconds are shown only when they are not zero: 72030 prints as 20:00:30, while 28800 prints
    // as 08:00.
    EXPECT_EQ(DayTimePeriods(Ranges{{28800, 64800}, {72000, 72030}}).GetDescription(strings),
              CKString("08:00 to 18:00, 20:00 to 20:00:30"));
    // A set that covers the whole day is described as "all day", not as a range of times.
    EXPECT_EQ(DayTimePeriods::CreateDayTimePeriodsExplicitlyCoveringAllDay()->GetDescription(strings),
              CKString("all day"));
    EXPECT_TRUE(DayTimePeriods::CreateDayTimePeriodsExplicitlyCoveringAllDay()->IsOneTimePeriodRepresentingAllDay());
}
