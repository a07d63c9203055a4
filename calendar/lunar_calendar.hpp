// The lunar calendar the programs answer in: today's rule, or the calendar
// then in use, as Vietnam reckoned before today's rule, in the North or in
// the South. Everything here is pure and constexpr.
//
// Today's rule, at UTC+7, is Decision 121-CP of 8 August 1967, in force from
// 1 January 1968. Before it, from Tet Quy Dau (1 February 1813), the first
// year of the Nguyen court's Hiep ky calendar, the calendar in use kept the
// days of the Chinese calendar, computed at UTC+8, apart from nine months
// that the calendars as issued began on another day; the North until 30
// December 1967, the South until 12 June 1975, and before 1954 the whole
// country, whose calendar is the North's here. Before 1813 none is given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "lunar.hpp"
#include "tables/historical_table.hpp"

namespace lich {

enum class Reckoning {
    today, // today's rule, the table of lunar.hpp
    north, // the calendar then in use in the North, and before 1954 in the whole country
    south, // the calendar then in use in the South
};

// The first lunar year of the calendar then in use; its Tet, 1 February 1813,
// is the first day it answers for.
inline constexpr int firstHistoricalYear = historical_table::firstYear;

// One calendar, answering for the solar days [firstDay(), lastDay()] and the
// lunar years [firstYear(), lastLunarYear] as lunar.hpp does for today's rule.
//
// The calendar then in use is today's table with the words of the lunar
// years that differ from it replaced: historical_table::north and ::south
// each hold those words in order of year, each a word of
// lunar_table::years (bits 0 to 22, lunar.hpp) with the year's distance
// from firstHistoricalYear in bits 24 to 31.
class LunarCalendar {
public:
    constexpr explicit LunarCalendar(Reckoning reckoning) : reckoning_(reckoning) {
        if (reckoning_ != Reckoning::today) {
            const std::span<const std::uint32_t> words = replacedWords();
            const int first = firstHistoricalYear + static_cast<int>(words.front() >> yearShift);
            const int last = firstHistoricalYear + static_cast<int>(words.back() >> yearShift);
            firstReplacedDay_ = std::min(year(first).firstDay, lunarYear(first).firstDay);
            // The year after the last one replaced is today's rule's again,
            // and so is every year after it.
            lastReplacedDay_ = lunarYear(last + 1).firstDay - 1;
        }
    }

    constexpr Reckoning reckoning() const { return reckoning_; }

    constexpr int firstYear() const {
        return reckoning_ == Reckoning::today ? firstLunarYear : firstHistoricalYear;
    }

    // 1 January of firstSolarYear by today's rule (a day of lunar year
    // 1799), Tet of firstHistoricalYear for the calendar then in use.
    constexpr int firstDay() const {
        return reckoning_ == Reckoning::today ? daysFromCivil(firstSolarYear, 1, 1)
                                              : year(firstYear()).firstDay;
    }

    // The last day of lastLunarYear, in February of the year after
    // lastSolarYear.
    static constexpr int lastDay() {
        const LunarYear last = lunarYear(lastLunarYear);
        int days = last.firstDay;
        for (int index = 0; index < last.monthCount(); ++index) {
            days += last.lengthAt(index);
        }
        return days - 1;
    }

    // The lunar year `year`, in [firstYear() - 1, lastLunarYear]: the year
    // before the calendar then in use, 1812, is today's rule's.
    constexpr LunarYear year(int year) const {
        if (reckoning_ != Reckoning::today && year >= firstHistoricalYear) {
            const std::span<const std::uint32_t> words = replacedWords();
            const auto distance = static_cast<std::uint32_t>(year - firstHistoricalYear);
            const auto found = std::lower_bound(words.begin(), words.end(), distance << yearShift);
            if (found != words.end() && *found >> yearShift == distance) {
                return lunarYearOfWord(year, *found & wordMask);
            }
        }
        return lunarYear(year);
    }

    // The conversions of lunar.hpp, in this calendar and in its range.
    constexpr LunarMonth monthOf(int days) const { return lunarMonthOf(days, Years{this}); }
    constexpr LunarDate dateOf(int days) const { return lunarFromDays(days, Years{this}); }
    constexpr std::optional<LunarMonth> findMonth(int year, int month, bool leap) const {
        return findLunarMonth(year, month, leap, Years{this});
    }
    constexpr std::optional<int> daysOf(const LunarDate& date) const {
        return daysFromLunar(date, Years{this});
    }

    // The days of the years this calendar replaces, [firstReplacedDay(),
    // lastReplacedDay()], outside which it gives every day today's rule's
    // date: none for today's rule.
    constexpr int firstReplacedDay() const { return firstReplacedDay_; }
    constexpr int lastReplacedDay() const { return lastReplacedDay_; }

private:
    static constexpr int yearShift = 24;
    static constexpr std::uint32_t wordMask = (1U << 23) - 1;

    // The years of this calendar, as the conversions of lunar.hpp read them.
    struct Years {
        const LunarCalendar* calendar;
        constexpr LunarYear operator()(int year) const { return calendar->year(year); }
    };

