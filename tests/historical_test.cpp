// The lunar calendar then in use, as the programs decode it, against the
// dates that published sources give and against the months the generator
// lists (tests/lunar/historical.tsv); today's rule through the same view.
#include "lunar_calendar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lunar_listing.hpp"
#include "lunar_text.hpp"

namespace {

using namespace std::chrono;
using lich::LunarCalendar;
using lich::Reckoning;
using lichtest::ListedMonth;

int daysOf(sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

std::string textOf(int days) {
    return lichtest::dateText(sys_days{std::chrono::days{days}});
}

constexpr LunarCalendar today{Reckoning::today};
constexpr LunarCalendar north{Reckoning::north};
constexpr LunarCalendar south{Reckoning::south};

constexpr sys_days firstDay = 1813y / February / 1; // Tet Quy Dau
constexpr sys_days northLastDay = 1967y / December / 30;
constexpr sys_days southLastDay = 1975y / June / 12;

// The nine months that the calendars as issued began a day away from the
// day UTC+8 gives: five of the Qing calendar (Zhang Peiyu's tables, as Yuk-Tung
// Liu lists them), three of the Republic of China, which computed for the
// meridian of Beijing until 1928, and the Vietnamese court's Tet of 1925.
struct Exception {
    sys_days computed; // the first day at UTC+8
    sys_days issued;   // the first day as issued
};
constexpr Exception exceptions[] = {
    {1831y / April / 13, 1831y / April / 12},       {1842y / January / 12, 1842y / January / 11},
    {1863y / January / 20, 1863y / January / 19},   {1880y / November / 2, 1880y / November / 3},
    {1896y / February / 14, 1896y / February / 13}, {1914y / November / 18, 1914y / November / 17},
    {1916y / February / 4, 1916y / February / 3},   {1920y / November / 11, 1920y / November / 10},
    {1925y / January / 24, 1925y / January / 25},
};

// The months of a calendar, lunar years [first, last], in order.
std::vector<ListedMonth> monthsOf(const LunarCalendar& calendar, int first, int last) {
    std::vector<ListedMonth> months;
    for (int year = first; year <= last; ++year) {
        const lich::LunarYear lunar = calendar.year(year);
        int start = lunar.firstDay;
        for (int index = 0; index < lunar.monthCount(); ++index) {
            months.push_back({sys_days{days{start}}, year, lunar.monthAt(index), lunar.isLeapAt(index),
                              lunar.lengthAt(index)});
            start += lunar.lengthAt(index);
        }
    }
    return months;
}

// The months as a plain computation at UTC+8 has them: each exception's
// month moved back to the day UTC+8 gives, the month before it with it.
std::vector<ListedMonth> withoutExceptions(std::vector<ListedMonth> months) {
    for (const Exception& exception : exceptions) {
        for (std::size_t at = 1; at < months.size(); ++at) {
            if (months[at].firstDay == exception.issued) {
                const int shift = static_cast<int>((exception.computed - exception.issued).count());
                months[at].firstDay = exception.computed;
                months[at].length -= shift;
                months[at - 1].length += shift;
            }
        }
    }
    return months;
}

std::optional<ListedMonth> monthNumbered(const std::vector<ListedMonth>& months, int year, int month,
                                         bool leap) {
    for (const ListedMonth& listed : months) {
        if (listed.year == year && listed.month == month && listed.leap == leap) {
            return listed;
        }
    }
    return std::nullopt;
}

int leapMonthOf(const std::vector<ListedMonth>& months, int year) {
    for (const ListedMonth& listed : months) {
        if (listed.year == year && listed.leap) {
            return listed.month;
        }
    }
    return 0;
}

// Every published fact about the three calendars that the months break.
std::vector<std::string> factFaults(const std::vector<ListedMonth>& northMonths,
                                    const std::vector<ListedMonth>& southMonths,
                                    const std::vector<ListedMonth>& todayMonths) {
    const std::pair<const char*, const std::vector<ListedMonth>*> calendars[] = {
        {"North", &northMonths}, {"South", &southMonths}, {"today's rule", &todayMonths}};
    // Tet of a lunar year in the North, the South and by today's rule.
    const struct {
        int year;
        sys_days tet[3];
    } tets[] = {
        // Tet Canh Dan, the same in all three, though Vu Thuy of 18/2/1890
        // lies a minute from midnight at UTC+8.
        {1890, {1890y / January / 21, 1890y / January / 21, 1890y / January / 21}},
        // A plain UTC+8 moves these two a day later, the Qing and the
        // Republican calendars' exceptions keep them.
        {1896, {1896y / February / 13, 1896y / February / 13, 1896y / February / 13}},
        {1916, {1916y / February / 3, 1916y / February / 3, 1916y / February / 3}},
        // The Vietnamese court's own Tet At Suu, a day after China's.
        {1925, {1925y / January / 25, 1925y / January / 25, 1925y / January / 24}},
        {1965, {1965y / February / 2, 1965y / February / 2, 1965y / February / 1}},
        {1968, {1968y / January / 29, 1968y / January / 30, 1968y / January / 29}},
        {1969, {1969y / February / 16, 1969y / February / 17, 1969y / February / 16}},
        // Today's rule, a month before China's Tet of that year.
        {1985, {1985y / January / 21, 1985y / January / 21, 1985y / January / 21}},
    };
    std::vector<std::string> faults;
    for (const auto& tet : tets) {
        for (int at = 0; at < 3; ++at) {
            const std::optional<ListedMonth> first = monthNumbered(*calendars[at].second, tet.year, 1, false);
            if (!first || first->firstDay != tet.tet[at]) {
                faults.push_back("Tet " + std::to_string(tet.year) + " of " + calendars[at].first +
                                 " is not " + lichtest::dateText(tet.tet[at]));
            }
        }
    }
    for (const auto& [name, months] : calendars) {
        if (leapMonthOf(*months, 1890) != 2) {
            faults.push_back(std::string("1890 of ") + name + " has no leap 2nd month");
        }
    }
    const std::optional<ListedMonth> twelve = monthNumbered(northMonths, 1924, 12, false);
    const std::optional<ListedMonth> one = monthNumbered(northMonths, 1925, 1, false);
    if (!twelve || !one || twelve->length != 30 || one->length != 29) {
        faults.emplace_back("month 12 of Giap Ti has not 30 days, or month 1 of At Suu not 29");
    }
    return faults;
}

TEST(HistoricalCalendar, PublishedFactsHold) {
    EXPECT_EQ(
        factFaults(monthsOf(north, 1813, 1990), monthsOf(south, 1813, 1990), monthsOf(today, 1813, 1990)),
        std::vector<std::string>{});
    // The answers of the samples: the day lich gives as Tet At Ty was the
    // last day of Giap Thin in 1965, and the North's Tet Mau Than the
    // South's last day of Dinh Mui.
    EXPECT_EQ(north.dateOf(daysOf(1965y / February / 1)), (lich::LunarDate{1964, 12, false, 30}));
    EXPECT_EQ(today.dateOf(daysOf(1965y / February / 1)), (lich::LunarDate{1965, 1, false, 1}));
    EXPECT_EQ(south.dateOf(daysOf(1968y / January / 29)), (lich::LunarDate{1967, 12, false, 30}));
    EXPECT_EQ(north.dateOf(daysOf(1968y / January / 29)), (lich::LunarDate{1968, 1, false, 1}));
}

TEST(HistoricalCalendar, PublishedFactsCatchAPlainUtc8) {
    const std::vector<std::string> faults =
        factFaults(withoutExceptions(monthsOf(north, 1813, 1990)),
                   withoutExceptions(monthsOf(south, 1813, 1990)), monthsOf(today, 1813, 1990));
    const std::vector<std::string> expected = {
        "Tet 1896 of North is not 13/2/1896",
        "Tet 1896 of South is not 13/2/1896",
        "Tet 1916 of North is not 3/2/1916",
        "Tet 1916 of South is not 3/2/1916",
        "Tet 1925 of North is not 25/1/1925",
        "Tet 1925 of South is not 25/1/1925",
        "month 12 of Giap Ti has not 30 days, or month 1 of At Suu not 29",
    };
    EXPECT_EQ(faults, expected);
}

TEST(HistoricalCalendar, NineMonthsBeginOnTheDayIssued) {
    for (const LunarCalendar& calendar : {north, south}) {
        for (const Exception& exception : exceptions) {
            EXPECT_EQ(calendar.dateOf(daysOf(exception.issued)).day, 1)
                << lichtest::dateText(exception.issued);
            const lich::LunarDate computed = calendar.dateOf(daysOf(exception.computed));
            EXPECT_EQ(computed.day, exception.computed > exception.issued ? 2 : 30)
                << lichtest::dateText(exception.computed);
        }
    }
}

std::string where(const ListedMonth& month) {
    return std::to_string(month.month) + (month.leap ? "N/" : "/") + std::to_string(month.year);
}

// The first way in which the calendar disagrees with a listed month, or "".
std::string monthFault(const LunarCalendar& calendar, const ListedMonth& listed) {
    const int first = daysOf(listed.firstDay);
    const std::optional<lich::LunarMonth> month = calendar.findMonth(listed.year, listed.month, listed.leap);
    if (!month || month->firstDay != first || month->length != listed.length) {
        return "findMonth gives another month";
    }
    for (int day = 1; day <= listed.length; ++day) {
        const lich::LunarDate date{listed.year, listed.month, listed.leap, day};
        if (calendar.dateOf(first + day - 1) != date) {
            return "dateOf misplaces day " + std::to_string(day);
        }
        if (calendar.daysOf(date) != std::optional<int>{first + day - 1}) {
            return "daysOf misplaces day " + std::to_string(day);
        }
    }
    return {};
}

// The first way in which the listing is not one month after the other from
// Tet 1813, the whole country's months and then the South's alone, up to
// the South's last day and with the North's ending on its last day; or "".
std::string listingFault(const std::vector<lichtest::HistoricalMonth>& months) {
    if (months.empty() || months.front().month.firstDay != firstDay) {
        return "the listing does not begin on Tet 1813";
    }
    sys_days northEnd = firstDay;
    for (std::size_t at = 1; at < months.size(); ++at) {
        const ListedMonth& before = months[at - 1].month;
        if (months[at].month.firstDay != before.firstDay + days{before.length}) {
            return "a gap before " + where(months[at].month);
        }
        if (months[at - 1].southOnly && !months[at].southOnly) {
            return "a month of the whole country after the South's " + where(before);
        }
        if (!months[at].southOnly) {
            northEnd = months[at].month.firstDay + days{months[at].month.length};
        }
    }
    const ListedMonth& last = months.back().month;
    if (southLastDay < last.firstDay || last.firstDay + days{last.length} <= southLastDay) {
        return "the last month does not hold the South's last day";
    }
    return northEnd == northLastDay + days{1} ? "" : "the North's months do not end on its last day";
}

TEST(HistoricalCalendar, GivesEveryMonthTheGeneratorListed) {
    const std::vector<lichtest::HistoricalMonth>& months = lichtest::historicalMonths();
    ASSERT_GT(months.size(), 1900U);
    ASSERT_EQ(listingFault(months), "");
    for (const lichtest::HistoricalMonth& listed : months) {
        if (!listed.southOnly) {
            EXPECT_EQ(monthFault(north, listed.month), "") << where(listed.month);
        }
        EXPECT_EQ(monthFault(south, listed.month), "") << where(listed.month);
    }
}

// Today's rule from the day after each region's last day on, to the end of
// the range; and through the view, today's rule is lunar.hpp's.
TEST(HistoricalCalendar, TodaysRuleAfterTheLastDayOfEach) {
    const int lastDay = LunarCalendar::lastDay();
    for (int day = daysOf(northLastDay) + 1; day <= lastDay; ++day) {
        ASSERT_EQ(north.dateOf(day), today.dateOf(day)) << textOf(day);
    }
    for (int day = daysOf(southLastDay) + 1; day <= lastDay; ++day) {
        ASSERT_EQ(south.dateOf(day), today.dateOf(day)) << textOf(day);
    }
    for (int day = today.firstDay(); day <= lastDay; ++day) {
        ASSERT_EQ(today.dateOf(day), lich::lunarFromDays(day)) << textOf(day);
    }
}

TEST(HistoricalCalendar, AnswersFromTet1813) {
    EXPECT_EQ(today.firstDay(), daysOf(1800y / January / 1));
    EXPECT_EQ(today.firstYear(), 1800);
    EXPECT_EQ(north.firstYear(), 1813);
    EXPECT_EQ(south.firstDay(), daysOf(firstDay));
    EXPECT_EQ(south.firstYear(), 1813);
    // Nothing differs where the calendar then in use does not answer.
    EXPECT_FALSE(lich::differWithin(north, today, daysOf(firstDay) - 1, daysOf(firstDay) - 1));
    EXPECT_EQ(lich::comparedCalendar(Reckoning::today, today.firstDay(), daysOf(firstDay) - 1), std::nullopt);
}

TEST(HistoricalCalendar, ComparesWithTheNorthThenTheSouth) {
    const struct {
        sys_days first;
        sys_days last;
        std::optional<Reckoning> compared;
    } cases[] = {
        {1965y / February / 1, 1965y / February / 1, Reckoning::north},
        {1965y / February / 1, 1965y / February / 28, Reckoning::north},
        // Both begin month 12 of Dinh Mui on 31/12/1967; the North's then
        // ends it a day before the South's.
        {1967y / December / 31, 1968y / January / 28, std::nullopt},
        {1968y / January / 29, 1968y / January / 29, Reckoning::south},
        {1968y / January / 1, 1968y / January / 31, Reckoning::south},
        {1969y / February / 16, 1969y / February / 16, Reckoning::south},
        {1975y / June / 13, 2199y / December / 31, std::nullopt},
        {1985y / January / 1, 1985y / December / 31, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lich::comparedCalendar(Reckoning::today, daysOf(c.first), daysOf(c.last)), c.compared)
            << lichtest::dateText(c.first) << "-" << lichtest::dateText(c.last);
    }
}

TEST(HistoricalCalendar, FindsTheRunsOfDaysThatDiffer) {
    using Runs = std::vector<std::pair<sys_days, sys_days>>;
    const struct {
        const LunarCalendar* calendar;
        sys_days first;
        sys_days last;
        Runs runs;
    } cases[] = {
        // February 1965, and the lunar year 1964 by today's rule.
        {&north,
         1965y / February / 1,
         1965y / February / 28,
         {{1965y / February / 1, 1965y / February / 28}}},
        {&north, 1964y / February / 13, 1965y / January / 31, {{1964y / October / 5, 1964y / November / 3}}},
        // January 1968 in the South.
        {&south, 1968y / January / 1, 1968y / January / 31, {{1968y / January / 29, 1968y / January / 31}}},
        {&north, 1968y / January / 1, 1968y / January / 31, {}},
        // The lunar year 1957 by today's rule: two months apart.
        {&north,
         1957y / January / 31,
         1958y / February / 17,
         {{1957y / March / 1, 1957y / March / 30}, {1957y / November / 21, 1957y / December / 20}}},
        // Runs that reach the ends of the span are cut there.
        {&north, 1964y / October / 10, 1964y / October / 20, {{1964y / October / 10, 1964y / October / 20}}},
    };
    for (const auto& c : cases) {
        Runs runs;
        lich::forEachDifferingRun(*c.calendar, today, daysOf(c.first), daysOf(c.last), [&](int from, int to) {
            runs.emplace_back(sys_days{days{from}}, sys_days{days{to}});
        });
        EXPECT_EQ(runs, c.runs) << lichtest::dateText(c.first) << "-" << lichtest::dateText(c.last);
    }
}

// The calendar that the programs' extra line names, on every day of the
// range, against the generator's listings: with today's rule, the North's
// where it gives the day another date, else the South's; with the calendar
// then in use, today's rule where it does.
TEST(HistoricalCalendar, EveryDayIsComparedWhereTheListingsDiffer) {
    using lichtest::Listing;
    const auto dateIn = [](Listing listing, sys_days day) {
        const ListedMonth& month = lichtest::monthHoldingIn(lichtest::calendarMonths(listing), day);
        return std::make_tuple(month.year, month.month, month.leap, (day - month.firstDay).count());
    };
    for (int day = today.firstDay(); day <= LunarCalendar::lastDay(); ++day) {
        const sys_days date{days{day}};
        const auto byToday = dateIn(Listing::today, date);
        const bool northDiffers = dateIn(Listing::north, date) != byToday;
        const bool southDiffers = dateIn(Listing::south, date) != byToday;
        const std::optional<Reckoning> expected = northDiffers   ? std::optional{Reckoning::north}
                                                  : southDiffers ? std::optional{Reckoning::south}
                                                                 : std::nullopt;
        ASSERT_EQ(lich::comparedCalendar(Reckoning::today, day, day), expected) << textOf(day);
        ASSERT_EQ(lich::comparedCalendar(Reckoning::north, day, day),
                  northDiffers ? std::optional{Reckoning::today} : std::nullopt)
            << textOf(day);
        ASSERT_EQ(lich::comparedCalendar(Reckoning::south, day, day),
                  southDiffers ? std::optional{Reckoning::today} : std::nullopt)
            << textOf(day);
    }
}

} // namespace
