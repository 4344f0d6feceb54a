/*
 * Converts between a count of seconds since 1970-01-01 and calendar fields of the proleptic
 * Gregorian calendar, using the civil calendar types of std::chrono. Floor division splits the
 * count into a day number and the seconds within that day, so times before 1970 still get a time
 * of day from 0 to 86399. FromParts validates years 1 to 9999 and real dates. FromTm, FromTimeT
 * and FromIsoString all pass through it, and FromIsoString turns its exception into no value.
 */
#include "pdcore/platform/system/KDateTime.h"

#include <chrono>
#include <cstdio>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Every day has exactly this many seconds; leap seconds are not counted.
constexpr std::int64_t kSecondsPerDay = 86400;

// C++ division truncates toward zero, while this rounds toward negative infinity. For -1 / 86400,
// truncation gives 0; the remainder is nonzero and the signs differ, so the result is -1, the day
// before the epoch.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    return value / divisor - ((value % divisor != 0 && (value < 0) != (divisor < 0)) ? 1 : 0);
}

std::int64_t DayNumber(std::int64_t seconds) {
    return FloorDiv(seconds, kSecondsPerDay);
}

year_month_day DateOf(std::int64_t seconds) {
    return year_month_day(sys_days(days(DayNumber(seconds))));
}

// The first second of year 1 and the last second of 9999-12-31, the bounds that AddSeconds
// enforces.
const std::int64_t kMinSeconds = sys_days(year(1) / 1 / 1).time_since_epoch().count() * kSecondsPerDay;
const std::int64_t kMaxSeconds =
    sys_days(year(9999) / 12 / 31).time_since_epoch().count() * kSecondsPerDay + kSecondsPerDay - 1;

}  // namespace

KDateTime KDateTime::FromParts(int yearValue, int monthValue, int dayValue, int hour, int minute, int second) {
    // Building the date validates nothing; the explicit bounds are tested first, and ok() then
    // rejects days that a month lacks, such as 2023-02-29.
    const year_month_day date{year(yearValue), month(static_cast<unsigned>(monthValue)),
                              day(static_cast<unsigned>(dayValue))};
    if (yearValue < 1 || yearValue > 9999 || monthValue < 1 || monthValue > 12 || dayValue < 1 || dayValue > 31 ||
        !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("No such date and time: %04d-%02d-%02d %02d:%02d:%02d", yearValue,
                                                      monthValue, dayValue, hour, minute, second));
    }
    // 1970-01-02 12:00:00 is day number 1, so 86400 + 43200 = 129600 seconds.
    const std::int64_t dayNumber = sys_days(date).time_since_epoch().count();
    return KDateTime(dayNumber * kSecondsPerDay + (hour * 60 + minute) * 60 + second);
}

KDateTime KDateTime::FromTm(const std::tm& time) {
    // A leap second reads as the last second of its minute.
    return FromParts(time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                     time.tm_sec > 59 ? 59 : time.tm_sec);
}

KDateTime KDateTime::FromTimeT(std::time_t time, bool utc) {
    std::tm parts{};
    // The reentrant functions fill the local tm; a null return means the time_t cannot be broken
    // down, which is reported as an invalid argument.
    const bool converted = utc ? gmtime_r(&time, &parts) != nullptr : localtime_r(&time, &parts) != nullptr;
    if (!converted) PDCORE_THROW(ExceptionInvalidArgument, "Time out of range");
    return FromTm(parts);
}

KDateTime KDateTime::Now() {
    // Local wall-clock time, so the result depends on the process's time zone setting, but it
    // keeps no zone.
    return FromTimeT(std::time(nullptr), false);
}

KDateTime KDateTime::NowUtc() {
    return FromTimeT(std::time(nullptr), true);
}

std::optional<KDateTime> KDateTime::FromIsoString(const CKString& text) {
    const std::string& s = text.GetAsMultiByte();
    // Fixed layout: digits at fixed places, separators between.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':') {
        return std::nullopt;
    }
    // Reads count decimal digits starting at first into out; any non-digit, sign or space makes it
    // fail.
    const auto number = [&](std::size_t first, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
        !number(17, 2, se)) {
        return std::nullopt;
    }
    try {
        // FromParts checks the ranges and the calendar; "2023-02-30T00:00:00" passes the layout
        // test above but gets no value here.
        return FromParts(y, mo, d, h, mi, se);
    } catch (const ExceptionInvalidArgument&) {
        return std::nullopt;
    }
}

int KDateTime::GetYear() const {
    return static_cast<int>(DateOf(m_seconds).year());
}

int KDateTime::GetMonth() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(m_seconds).month()));
}

int KDateTime::GetDay() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(m_seconds).day()));
}

int KDateTime::GetDayOfWeek() const {
    // c_encoding numbers Sunday 0, so day number 0, a Thursday, gives 4.
    return static_cast<int>(std::chrono::weekday(sys_days(days(DayNumber(m_seconds)))).c_encoding());
}

int KDateTime::GetSecondsSinceMidnight() const noexcept {
    // m_seconds = -1 lies in day -1, so -1 + 86400 gives 86399, that is 23:59:59 of 1969-12-31.
    return static_cast<int>(m_seconds - DayNumber(m_seconds) * kSecondsPerDay);
}

std::tm KDateTime::ToTm() const {
    std::tm parts{};
    const year_month_day date = DateOf(m_seconds);
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.tm_hour = GetHour();
    parts.tm_min = GetMinute();
    parts.tm_sec = GetSecond();
    parts.tm_wday = GetDayOfWeek();
    // The number of days since 1 January of the same year, 0 for 1 January.
    parts.tm_yday = static_cast<int>((sys_days(date) - sys_days(date.year() / 1 / 1)).count());
    // No zone is known, so whether daylight saving applies is left undecided.
    parts.tm_isdst = -1;
    return parts;
}

CKString KDateTime::ToIsoString() const {
    return KavonUtilities::SafeFormatString("%04d-%02d-%02dT%02d:%02d:%02d", GetYear(), GetMonth(), GetDay(), GetHour(),
                                            GetMinute(), GetSecond());
}

KDateTime KDateTime::AddSeconds(std::int64_t seconds) const {
    std::int64_t result = 0;
    // An overflowing int64 sum, or a result outside years 1 to 9999, throws, so the result stays
    // within the years FromParts accepts.
    if (__builtin_add_overflow(m_seconds, seconds, &result) || result < kMinSeconds || result > kMaxSeconds) {
        PDCORE_THROW(ExceptionInvalidArgument, "Date and time out of range");
    }
    return KDateTime(result);
}

}  // namespace pdcore
