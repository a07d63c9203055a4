// The lunar calendar as the programs decode it from their table, against
// known dates and against the months the generator lists from the sky.
#include "lunar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lunar_listing.hpp"

namespace lich {

// How googletest shows a lunar date that fails: 4N/2020 is the leap 4th.
void PrintTo(const LunarDate& date, std::ostream* out) {
    *out << date.day << " " << date.month << (date.leap ? "N/" : "/") << date.year;
}

} // namespace lich

namespace {

using namespace std::chrono;
using lichtest::ListedMonth;

int daysOf(sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

constexpr int firstSolarDay = lich::daysFromCivil(lich::firstSolarYear, 1, 1);
constexpr int lastSolarDay = lich::daysFromCivil(lich::lastSolarYear, 12, 31);

TEST(Lunar, KnownDatesHold) {
    struct Case {
        sys_days solar;
        lich::LunarDate lunar;
    };
    const Case cases[] = {
        // Tet, Vietnam's at UTC+7; in 1985 and 2007 China's, at UTC+8, came later.
        {1968y / January / 29, {1968, 1, false, 1}},
        {1985y / January / 21, {1985, 1, false, 1}},
        {2007y / February / 17, {2007, 1, false, 1}},
        {2025y / January / 29, {2025, 1, false, 1}},
        {2030y / February / 2, {2030, 1, false, 1}},
        {2034y / February / 19, {2034, 1, false, 1}},
        // Leap months, from their first day.
        {2023y / March / 22, {2023, 2, true, 1}},
        {2025y / July / 25, {2025, 6, true, 1}},
        // The span from month 11 of 2032 has 12 months although the month
        // from 23 September 2033 has no principal term; the leap month is
        // the one after month 11 of 2033.
        {2033y / September / 23, {2033, 9, false, 1}},
        {2033y / December / 22, {2033, 11, true, 1}},
        {1800y / January / 1, {1799, 12, false, 7}},
        {2199y / December / 31, {2199, 11, false, 14}},
    };
    for (const Case& c : cases) {
        const int day = daysOf(c.solar);
        EXPECT_EQ(lich::lunarFromDays(day), c.lunar) << lichtest::dateText(c.solar);
        EXPECT_EQ(lich::daysFromLunar(c.lunar), std::optional<int>{day}) << lichtest::dateText(c.solar);
    }
}

TEST(Lunar, KnownCycleNamesHold) {
    const struct {
        lich::CycleName name;
        const char* expected;
    } cases[] = {
        {lich::dayName(daysOf(2024y / February / 10)), "Giap Thin"},
        {lich::monthName(2024, 1), "Binh Dan"},
        {lich::yearName(2024), "Giap Thin"},
        {lich::dayName(daysOf(2000y / January / 1)), "Mau Ngo"},
        {lich::yearName(1999), "Ky Meo"},
        {lich::monthName(2020, 4), "Tan Ty"},
        {lich::yearName(1984), "Giap Ti"}, // a cycle begins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lichtest::cycleName(c.name.stem, c.name.branch), c.expected);
    }
    // Month 1 is always a Dan month, and follows month 12 of the year
    // before in the sixty-name cycle.
    for (int year = lich::firstLunarYear; year <= lich::lastLunarYear; ++year) {
        const lich::CycleName first = lich::monthName(year, 1);
        EXPECT_TRUE(first.branch == 2 && (lich::monthName(year - 1, 12).stem + 1) % 10 == first.stem) << year;
    }
}

std::string where(const ListedMonth& month) {
    return std::to_string(month.month) + (month.leap ? "N/" : "/") + std::to_string(month.year);
}

// The first way in which the table disagrees with a listed month, or "".
std::string tableFault(const ListedMonth& listed) {
    const int first = daysOf(listed.firstDay);
    if (listed.year >= lich::firstLunarYear) {
        const std::optional<lich::LunarMonth> month =
            lich::findLunarMonth(listed.year, listed.month, listed.leap);
        if (!month || month->firstDay != first || month->length != listed.length) {
            return "findLunarMonth gives another month";
        }
    }
    for (int day = std::max(first, firstSolarDay); day < first + listed.length && day <= lastSolarDay;
         ++day) {
        if (lich::lunarFromDays(day) !=
            lich::LunarDate{listed.year, listed.month, listed.leap, day - first + 1}) {
            return "lunarFromDays misplaces day " + std::to_string(day - first + 1);
        }
    }
    return {};
}

TEST(Lunar, TableGivesEveryMonthTheGeneratorListed) {
    const std::vector<ListedMonth>& months = lichtest::listedMonths();
    // One after the other, from before 1 January 1800 to after 31 December 2199.
    ASSERT_GT(months.size(), 4900U);
    EXPECT_TRUE(daysOf(months.front().firstDay) <= firstSolarDay &&
                daysOf(months.back().firstDay) + months.back().length > lastSolarDay);
    for (std::size_t at = 1; at < months.size(); ++at) {
        ASSERT_EQ(months[at].firstDay, months[at - 1].firstDay + days{months[at - 1].length})
            << where(months[at]);
    }
    for (const ListedMonth& month : months) {
        EXPECT_EQ(tableFault(month), "") << where(month);
    }
}

// What must hold from the lunar date `before` of the day before `day` to
// the lunar date of `day`: the first fault, or "".
std::string dayFault(int day, const lich::LunarDate& before) {
    const lich::LunarDate date = lich::lunarFromDays(day);
    if (lich::daysFromLunar(date) != std::optional<int>{day}) {
        return "no round trip";
    }
    const bool sameMonth = date.year == before.year && date.month == before.month && date.leap == before.leap;
    if (sameMonth ? date.day != before.day + 1 : (date.day != 1 || before.day < 29 || before.day > 30)) {
        return "does not follow the day before";
    }
    return {};
}

// Every solar day of the range after the first (a known date), and a few
// days past it into February 2200, where the last lunar year ends.
TEST(Lunar, EveryDayRoundTripsAndFollowsTheDayBefore) {
    const int lastDay = *lich::daysFromLunar({lich::lastLunarYear, 12, false, 30});
    for (int day = firstSolarDay + 1; day <= lastDay; ++day) {
        ASSERT_EQ(dayFault(day, lich::lunarFromDays(day - 1)), "") << lichtest::dateText(sys_days{days{day}});
    }
}

struct Span {
    int firstYear; // the lunar year of its opening month 11
    int months;
    int leapMonths;
};

// The spans from one month 11 to the next, as the table has them.
std::vector<Span> spansFromMonthEleven() {
    std::vector<Span> spans;
    for (int year = lich::firstLunarYear - 1; year <= lich::lastLunarYear; ++year) {
        const lich::LunarYear lunar = lich::lunarYear(year);
        for (int index = 0; index < lunar.monthCount(); ++index) {
            if (lunar.monthAt(index) == 11 && !lunar.isLeapAt(index)) {
                spans.push_back({year, 0, 0});
            }
            if (!spans.empty()) {
                ++spans.back().months;
                spans.back().leapMonths += lunar.isLeapAt(index) ? 1 : 0;
            }
        }
    }
    spans.pop_back(); // still open at the end of the table
    return spans;
}

// 12 months, or 13 with exactly one leap month; no leap month elsewhere.
TEST(Lunar, SpansFromMonthElevenHoldTwelveOrThirteenMonths) {
    const std::vector<Span> spans = spansFromMonthEleven();
    ASSERT_EQ(spans.size(), 400U);
    for (const Span& span : spans) {
        EXPECT_TRUE((span.months == 12 && span.leapMonths == 0) ||
                    (span.months == 13 && span.leapMonths == 1))
            << "from month 11 of " << span.firstYear << ": " << span.months << " months, " << span.leapMonths
            << " leap";
    }
}

TEST(Lunar, RefusesLunarDatesThatDoNotExist) {
    const struct {
        lich::LunarDate date;
        std::optional<int> solar;
    } cases[] = {
        {{2024, 1, false, 30}, std::nullopt}, // Gieng of 2024 has 29 days
        {{2024, 1, true, 1}, std::nullopt},   // 2024 has no leap month
        {{2020, 5, true, 1}, std::nullopt},   // 2020's leap month is the 4th
        {{2020, 4, false, 30}, daysOf(2020y / May / 22)},
        {{2020, 4, true, 30}, std::nullopt}, // the leap 4th has 29 days
        {{2199, 12, false, 30}, daysOf(2200y / February / 14)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lich::daysFromLunar(c.date), c.solar) << testing::PrintToString(c.date);
    }
}

} // namespace
