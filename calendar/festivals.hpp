// The festivals and public holidays that Vietnamese wall calendars mark:
// the solar ones by their date, the lunar ones by the lunar date, which the
// lunar calendar shown places (lunar_calendar.hpp: today's rule, or the
// calendar then in use). Everything here is pure and constexpr.
#pragma once

#include "calendar.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "marked_text.hpp"

namespace lich {

// The day of Giao Thua, the last day of lunar month 12, is the 29th or the
// 30th as the month falls.
inline constexpr int lastDayOfMonth = 0;

struct Festival {
    bool lunar;       // a lunar date (never in a leap month) or a solar one
    int day;          // [1, 30]; lastDayOfMonth for the last day of the lunar month
    int month;        // [1, 12]
    const char* name; // as the code writes it, translated where it is printed
};

// The solar ones by date, then the lunar ones by date, Giao Thua last; on a
// day that has one of each, the solar one comes first.
inline constexpr Festival festivals[] = {
    {false, 1, 1, N_("Tet Duong Lich")},
    {false, 8, 3, N_("Quoc Te Phu Nu")},
    {false, 30, 4, N_("Ngay Giai Phong Mien Nam")},
    {false, 1, 5, N_("Quoc Te Lao Dong")},
    {false, 1, 6, N_("Quoc Te Thieu Nhi")},
    {false, 2, 9, N_("Quoc Khanh")},
    {false, 20, 10, N_("Ngay Phu Nu Viet Nam")},
    {false, 20, 11, N_("Ngay Nha Giao Viet Nam")},
    {false, 25, 12, N_("Le Giang Sinh")},
    {true, 1, 1, N_("Tet Nguyen Dan")},
    {true, 15, 1, N_("Tet Nguyen Tieu")},
    {true, 3, 3, N_("Tet Han Thuc")},
    {true, 10, 3, N_("Gio To Hung Vuong")},
    {true, 15, 4, N_("Le Phat Dan")},
    {true, 5, 5, N_("Tet Doan Ngo")},
    {true, 15, 7, N_("Le Vu Lan")},
    {true, 15, 8, N_("Tet Trung Thu")},
    {true, 23, 12, N_("Ong Cong Ong Tao")},
    {true, lastDayOfMonth, 12, N_("Giao Thua")},
};

inline constexpr int festivalTableSize = static_cast<int>(sizeof festivals / sizeof festivals[0]);

// The index of the first lunar festival of the table: the solar ones come
// before it.
inline constexpr int firstLunarFestival = [] {
    int index = 0;
    while (!festivals[index].lunar) {
        ++index;
    }
    return index;
}();

namespace festival_walk {

// The solar festivals of [firstDay, lastDay] in date order: the dates of
// the table's solar part in turn, year after year.
struct SolarWalk {
    int lastDay;
    int year;
    int index; // into the solar part of the table
    int day;   // of festivals[index] in `year`, days from 1 January 1970

    constexpr SolarWalk(int firstDay, int last)
        : lastDay(last), year(civilFromDays(firstDay).year), index(0), day(place()) {
        while (day < firstDay) {
            next();
        }
    }

    constexpr int place() const { return daysFromCivil(year, festivals[index].month, festivals[index].day); }

    constexpr void next() {
        if (++index == firstLunarFestival) {
            index = 0;
            ++year;
        }
        day = place();
    }

    constexpr bool done() const { return day > lastDay; }
};

// The lunar festivals of [firstDay, lastDay] in date order: the lunar
// months in turn, leap months skipped, and in each the festivals of its
// number. The table's lunar part runs in date order, Giao Thua after the
// 23rd of month 12, so it is read once a month from its start.
struct LunarWalk {
    LunarCalendar calendar;
    int lastDay;
    LunarYear year;
    int monthIndex; // in [0, year.monthCount())
    int monthStart; // its first day
    int index;      // of the festival the walk stands on; festivalTableSize once it is past lastDay
    int day;        // of festivals[index]

    constexpr LunarWalk(const LunarCalendar& shown, int firstDay, int last)
        : calendar(shown), lastDay(last), year(shown.year(shown.monthOf(firstDay).year)), monthIndex(0),
          monthStart(year.firstDay), index(firstLunarFestival - 1), day(0) {
        while (monthStart + year.lengthAt(monthIndex) <= firstDay) {
            nextMonth();
        }
        seek(firstDay);
    }

    // The day of festivals[index] in the current month, whose number it has.
    constexpr int dayInMonth() const {
        const int date =
            festivals[index].day == lastDayOfMonth ? year.lengthAt(monthIndex) : festivals[index].day;
        return monthStart + date - 1;
    }

    constexpr void nextMonth() {
        monthStart += year.lengthAt(monthIndex);
        if (++monthIndex == year.monthCount()) {
            year = calendar.year(year.year + 1);
            monthIndex = 0;
        }
    }

    // Moves to the next festival after festivals[index], in the current
    // month or a later one, that falls on or after `firstDay`. No month that
    // begins after lastDay is looked at, so that the walk never leaves the
    // table.
    constexpr void seek(int firstDay) {
        for (;;) {
            const bool leap = year.isLeapAt(monthIndex);
            for (++index; index < festivalTableSize; ++index) {
                if (!leap && festivals[index].month == year.monthAt(monthIndex) && dayInMonth() >= firstDay) {
                    day = dayInMonth();
                    if (day > lastDay) {
                        index = festivalTableSize;
                    }
                    return;
                }
            }
            if (monthStart + year.lengthAt(monthIndex) > lastDay) {
                return;
            }
            nextMonth();
            index = firstLunarFestival - 1;
        }
    }

    constexpr void next() { seek(monthStart); }

    constexpr bool done() const { return index == festivalTableSize; }
};

} // namespace festival_walk

// Calls visit(int day, const Festival&) for every festival whose solar day
// lies in [firstDay, lastDay] (days from 1 January 1970, within the range of
// `calendar`: for today's rule from 1 January of firstSolarYear, to the
// last day of lastLunarYear), the lunar ones placed by `calendar`, in date
// order; on one day in table order, so solar before lunar. The two kinds are
// walked apart, each in date order, and merged.
template <class Visit>
constexpr void forEachFestival(const LunarCalendar& calendar, int firstDay, int lastDay, Visit&& visit) {
    festival_walk::SolarWalk solar(firstDay, lastDay);
    festival_walk::LunarWalk lunar(calendar, firstDay, lastDay);
    while (!solar.done() || !lunar.done()) {
        if (!solar.done() && (lunar.done() || solar.day <= lunar.day)) {
            visit(solar.day, festivals[solar.index]);
            solar.next();
        } else {
            visit(lunar.day, festivals[lunar.index]);
            lunar.next();
        }
    }
}

} // namespace lich
