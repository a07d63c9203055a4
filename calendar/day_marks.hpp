// The days a Vietnamese calendar marks within a span of days: the solar
// terms that begin in it and the festivals that fall in it, listed apart
// from any printing for the programs that show a day, a month or a year.
// The walks themselves are forEachSolarTerm (solar_terms.hpp) and
// forEachFestival (festivals.hpp), for a caller that needs no list.
// Everything here is pure and constexpr.
#pragma once

#include "days_off.hpp"
#include "festivals.hpp"
#include "solar_terms.hpp"

namespace lich {

// The longest span listed: a lunar year of 13 months has at most 385 days.
inline constexpr int maxMarkedDays = 385;

struct FestivalDay {
    int day; // from 1 January 1970
    const Festival* festival;
    DayOff off; // whether the law made it a day off that year
};

struct DayMarks {
    // The latest term on or before the span's first day: the one whose
    // period (tiet khi) holds that day.
    SolarTerm termInForce;
    // Terms are at least 14 days apart, so a span of maxMarkedDays has 28
    // at most; it has each festival twice at most.
    SolarTerm terms[28];
    int termCount;
    FestivalDay festivals[2 * festivalTableSize];
    int festivalCount;
};

// The terms and the festivals of [firstDay, lastDay], the lunar festivals
// placed by `calendar`, each festival with its day off, each in date order (on one day the festivals in
// table order), for a span of at most maxMarkedDays within the range of
// `calendar` (for today's rule, from 1 January of firstSolarYear to the last
// day of lastLunarYear).
constexpr DayMarks dayMarks(const LunarCalendar& calendar, int firstDay, int lastDay) {
    DayMarks marks{};
    marks.termInForce = solarTermAt(solarTermSerialOnOrBefore(firstDay));
    forEachSolarTerm(firstDay, lastDay,
                     [&marks](const SolarTerm& term) { marks.terms[marks.termCount++] = term; });
    forEachFestival(calendar, firstDay, lastDay, [&marks, &calendar](int day, const Festival& festival) {
        marks.festivals[marks.festivalCount++] = {day, &festival, dayOffOf(calendar, festival, day)};
    });
    return marks;
}

// Tet of 2024 and the month around it.
static_assert(dayMarks(todaysRule, daysFromCivil(2024, 2, 10), daysFromCivil(2024, 2, 10)).termInForce ==
              SolarTerm{21, daysFromCivil(2024, 2, 4)});
static_assert(dayMarks(todaysRule, daysFromCivil(2024, 2, 1), daysFromCivil(2024, 2, 29)).termCount == 2);
static_assert(dayMarks(todaysRule, daysFromCivil(2024, 2, 1), daysFromCivil(2024, 2, 29)).festivalCount == 8);
static_assert(dayMarks(todaysRule, daysFromCivil(2024, 2, 1), daysFromCivil(2024, 2, 29)).festivals[2].day ==
              daysFromCivil(2024, 2, 9)); // Giao Thua, the 30th of month 12, after 2/2 and 3/2
static_assert(dayMarks(todaysRule, daysFromCivil(2024, 2, 1), daysFromCivil(2024, 2, 29)).festivals[2].off ==
              DayOff::whole);
// Tet At Ty of 1965 in the North then: Giao Thua on 1 February, Tet on the
// 2nd.
static_assert(dayMarks(LunarCalendar{Reckoning::north}, daysFromCivil(1965, 2, 1), daysFromCivil(1965, 2, 2))
                  .festivals[1]
                  .day == daysFromCivil(1965, 2, 2));

} // namespace lich
