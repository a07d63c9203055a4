// The Vietnamese lunisolar calendar (am lich) of the lunar years 1800 to
// 2199, read from the table that tools/lunar_table.py computes from the sky.
// Everything here is pure and constexpr: a conversion is a few table steps.
//
// A lunar month begins on the day of a new moon at UTC+7 and has 29 or 30
// days; a lunar year has 12 months, or 13 with a leap month (thang nhuan),
// which repeats the number of the month before it. Lunar year N begins with
// its month 1, Tet, in solar year N.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "calendar.hpp"
#include "tables/lunar_table.hpp"

namespace lich {

// The lunar years the programs answer for, and the solar days they cover
// (1 January 1800 lies in the lunar year 1799, 31 December 2199 in 2199).
inline constexpr int firstLunarYear = 1800;
inline constexpr int lastLunarYear = 2199;
inline constexpr int firstSolarYear = 1800;
inline constexpr int lastSolarYear = 2199;

struct LunarDate {
    int year;
    int month; // [1, 12]
    bool leap; // the leap month that follows the month of that number
    int day;   // [1, 30]
    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

struct LunarMonth {
    int year;
    int month; // [1, 12]
    bool leap;
    int firstDay; // days from 1 January 1970
    int length;   // 29 or 30
};

// One lunar year of the table, for year in [lunar_table::firstYear,
// lunar_table::lastYear]. Each year is one 32-bit word:
//   bits 0 to 12   bit i set when the i-th month of the year (0 = month 1,
//                  in calendar order, the leap month included) has 30 days,
//                  else 29; bit 12 is used only in a year with a leap month;
//   bits 13 to 16  the number of the month that the leap month follows, in
//                  [1, 12], or 0 in a year without one;
//   bits 17 to 22  the day of Tet, counted from 1 January of the year (0).
struct LunarYear {
    int year;
    int firstDay;             // Tet, in days from 1 January 1970
    std::uint32_t longMonths; // bits 0 to 12 of the word
    int leapMonth;            // 0 when the year has none
    constexpr int monthCount() const { return leapMonth == 0 ? 12 : 13; }
    constexpr int lengthAt(int index) const { return (longMonths >> index & 1U) != 0 ? 30 : 29; }
    // The month number of the month at `index`, in [0, monthCount()).
    constexpr int monthAt(int index) const {
        return (leapMonth == 0 || index < leapMonth) ? index + 1 : index;
    }
    constexpr bool isLeapAt(int index) const { return leapMonth != 0 && index == leapMonth; }
};

// The lunar year `year` that the word `word` describes.
constexpr LunarYear lunarYearOfWord(int year, std::uint32_t word) {
    return {
        year,
        daysFromCivil(year, 1, 1) + static_cast<int>(word >> 17 & 0x3FU),
        word & 0x1FFFU,
        static_cast<int>(word >> 13 & 0xFU),
    };
}

// The lunar year `year` of today's rule, for year in [lunar_table::firstYear,
// lunar_table::lastYear]; outside them, the table is read past its ends.
constexpr LunarYear lunarYear(int year) {
    return lunarYearOfWord(year, lunar_table::years[year - lunar_table::firstYear]);
}

// The conversions below read the years of a calendar through `yearOf`, which
// gives the LunarYear of a lunar year, each year ending the day before the
// next one's Tet; without it they read today's rule, lunarYear.

// The lunar month that holds the solar day `days` (from 1 January 1970),
// from 1 January of firstSolarYear to the last day of lastLunarYear (in
// February of the year after lastSolarYear).
template <class YearOf> constexpr LunarMonth lunarMonthOf(int days, const YearOf& yearOf) {
    int year = std::min(civilFromDays(days).year, lastLunarYear);
    LunarYear lunar = yearOf(year);
    if (days < lunar.firstDay) {
        lunar = yearOf(--year);
    }
    int firstDay = lunar.firstDay;
    int index = 0;
    while (days >= firstDay + lunar.lengthAt(index)) {
        firstDay += lunar.lengthAt(index);
        ++index;
    }
    return {year, lunar.monthAt(index), lunar.isLeapAt(index), firstDay, lunar.lengthAt(index)};
}

// The same in today's rule.
constexpr LunarMonth lunarMonthOf(int days) {
    return lunarMonthOf(days, lunarYear);
}

// The lunar date of the solar day `days`, in the range of lunarMonthOf.
template <class YearOf> constexpr LunarDate lunarFromDays(int days, const YearOf& yearOf) {
    const LunarMonth month = lunarMonthOf(days, yearOf);
    return {month.year, month.month, month.leap, days - month.firstDay + 1};
}

// The same in today's rule.
constexpr LunarDate lunarFromDays(int days) {
    return lunarFromDays(days, lunarYear);
}

// The month `month` (or its leap twin) of the lunar year `year`, for year in
// [firstLunarYear, lastLunarYear] and month in [1, 12]; nothing when the
// year has no such leap month.
template <class YearOf>
constexpr std::optional<LunarMonth> findLunarMonth(int year, int month, bool leap, const YearOf& yearOf) {
    const LunarYear lunar = yearOf(year);
    if (leap && lunar.leapMonth != month) {
        return std::nullopt;
    }
    const int index = (lunar.leapMonth != 0 && (month > lunar.leapMonth || leap)) ? month : month - 1;
    int firstDay = lunar.firstDay;
    for (int before = 0; before < index; ++before) {
        firstDay += lunar.lengthAt(before);
    }
    return LunarMonth{year, month, leap, firstDay, lunar.lengthAt(index)};
}

// The same in today's rule.
constexpr std::optional<LunarMonth> findLunarMonth(int year, int month, bool leap) {
    return findLunarMonth(year, month, leap, lunarYear);
}

// The solar day (from 1 January 1970) of a lunar date of the years
// [firstLunarYear, lastLunarYear]; nothing when the month does not exist or
// has fewer days.
template <class YearOf>
constexpr std::optional<int> daysFromLunar(const LunarDate& date, const YearOf& yearOf) {
    const std::optional<LunarMonth> month = findLunarMonth(date.year, date.month, date.leap, yearOf);
    if (!month || date.day < 1 || date.day > month->length) {
        return std::nullopt;
    }
    return month->firstDay + date.day - 1;
}

// The same in today's rule.
constexpr std::optional<int> daysFromLunar(const LunarDate& date) {
    return daysFromLunar(date, lunarYear);
}

// The sixty-name cycle (Can Chi): a stem in [0, 9] (0 = Giap) and a branch
// in [0, 11] (0 = Ti). The year 4 AD was a Giap Ti year; each month of the
// year, and each day, takes the next name in turn.
struct CycleName {
    int stem;
    int branch;
};

// For any int year, 0 and the years before it too (cycleyear names them).
constexpr CycleName yearName(int lunarYear) {
    return {static_cast<int>(floorMod(std::int64_t{lunarYear} + 6, 10)),
            static_cast<int>(floorMod(std::int64_t{lunarYear} + 8, 12))};
}

// Month 1 is always a Dan (Tiger) month; a leap month has the names of its
// month.
constexpr CycleName monthName(int lunarYear, int month) {
    return {static_cast<int>(floorMod(std::int64_t{12} * lunarYear + month + 3, 10)),
            static_cast<int>(floorMod(month + 1, 12))};
}

// The name of the solar day `days` (from 1 January 1970), for any int day
// whose Julian day number is an int.
constexpr CycleName dayName(int days) {
    const int julianDay = julianDayNumber(days);
    return {static_cast<int>(floorMod(julianDay + 9, 10)), static_cast<int>(floorMod(julianDay + 1, 12))};
}

static_assert(lunarFromDays(daysFromCivil(2024, 2, 10)) == LunarDate{2024, 1, false, 1}); // Tet
static_assert(lunarFromDays(daysFromCivil(2020, 5, 23)) == LunarDate{2020, 4, true, 1});  // a leap 4th
static_assert(lunarFromDays(daysFromCivil(2000, 1, 1)) == LunarDate{1999, 11, false, 25});
static_assert(daysFromLunar({2034, 1, false, 1}) == daysFromCivil(2034, 2, 19));
static_assert(!daysFromLunar({2024, 1, true, 1}) && !daysFromLunar({2024, 1, false, 30}));
static_assert(dayName(daysFromCivil(2000, 1, 1)).stem == 4 && dayName(daysFromCivil(2000, 1, 1)).branch == 6);

} // namespace lich
