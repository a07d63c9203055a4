// The 24 solar terms (tiet khi), read from the table that
// tools/lunar_table.py computes from the sky: the instants at which the
// Sun's apparent geocentric longitude is a multiple of 15 degrees, each on
// its local civil day at UTC+7. Pure and constexpr: finding a term is a
// multiplication and a few table steps.
#pragma once

#include <cstdint>

#include "calendar.hpp"
#include "tables/solar_term_table.hpp"

namespace lich {

inline constexpr int solarTermsPerYear = 24;

// One of the 24 solar terms: `term` in [0, 23] is its longitude / 15 degrees
// (0 = Xuan Phan at 0, 1 = Thanh Minh at 15, ..., 18 = Dong Chi at 270,
// 21 = Lap Xuan at 315, 23 = Kinh Trap at 345); `day` is its local civil
// day at UTC+7, in days from 1 January 1970.
struct SolarTerm {
    int term;
    int day;
    friend constexpr bool operator==(const SolarTerm&, const SolarTerm&) = default;
};

// The terms of the table in order, numbered by `serial` from 0: serial 0 is
// Dai Tuyet (255 degrees) of 7 December 1799, whose period holds the first
// days of January 1800; the last is the last term on or before the last day
// of lunar year 2199 (in February 2200).
inline constexpr int solarTermSerialCount = solar_term_table::count;

// The term of serial `serial`, in [0, solarTermSerialCount). The terms follow
// one another by a mean 24th of a tropical year, faster near perihelion in
// January: the table holds, in microdays, that mean step and the phase of
// each of the 24 terms (the mean of its instants over the table, less its
// serial's mean steps), so that the term of serial s and number k has the
// mean day
//   firstDay + floor((s * stepUnits + phaseUnits[k]) / unitsPerDay),
// and 2 bits a term (16 to a word, from the low bits up) hold its own day's
// offset from that, plus one: its instant lies within hours of the mean.
constexpr SolarTerm solarTermAt(int serial) {
    namespace table = solar_term_table;
    const int term = (table::firstTerm + serial) % solarTermsPerYear;
    const auto meanDay = static_cast<int>(
        floorDiv(std::int64_t{serial} * table::stepUnits + table::phaseUnits[term], table::unitsPerDay));
    const auto offset = static_cast<int>(table::offsets[serial / 16] >> (serial % 16 * 2) & 3U);
    return {term, table::firstDay + meanDay + offset - 1};
}

// The serial of the latest term whose day is on or before `days`, for `days`
// from solarTermAt(0).day to the last day of lunar year 2199.
constexpr int solarTermSerialOnOrBefore(int days) {
    namespace table = solar_term_table;
    // The mean step lands within a serial of the answer.
    auto serial = static_cast<int>(
        floorDiv(std::int64_t{days - table::firstDay} * table::unitsPerDay, table::stepUnits));
    serial = serial < 0 ? 0 : (serial >= solarTermSerialCount ? solarTermSerialCount - 1 : serial);
    while (serial > 0 && solarTermAt(serial).day > days) {
        --serial;
    }
    while (serial + 1 < solarTermSerialCount && solarTermAt(serial + 1).day <= days) {
        ++serial;
    }
    return serial;
}

// Calls visit(const SolarTerm&) for every term whose day lies in
// [firstDay, lastDay], in order, for days from solarTermAt(0).day to the
// last day of lunar year 2199.
template <class Visit> constexpr void forEachSolarTerm(int firstDay, int lastDay, Visit&& visit) {
    int serial = solarTermSerialOnOrBefore(firstDay);
    if (solarTermAt(serial).day < firstDay) {
        ++serial;
    }
    for (; serial < solarTermSerialCount; ++serial) {
        const SolarTerm term = solarTermAt(serial);
        if (term.day > lastDay) {
            break;
        }
        visit(term);
    }
}

// Known days of 2024, and the ends of the table.
static_assert(solarTermAt(0) == SolarTerm{17, daysFromCivil(1799, 12, 7)});
static_assert(solarTermAt(solarTermSerialOnOrBefore(daysFromCivil(2024, 2, 4))) ==
              SolarTerm{21, daysFromCivil(2024, 2, 4)}); // Lap Xuan
static_assert(solarTermAt(solarTermSerialOnOrBefore(daysFromCivil(2024, 12, 21))) ==
              SolarTerm{18, daysFromCivil(2024, 12, 21)}); // Dong Chi
static_assert(solarTermAt(solarTermSerialOnOrBefore(daysFromCivil(2024, 2, 3))).term == 20);
static_assert(solarTermSerialOnOrBefore(daysFromCivil(1800, 1, 1)) == 1); // Dong Chi of 1799
static_assert(solarTermAt(solarTermSerialCount - 1) == SolarTerm{21, daysFromCivil(2200, 2, 4)});

} // namespace lich
