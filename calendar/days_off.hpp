// The festivals that were days off by law, in the years the law made them
// so: the labour law of the Democratic Republic of Vietnam from Decree
// 22/SL of 1946, then of the Socialist Republic, by the solar date of the
// day, from the day each text came into force. 1946 to 1975 are the
// North's days off; the South's before 30 April 1975 are not given, no
// primary text of them being known.
//
// Left out on purpose: the fifth day of Tet (since 2014 the employer's
// choice, since 2021 a yearly decision), the second day of Quoc Khanh since
// 2021 (1 or 3 September, decided each year), days off moved from a
// weekend and working days swapped, which hang on each employer's weekly
// rest day and on yearly decisions, and 24 November, until the law makes it
// a day off. Everything here is pure and constexpr.
#pragma once

#include <cstdint>

#include "calendar.hpp"
#include "festivals.hpp"
#include "lunar_calendar.hpp"

namespace lich {

enum class DayOff : std::uint8_t {
    none,
    afternoon, // a half day: the afternoon off
    whole,
};

namespace days_off {

// The index in `festivals` of the one on that date.
constexpr int festivalOn(bool lunar, int day, int month) {
    for (int at = 0; at < festivalTableSize; ++at) {
        if (festivals[at].lunar == lunar && festivals[at].day == day && festivals[at].month == month) {
            return at;
        }
    }
    return -1;
}

constexpr int solar(int day, int month) {
    return festivalOn(false, day, month);
}
constexpr int lunar(int day, int month) {
    return festivalOn(true, day, month);
}

struct Period {
    int festival; // its index in `festivals`
    DayOff off;
    int firstDay; // the day the text came into force, from 1 January 1970
    int lastDay;  // the last day before the next text, or the end of the range
};

inline constexpr int inForce = daysFromCivil(9999, 12, 31);

constexpr int on(int year, int month, int day) {
    return daysFromCivil(year, month, day);
}

// Sac lenh 22/SL (1946): 1/1, Tet (three days, of which the first is kept
// from then on), 1/5 and 2/9; Sac lenh 141-B (1946): 19/8; Thong tu
// 71-TTG-4A (1951): 25/12 for 19/8; Nghi dinh 028-TTg (1959) art. 2: mung 2
// Tet, and the afternoon of Giao Thua; Nghi dinh 13-CP (1977) art. 1:
// Giao Thua whole, 3/9, the afternoon of 30/4, 25/12 no longer; Bo luat Lao
// dong 1994 art. 73: 30/4 whole, mung 3 Tet, 3/9 no longer; Luat
// 84/2007/QH11: Gio To Hung Vuong.
inline constexpr Period periods[] = {
    {solar(1, 1), DayOff::whole, on(1946, 3, 5), inForce},
    {solar(30, 4), DayOff::afternoon, on(1977, 1, 22), on(1994, 12, 31)},
    {solar(30, 4), DayOff::whole, on(1995, 1, 1), inForce},
    {solar(1, 5), DayOff::whole, on(1946, 3, 5), inForce},
    {solar(19, 8), DayOff::whole, on(1946, 7, 26), on(1951, 2, 16)},
    {solar(2, 9), DayOff::whole, on(1946, 3, 5), inForce},
    {solar(3, 9), DayOff::whole, on(1977, 1, 22), on(1994, 12, 31)},
    {solar(25, 12), DayOff::whole, on(1951, 2, 17), on(1977, 1, 21)},
    {lunar(1, 1), DayOff::whole, on(1946, 3, 5), inForce},
    {lunar(2, 1), DayOff::whole, on(1959, 2, 12), inForce},
    {lunar(3, 1), DayOff::whole, on(1995, 1, 1), inForce},
    {lunar(10, 3), DayOff::whole, on(2007, 4, 2), inForce},
    {lunar(lastDayOfMonth, 12), DayOff::afternoon, on(1959, 2, 12), on(1977, 1, 21)},
    {lunar(lastDayOfMonth, 12), DayOff::whole, on(1977, 1, 22), inForce},
};

// Every period names a festival of the table, and the periods of one
// festival do not overlap.
constexpr bool periodsAreValid() {
    for (const Period& period : periods) {
        if (period.festival < 0 || period.firstDay > period.lastDay) {
            return false;
        }
        for (const Period& other : periods) {
            if (&other != &period && other.festival == period.festival && other.firstDay <= period.lastDay &&
                period.firstDay <= other.lastDay) {
                return false;
            }
        }
    }
    return true;
}
static_assert(periodsAreValid());

// The South's days off before this day are not given.
inline constexpr int firstDayOfTheSouth = on(1975, 4, 30);

} // namespace days_off

// Whether `festival`, on the solar day `day` (from 1 January 1970) on which
// `calendar` places it, was a day off by law, and a whole day or an
// afternoon. With the South's calendar then in use, nothing before 30 April
// 1975.
constexpr DayOff dayOffOf(const LunarCalendar& calendar, const Festival& festival, int day) {
    if (calendar.reckoning() == Reckoning::south && day < days_off::firstDayOfTheSouth) {
        return DayOff::none;
    }
    const auto index = static_cast<int>(&festival - festivals);
    for (const days_off::Period& period : days_off::periods) {
        if (period.festival == index && day >= period.firstDay && day <= period.lastDay) {
            return period.off;
        }
    }
    return DayOff::none;
}

static_assert(dayOffOf(todaysRule, festivals[days_off::solar(1, 1)], daysFromCivil(1946, 1, 1)) ==
              DayOff::none);
static_assert(dayOffOf(todaysRule, festivals[days_off::solar(1, 1)], daysFromCivil(1947, 1, 1)) ==
              DayOff::whole);
static_assert(dayOffOf(todaysRule, festivals[days_off::solar(30, 4)], daysFromCivil(1994, 4, 30)) ==
              DayOff::afternoon);

} // namespace lich
