#pragma once
// A day of the calendar as the daily game names it, YYYY-MM-DD in UTC, worked out from the
// date's own digits and the count of days, so that every system agrees on it whatever its
// time zone or locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zf {

inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// "2027-01-04": four digits, two, two, a day that exists; anything else is none.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);
std::string DateText(CalendarDate date);
// Whether the year is 1 to 9999, the month 1 to 12 and the day one of that month's.
bool IsCalendarDate(CalendarDate date);
// Days from 1970-01-01 (negative before it).
std::int64_t DaysSinceEpoch(CalendarDate date);
// The UTC date of a time, in seconds since 1970-01-01 00:00 UTC.
CalendarDate UtcDateOf(std::int64_t seconds);

}  // namespace zf