    constexpr std::span<const std::uint32_t> replacedWords() const {
        return reckoning_ == Reckoning::north ? std::span<const std::uint32_t>{historical_table::north}
                                              : std::span<const std::uint32_t>{historical_table::south};
    }

    Reckoning reckoning_;
    // The solar days of the years replaced, from the first day of the first
    // one in either calendar to the last day of the last; none for today's
    // rule.
    int firstReplacedDay_ = 0;
    int lastReplacedDay_ = -1;
};

inline constexpr LunarCalendar todaysRule{Reckoning::today};

// Calls visit(from, to, differ) for each stretch of days [from, to], in
// order, into which the months of the two calendars cut [first, last],
// where both answer and one of them replaces today's rule's years: within
// one month of each, the two give another date on every day of the stretch
// (`differ`), or on none. A walk by months, not by days: a year is some
// twenty-five stretches.
template <class Visit>
constexpr void forEachStretch(const LunarCalendar& shown, const LunarCalendar& compared, int first, int last,
                              Visit&& visit) {
    int replacedFrom = LunarCalendar::lastDay() + 1;
    int replacedTo = -1 - LunarCalendar::lastDay();
    for (const LunarCalendar* calendar : {&shown, &compared}) {
        if (calendar->firstReplacedDay() <= calendar->lastReplacedDay()) {
            replacedFrom = std::min(replacedFrom, calendar->firstReplacedDay());
            replacedTo = std::max(replacedTo, calendar->lastReplacedDay());
        }
    }
    first = std::max({first, shown.firstDay(), compared.firstDay(), replacedFrom});
    last = std::min({last, LunarCalendar::lastDay(), replacedTo});
    for (int days = first; days <= last;) {
        const LunarMonth one = shown.monthOf(days);
        const LunarMonth other = compared.monthOf(days);
        const int to = std::min({one.firstDay + one.length - 1, other.firstDay + other.length - 1, last});
        // Months that begin on another day number every day of the
        // stretch otherwise.
        const bool differ = one.year != other.year || one.month != other.month || one.leap != other.leap ||
                            one.firstDay != other.firstDay;
        visit(days, to, differ);
        days = to + 1;
    }
}

// Calls visit(from, to) for every run of consecutive solar days [from, to]
// within [first, last] on which the two calendars differ, in order.
template <class Visit>
constexpr void forEachDifferingRun(const LunarCalendar& shown, const LunarCalendar& compared, int first,
                                   int last, Visit&& visit) {
    bool open = false;
    int runFrom = 0;
    int runTo = 0;
    forEachStretch(shown, compared, first, last, [&](int from, int to, bool differ) {
        if (differ && open && runTo + 1 == from) {
            runTo = to;
        } else if (differ) {
            if (open) {
                visit(runFrom, runTo);
            }
            open = true;
            runFrom = from;
            runTo = to;
        }
    });
    if (open) {
        visit(runFrom, runTo);
    }
}

// Whether the two calendars differ on one of the days [first, last].
constexpr bool differWithin(const LunarCalendar& shown, const LunarCalendar& compared, int first, int last) {
    bool differ = false;
    forEachStretch(shown, compared, first, last,
                   [&differ](int, int, bool stretch) { differ = differ || stretch; });
    return differ;
}

// The comparison of an answer with the other calendar, in one place: the
// lunar programs answer in today's rule or in the calendar then in use,
// and show the other's answer where it is not the same.
inline constexpr Reckoning calendarsThenInUse[] = {Reckoning::north, Reckoning::south};
inline constexpr Reckoning todaysRuleAlone[] = {Reckoning::today};

// The calendars that an answer in `shown` is set beside, in the order they
// are tried, the first that answers otherwise being the one shown: for
// today's rule, the calendar then in use of the North (the whole
// country's before 1954), then of the South; for either of those, today's
// rule.
constexpr std::span<const Reckoning> comparedCalendars(Reckoning shown) {
    return shown == Reckoning::today ? std::span<const Reckoning>{calendarsThenInUse}
                                     : std::span<const Reckoning>{todaysRuleAlone};
}

// The calendar that the solar days [first, last], answered in `shown`, are
// compared with: the first of comparedCalendars(shown) that differs from
// `shown` on one of them; nothing where none does.
constexpr std::optional<Reckoning> comparedCalendar(Reckoning shown, int first, int last) {
    for (const Reckoning compared : comparedCalendars(shown)) {
        if (differWithin(LunarCalendar{shown}, LunarCalendar{compared}, first, last)) {
            return compared;
        }
    }
    return std::nullopt;
}

static_assert(LunarCalendar{Reckoning::north}.firstDay() == daysFromCivil(1813, 2, 1));
static_assert(LunarCalendar{Reckoning::north}.year(1965).firstDay == daysFromCivil(1965, 2, 2));
static_assert(LunarCalendar{Reckoning::today}.year(1965).firstDay == daysFromCivil(1965, 2, 1));
static_assert(LunarCalendar{Reckoning::north}.year(1968).firstDay == daysFromCivil(1968, 1, 29));
static_assert(LunarCalendar{Reckoning::south}.year(1968).firstDay == daysFromCivil(1968, 1, 30));

} // namespace lich
