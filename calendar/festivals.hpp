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

// The last year of a festival that is still kept: it is printed to the end
// of the range, the last lunar year's days of January 2200 included.
inline constexpr int stillKept = 9999;

struct Festival {
    bool lunar;       // a lunar date (never in a leap month) or a solar one
    int day;          // [1, 30]; lastDayOfMonth for the last day of the lunar month
    int month;        // [1, 12]
    const char* name; // as the code writes it, translated where it is printed
    // A solar festival is printed in the solar years [firstYear, lastYear]:
    // a day of remembrance from the year of the event it remembers, or from
    // the year it was instituted; a lunar one in every year.
    int firstYear = firstSolarYear;
    int lastYear = stillKept;
    // What tells the festival from the others of its year in an iCalendar
    // UID, in ASCII: its name, unless another festival has the same name or
    // the name is longer than a UID has room for.
    const char* key = nullptr;
};

// The solar ones by date, then the lunar ones by date, Giao Thua last; on a
// day that has one of each, the solar one comes first. The names of the
// festivals that calendars made before 2027 had stay as they were: the UIDs
// of lunarevents are made of them.
inline constexpr Festival festivals[] = {
    {false, 1, 1, N_("Tet Duong Lich")},
    {false, 3, 2, N_("Ngay Thanh Lap Dang Cong San Viet Nam"), 1961},
    {false, 8, 3, N_("Quoc Te Phu Nu"), 1914},
    {false, 30, 4, N_("Ngay Giai Phong Mien Nam"), 1975},
    {false, 1, 5, N_("Quoc Te Lao Dong"), 1890},
    {false, 7, 5, N_("Ngay Chien Thang Dien Bien Phu"), 1954},
    {false, 19, 5, N_("Ngay Sinh Chu Tich Ho Chi Minh"), 1890},
    {false, 1, 6, N_("Quoc Te Thieu Nhi"), 1950},
    {false, 27, 7, N_("Ngay Thuong Binh - Liet Si"), 1947},
    {false, 19, 8, N_("Ngay Cach Mang Thang Tam"), 1945},
    {false, 2, 9, N_("Quoc Khanh"), 1945},
    // The second day of Quoc Khanh, a day off of its own from 1977 to 1994.
    {false, 3, 9, N_("Quoc Khanh"), 1977, 1994, "Quoc Khanh Ngay Thu Hai"},
    {false, 10, 10, N_("Ngay Giai Phong Thu Do"), 1954},
    {false, 20, 10, N_("Ngay Phu Nu Viet Nam"), 1930},
    {false, 20, 11, N_("Ngay Nha Giao Viet Nam"), 1982},
    {false, 24, 11, N_("Ngay Van Hoa Viet Nam"), 2026},
    {false, 22, 12, N_("Ngay Thanh Lap Quan Doi Nhan Dan Viet Nam"), 1944, stillKept,
     "Thanh Lap Quan Doi Nhan Dan Viet Nam"},
    {false, 25, 12, N_("Le Giang Sinh")},
    {true, 1, 1, N_("Tet Nguyen Dan")},
    {true, 2, 1, N_("Mung 2 Tet")},
    {true, 3, 1, N_("Mung 3 Tet")},
    {true, 10, 1, N_("Via Than Tai")},
    {true, 15, 1, N_("Tet Nguyen Tieu")},
    {true, 3, 3, N_("Tet Han Thuc")},
    {true, 10, 3, N_("Gio To Hung Vuong")},
    {true, 15, 4, N_("Le Phat Dan")},
    {true, 5, 5, N_("Tet Doan Ngo")},
    {true, 7, 7, N_("That Tich")},
    {true, 15, 7, N_("Le Vu Lan")},
    {true, 15, 8, N_("Tet Trung Thu")},
    {true, 9, 9, N_("Tet Trung Cuu")},
    {true, 15, 10, N_("Tet Ha Nguyen")},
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

// Whether `festival` is marked in the solar year `solarYear`, any int.
constexpr bool isPrintedIn(const Festival& festival, int solarYear) {
    return solarYear >= festival.firstYear && solarYear <= festival.lastYear;
}

// The ASCII words of the festival's UID.
constexpr const char* keyOf(const Festival& festival) {
    return festival.key != nullptr ? festival.key : festival.name;
}

namespace festival_checks {

constexpr bool sameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr int length(const char* text) {
    int count = 0;
    while (text[count] != '\0') {
        ++count;
    }
    return count;
}

// Every lunar festival in every year, and the first solar one too, so
// that the solar walk finds one in every year; the solar part in date
// order, and the lunar part in order of month and day, Giao Thua last in
// its month; each key its own and of 40 characters at most, as the UIDs
// need.
constexpr bool tableIsValid() {
    if (festivals[0].firstYear != firstSolarYear || festivals[0].lastYear != stillKept) {
        return false;
    }
    for (int at = 0; at < festivalTableSize; ++at) {
        const Festival& f = festivals[at];
        if ((at < firstLunarFestival) == f.lunar || length(keyOf(f)) > 40 ||
            (f.lunar && (f.firstYear != firstSolarYear || f.lastYear != stillKept))) {
            return false;
        }
        if (at + 1 < festivalTableSize && festivals[at + 1].lunar == f.lunar) {
            const Festival& next = festivals[at + 1];
            const int day = f.day == lastDayOfMonth ? 31 : f.day;
            const int nextDay = next.day == lastDayOfMonth ? 31 : next.day;
            if (next.month * 32 + nextDay <= f.month * 32 + day) {
                return false;
            }
        }
        for (int other = 0; other < at; ++other) {
            if (sameText(keyOf(festivals[other]), keyOf(f))) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tableIsValid());

} // namespace festival_checks

namespace festival_walk {

// The solar festivals of [firstDay, lastDay] in date order: the dates of
// the table's solar part in turn, year after year, each in the years it is
// printed in.
struct SolarWalk {
    int lastDay;
    int year;
    int index; // into the solar part of the table
    int day;   // of festivals[index] in `year`, days from 1 January 1970

    constexpr SolarWalk(int firstDay, int last)
        : lastDay(last), year(civilFromDays(firstDay).year), index(-1), day(0) {
        do {
            next();
        } while (day < firstDay);
    }

    constexpr void next() {
        do {
            if (++index == firstLunarFestival) {
                index = 0;
                ++year;
            }
        } while (!isPrintedIn(festivals[index], year));
        day = daysFromCivil(year, festivals[index].month, festivals[index].day);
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
