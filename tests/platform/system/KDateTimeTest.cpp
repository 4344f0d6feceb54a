/*
 * Tests for KDateTime, a calendar date and time of day without a zone, spanning years 1 to 9999.
 * The tests build values from parts and check each field, and they reject impossible dates. They
 * add and subtract seconds with range checks, read and write ISO text, and convert to and from
 * std::tm and time_t. Days of the week count from Sunday as 0, the std::tm convention that the
 * tm_wday comparison relies on.
 */
#include <gtest/gtest.h>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/KDateTime.h"

namespace pdcore {
namespace {

TEST(KDateTimeTest, PartsDayOfWeekAndSecondsSinceMidnight) {
    struct Case {
        int year, month, day, hour, minute, second;
        int dayOfWeek;
        int secondsSinceMidnight;
    };
    // Worked values: 1970-01-01 is a Thursday, so 4; 23:59:59 gives 23*3600 + 59*60 + 59 = 86399;
    // 01:02:03 gives 3723. The first and last supported days check both ends of the range.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 4, 0},       {2024, 2, 29, 23, 59, 59, 4, 86399},
        {2000, 1, 1, 12, 0, 0, 6, 43200},  {1969, 12, 31, 1, 2, 3, 3, 3723},
        {1, 1, 1, 0, 0, 0, 1, 0},          {9999, 12, 31, 23, 59, 59, 5, 86399},
        {2023, 10, 29, 2, 30, 0, 0, 9000},
    };
    for (const auto& c : cases) {
        const KDateTime time = KDateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(time.GetYear(), c.year);
        EXPECT_EQ(time.GetMonth(), c.month);
        EXPECT_EQ(time.GetDay(), c.day);
        EXPECT_EQ(time.GetHour(), c.hour);
        EXPECT_EQ(time.GetMinute(), c.minute);
        EXPECT_EQ(time.GetSecond(), c.second);
        EXPECT_EQ(time.GetDayOfWeek(), c.dayOfWeek) << time.ToIsoString();
        EXPECT_EQ(time.GetSecondsSinceMidnight(), c.secondsSinceMidnight) << time.ToIsoString();
        const std::tm parts = time.ToTm();
        EXPECT_EQ(parts.tm_wday, c.dayOfWeek);
        // Converting to std::tm and back must give an equal value.
        EXPECT_EQ(KDateTime::FromTm(parts), time);
    }
}

TEST(KDateTimeTest, ImpossibleDatesAreRejected) {
    // Each row breaks one rule: February 29 in a non-leap year, a month outside 1 to 12, April 31,
    // hour 24, minute or second 60, year 0 or 10000, or a negative day or hour.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                          {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                          {2024, 1, 1, 0, 0, 60}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
                          {2024, 1, -1, 0, 0, 0}, {2024, 1, 1, -1, 0, 0}};
    for (const auto& p : bad) {
        EXPECT_THROW(KDateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5]), ExceptionInvalidArgument)
            << p[0] << "-" << p[1] << "-" << p[2] << " " << p[3] << ":" << p[4] << ":" << p[5];
    }
}

TEST(KDateTimeTest, ArithmeticAndOrdering) {
    const KDateTime friday = KDateTime::FromParts(2024, 3, 1, 23, 0, 0);
    // Adding 7200 seconds to 23:00 crosses midnight into March 2, so the day of the week moves
    // from 5 to 6.
    const KDateTime saturday = friday.AddSeconds(7200);
    EXPECT_EQ(saturday, KDateTime::FromParts(2024, 3, 2, 1, 0, 0));
    EXPECT_EQ(saturday.GetDayOfWeek(), 6);
    EXPECT_EQ(saturday.GetSecondsSince(friday), 7200);
    // GetSecondsSince is signed, so the earlier time measured from the later one gives a negative
    // count.
    EXPECT_EQ(friday.GetSecondsSince(saturday), -7200);
    EXPECT_LT(friday, saturday);
    EXPECT_GT(saturday, friday);
    // Going 29 days back from March 1, 2024 lands on February 1, because February 2024 has 29
    // days.
    EXPECT_EQ(friday.AddSeconds(-86400 * 29), KDateTime::FromParts(2024, 2, 1, 23, 0, 0));
    // Leaving the year range in either direction throws rather than wrapping.
    EXPECT_THROW(KDateTime::FromParts(9999, 12, 31, 23, 59, 59).AddSeconds(1), ExceptionInvalidArgument);
    EXPECT_THROW(KDateTime::FromParts(1, 1, 1).AddSeconds(-1), ExceptionInvalidArgument);
    // An offset too large to add without overflow also throws.
    EXPECT_THROW(friday.AddSeconds(INT64_MAX), ExceptionInvalidArgument);
}

TEST(KDateTimeTest, IsoText) {
    EXPECT_EQ(KDateTime::FromParts(2024, 3, 1, 9, 5, 7).ToIsoString(), CKString("2024-03-01T09:05:07"));
    EXPECT_EQ(KDateTime::FromIsoString("2024-03-01T09:05:07"), KDateTime::FromParts(2024, 3, 1, 9, 5, 7));
    // A space is accepted in place of the T, and FromParts given only a date sets the time to
    // midnight.
    EXPECT_EQ(KDateTime::FromIsoString("0001-01-01 00:00:00"), KDateTime::FromParts(1, 1, 1));
    // Each of these must give an empty optional: no time part, an impossible day, a wrong
    // separator, an unpadded month, a trailing zone letter, a signed year, or hour 25.
    for (const char* bad : {"", "2024-03-01", "2024-02-30T00:00:00", "2024-03-01X09:05:07", "2024-3-01T09:05:07",
                            "2024-03-01T09:05:07Z", "+024-03-01T09:05:07", "2024-03-01T25:00:00"}) {
        EXPECT_FALSE(KDateTime::FromIsoString(bad).has_value()) << bad;
    }
}

TEST(KDateTimeTest, FromTimeTInUtcAndLocal) {
    // A default KDateTime equals time_t 0 read as universal time, that is 1970-01-01 00:00:00.
    EXPECT_EQ(KDateTime::FromTimeT(0, true), KDateTime());
    EXPECT_EQ(KDateTime::FromTimeT(951782400, true), KDateTime::FromParts(2000, 2, 29));
    // Local and universal time differ by the zone offset only, which is less than a day.
    const KDateTime local = KDateTime::Now();
    const KDateTime utc = KDateTime::NowUtc();
    // The five extra seconds allow for the time that passes between the two calls.
    EXPECT_LT(std::abs(local.GetSecondsSince(utc)), 86400 + 5);
}

}  // namespace
}  // namespace pdcore
