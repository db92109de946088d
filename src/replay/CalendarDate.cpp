/*
 * Checks, reads and writes dates, and converts between a date and a count of days by integer
 * arithmetic alone. Both conversions count years from March, which puts the leap day at the end of
 * the year, and work within eras of 400 years, each 146097 days long. DaysSinceEpoch expects a
 * valid date; IsCalendarDate is the test for one.
 */
#include "replay/CalendarDate.h"

#include <cstdio>

namespace zf {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12 here; IsCalendarDate tests that before it calls.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReadDigits(std::string_view text, int& value) {
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// Floor division, for the days before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division rounds towards zero: -1 / 86400 is 0, but the second before 1970 belongs to day
    // -1.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

bool IsCalendarDate(CalendarDate date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> ParseCalendarDate(std::string_view text) {
    CalendarDate date;
    // The length is tested first, so the fixed positions after it exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
        !ReadDigits(text.substr(8, 2), date.day) || !IsCalendarDate(date)) {
        return std::nullopt;
    }
    return date;
}

std::string DateText(CalendarDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The count of days of the proleptic Gregorian calendar, in eras of 400 years.
std::int64_t DaysSinceEpoch(CalendarDate date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t month = date.month > 2 ? date.month - 3 : date.month + 9;
    // Days before the month, counted from March: April is month 1 and gives 155 / 5 = 31.
    const std::int64_t dayOfYear = (153 * month + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080; 4 * 146097 + 135080 = 719468, so the result
    // is 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate UtcDateOf(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay) + 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999, which gives year 399 and not 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t month = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * month + 2) / 5 + 1);
    date.month = static_cast<int>(month < 10 ? month + 3 : month - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

}  // namespace zf
