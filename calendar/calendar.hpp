// Calendar rules shared by the lich programs: proleptic Gregorian calendar,
// astronomical year numbering (year 0 is the year before year 1, year -1 the
// one before that). Everything here is pure and constexpr.
#pragma once

#include <cstdint>

namespace lich {

// Weekday numbers run Sunday first, as every grid of the suite does.
enum Weekday : int {
    sunday = 0,
    monday = 1,
    tuesday = 2,
    wednesday = 3,
    thursday = 4,
    friday = 5,
    saturday = 6,
};

constexpr int daysPerWeek = 7;

// Quotient rounded toward negative infinity, for any divisor > 0.
constexpr std::int64_t floorDiv(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return (dividend % divisor < 0) ? quotient - 1 : quotient;
}

// Remainder in [0, divisor) for any divisor > 0, so that calendar cycles run
// on through year 0 into negative years without a break.
constexpr std::int64_t floorMod(std::int64_t dividend, std::int64_t divisor) {
    return dividend - floorDiv(dividend, divisor) * divisor;
}

// Gregorian leap rule; divisibility does not depend on the sign, so plain
// remainders are exact for every int, INT_MIN included.
constexpr bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Number of days of `month` (1 = January) in `year`. Months outside 1..12
// count as 31 days, the length of every month not named below.
constexpr int daysInMonth(int month, int year) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

// Weekday (0 = Sunday) of `day` `month` `year`, for month in [1, 12], day in
// [1, daysInMonth(month, year)] and every int year.
//
// The classic formula (as in Tondering's Calendar FAQ): counting March as
// month 1 of a year that starts on 1 March puts the leap day at the end, so
// the length of the months before a date is (31 * m) / 12 plus a constant,
// and every year adds 365 = 1 (mod 7) days, plus one per leap year. Floor
// division keeps it exact for year 0 and below. The sum reaches about
// 1.25 * 2^31 for the farthest years, hence 64 bits.
constexpr int weekdayOf(int year, int month, int day) {
    const std::int64_t beforeMarch = (month < 3) ? 1 : 0;
    const std::int64_t y = std::int64_t{year} - beforeMarch;
    const std::int64_t m = month + 12 * beforeMarch - 2; // [1, 12], March = 1
    const std::int64_t sum = day + y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + (31 * m) / 12;
    return static_cast<int>(floorMod(sum, daysPerWeek));
}

// Days from 1 January 1970 to `day` `month` `year`, negative before it, for
// month in [1, 12], day in [1, daysInMonth(month, year)] and |year| < 5e6.
//
// Howard Hinnant's days_from_civil ("chrono-Compatible Low-Level Date
// Algorithms"): with March as the first month of the year the leap day
// comes last, the days before a month are (153 * m + 2) / 5, and the years
// fall into 400-year eras of exactly 146097 days.
constexpr int daysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = static_cast<int>(floorDiv(y, 400));
    const int yearOfEra = y - era * 400;                                                // [0, 399]
    const int monthFromMarch = (month + 9) % 12;                                        // [0, 11]
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;                     // [0, 365]
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear; // [0, 146096]
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int year;
    int month; // [1, 12]
    int day;   // [1, daysInMonth(month, year)]
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The date `days` after 1 January 1970: the inverse of daysFromCivil, after
// Hinnant's civil_from_days.
constexpr CivilDate civilFromDays(int days) {
    const int shifted = days + 719468;
    const int era = static_cast<int>(floorDiv(shifted, 146097));
    const int dayOfEra = shifted - era * 146097; // [0, 146096]
    const int yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;        // [0, 399]
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100); // [0, 365]
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;                                 // [0, 11]
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;                       // [1, 31]
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;      // [1, 12]
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The day after `date`, for every date of an int year below INT_MAX.
constexpr CivilDate nextCivilDay(const CivilDate& date) {
    if (date.day < daysInMonth(date.month, date.year)) {
        return {date.year, date.month, date.day + 1};
    }
    return date.month < 12 ? CivilDate{date.year, date.month + 1, 1} : CivilDate{date.year + 1, 1, 1};
}

// The Julian day number (days from noon, 1 January 4713 BC, Julian calendar)
// of the day `days` after 1 January 1970, which was day 2440588.
constexpr int julianDayNumber(int days) {
    return days + 2440588;
}

static_assert(floorDiv(-1, 4) == -1 && floorDiv(4, 4) == 1 && floorDiv(-4, 4) == -1);
static_assert(floorMod(-1, 7) == 6 && floorMod(7, 7) == 0 && floorMod(-7, 7) == 0);
static_assert(daysInMonth(2, 1900) == 28 && daysInMonth(2, 2000) == 29);
static_assert(daysInMonth(2, 2024) == 29 && daysInMonth(2, 2023) == 28);
static_assert(daysInMonth(2, 0) == 29 && daysInMonth(2, -100) == 28 && daysInMonth(2, -4) == 29);
static_assert(daysInMonth(13, 2024) == 31 && daysInMonth(0, 2024) == 31);
static_assert(weekdayOf(1970, 1, 1) == thursday);
static_assert(weekdayOf(2000, 1, 1) == saturday);
static_assert(weekdayOf(2024, 2, 29) == thursday);
static_assert(weekdayOf(1, 1, 1) == monday);
static_assert(weekdayOf(0, 1, 1) == saturday);
static_assert(weekdayOf(0, 12, 31) == sunday); // the day before 1 January of year 1
static_assert(daysFromCivil(1970, 1, 1) == 0 && daysFromCivil(2000, 3, 1) == 11017);
static_assert(daysFromCivil(1800, 1, 1) == -62091 && daysFromCivil(0, 3, 1) == -719468);
static_assert(civilFromDays(0) == CivilDate{1970, 1, 1} && civilFromDays(-1) == CivilDate{1969, 12, 31});
static_assert(civilFromDays(11016) == CivilDate{2000, 2, 29} &&
              civilFromDays(-719469) == CivilDate{0, 2, 29});
static_assert(julianDayNumber(daysFromCivil(2000, 1, 1)) == 2451545);
static_assert(nextCivilDay({2024, 2, 28}) == CivilDate{2024, 2, 29} &&
              nextCivilDay({2023, 2, 28}) == CivilDate{2023, 3, 1});
static_assert(nextCivilDay({2025, 12, 31}) == CivilDate{2026, 1, 1} &&
              nextCivilDay({2026, 4, 30}) == CivilDate{2026, 5, 1});

} // namespace lich
