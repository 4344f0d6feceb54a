#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A calendar date and time of day to the second, without a time zone: what a wall clock shows.
// Years 1 to 9999. Arithmetic counts plain seconds (a day has 86400).
class KDateTime {
public:
    // 1970-01-01 00:00:00.
    KDateTime() = default;

    static KDateTime Now();     // local time
    static KDateTime NowUtc();  // coordinated universal time
    // Raises ExceptionInvalidArgument for a date or time that does not exist.
    static KDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // From the calendar fields of a tm (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec).
    static KDateTime FromTm(const std::tm& time);
    static KDateTime FromTimeT(std::time_t time, bool utc = false);
    // "YYYY-MM-DDTHH:MM:SS" (a space may replace the "T"); no value for anything else.
    static std::optional<KDateTime> FromIsoString(const CKString& text);

    int GetYear() const;
    int GetMonth() const;  // 1 to 12
    int GetDay() const;    // 1 to 31
    int GetHour() const noexcept { return static_cast<int>(GetSecondsSinceMidnight() / 3600); }
    int GetMinute() const noexcept { return static_cast<int>(GetSecondsSinceMidnight() % 3600 / 60); }
    int GetSecond() const noexcept { return static_cast<int>(GetSecondsSinceMidnight() % 60); }
    // 0 = Sunday to 6 = Saturday.
    int GetDayOfWeek() const;
    // 0 to 86399.
    int GetSecondsSinceMidnight() const noexcept;
    // All fields filled, tm_wday and tm_yday included; tm_isdst is -1 (unknown).
    std::tm ToTm() const;
    // "YYYY-MM-DDTHH:MM:SS".
    CKString ToIsoString() const;

    // Raises ExceptionInvalidArgument when the result leaves the supported years.
    KDateTime AddSeconds(std::int64_t seconds) const;
    // this minus other, in seconds.
    std::int64_t GetSecondsSince(const KDateTime& other) const noexcept { return m_seconds - other.m_seconds; }

    friend bool operator==(const KDateTime&, const KDateTime&) = default;
    friend std::strong_ordering operator<=>(const KDateTime&, const KDateTime&) = default;

private:
    explicit KDateTime(std::int64_t seconds) : m_seconds(seconds) {}

    // Seconds since 1970-01-01 00:00:00 of the same calendar.
    std::int64_t m_seconds = 0;
};

}  // namespace pdcore
