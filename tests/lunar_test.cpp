// The lunar calendar as the programs decode it from their table, against
// known dates and against the months the generator lists from the sky.
#include "lunar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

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
        {2024y / February / 10, {2024, 1, false, 1}},
        {2025y / January / 29, {2025, 1, false, 1}},
        {2030y / February / 2, {2030, 1, false, 1}},
        {2034y / February / 19, {2034, 1, false, 1}},
        // Leap months, from their first day.
        {2020y / May / 23, {2020, 4, true, 1}},
        {2023y / March / 22, {2023, 2, true, 1}},
        {2025y / July / 25, {2025, 6, true, 1}},
        // The span from month 11 of 2032 has 12 months although the month
        // from 23 September 2033 has no principal term; the leap month is
        // the one after month 11 of 2033.
        {2033y / September / 23, {2033, 9, false, 1}},
        {2033y / December / 22, {2033, 11, true, 1}},
        {2000y / January / 1, {1999, 11, false, 25}},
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
    const auto name = [](lich::CycleName n) { return lichtest::cycleName(n.stem, n.branch); };
    const int tet2024 = daysOf(2024y / February / 10);
    EXPECT_EQ(name(lich::dayName(tet2024)), "Giap Thin");
    EXPECT_EQ(name(lich::monthName(2024, 1)), "Binh Dan");
    EXPECT_EQ(name(lich::yearName(2024)), "Giap Thin");
    EXPECT_EQ(name(lich::dayName(daysOf(2000y / January / 1))), "Mau Ngo");
    EXPECT_EQ(name(lich::yearName(1999)), "Ky Meo");
    EXPECT_EQ(name(lich::monthName(2020, 4)), "Tan Ty");
    EXPECT_EQ(name(lich::yearName(1984)), "Giap Ti"); // a cycle begins
    for (int year = lich::firstLunarYear; year <= lich::lastLunarYear; ++year) {
        EXPECT_EQ(lich::monthName(year, 1).branch, 2) << year; // month 1 is always a Dan month
        // Month 1 follows month 12 of the year before in the sixty-name cycle.
        EXPECT_EQ((lich::monthName(year - 1, 12).stem + 1) % 10, lich::monthName(year, 1).stem) << year;
    }
}

TEST(Lunar, TableGivesEveryMonthTheGeneratorListed) {
    const std::vector<ListedMonth>& months = lichtest::listedMonths();
    ASSERT_GT(months.size(), 4900U);
    EXPECT_LE(daysOf(months.front().firstDay), firstSolarDay);
    EXPECT_GT(daysOf(months.back().firstDay) + months.back().length, lastSolarDay);
    for (std::size_t at = 0; at < months.size(); ++at) {
        const ListedMonth& listed = months[at];
        const std::string where =
            std::to_string(listed.month) + (listed.leap ? "N/" : "/") + std::to_string(listed.year);
        if (at + 1 < months.size()) {
            ASSERT_EQ(months[at + 1].firstDay, listed.firstDay + days{listed.length}) << where;
        }
        if (listed.year >= lich::firstLunarYear) {
            const std::optional<lich::LunarMonth> month =
                lich::findLunarMonth(listed.year, listed.month, listed.leap);
            ASSERT_TRUE(month.has_value()) << where;
            EXPECT_EQ(month->firstDay, daysOf(listed.firstDay)) << where;
            EXPECT_EQ(month->length, listed.length) << where;
        }
        const int first = daysOf(listed.firstDay);
        for (int day = std::max(first, firstSolarDay); day < first + listed.length && day <= lastSolarDay;
             ++day) {
            ASSERT_EQ(lich::lunarFromDays(day),
                      (lich::LunarDate{listed.year, listed.month, listed.leap, day - first + 1}))
                << where << " day " << day - first + 1;
        }
    }
}

// Every solar day of the range, and what holds from one day to the next.
TEST(Lunar, EveryDayRoundTripsAndFollowsTheDayBefore) {
    lich::LunarDate before = lich::lunarFromDays(firstSolarDay - 1);
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        const lich::LunarDate date = lich::lunarFromDays(day);
        ASSERT_EQ(lich::daysFromLunar(date), std::optional<int>{day}) << lich::civilFromDays(day).year;
        const bool sameMonth =
            date.year == before.year && date.month == before.month && date.leap == before.leap;
        if (sameMonth) {
            ASSERT_EQ(date.day, before.day + 1) << day;
        } else {
            ASSERT_EQ(date.day, 1) << day;
            ASSERT_TRUE(before.day == 29 || before.day == 30) << day;
        }
        before = date;
    }
}

// From one month 11 to the next: 12 months, or 13 with exactly one leap
// month; no leap month elsewhere.
TEST(Lunar, SpansFromMonthElevenHoldTwelveOrThirteenMonths) {
    std::optional<int> monthsSinceEleven;
    int leapMonths = 0;
    for (int year = lich::firstLunarYear - 1; year <= lich::lastLunarYear; ++year) {
        const lich::LunarYear lunar = lich::lunarYear(year);
        for (int index = 0; index < lunar.monthCount(); ++index) {
            const std::string where = std::to_string(lunar.monthAt(index)) + "/" + std::to_string(year);
            if (lunar.monthAt(index) == 11 && !lunar.isLeapAt(index)) {
                if (monthsSinceEleven) {
                    ASSERT_TRUE(*monthsSinceEleven == 12 || *monthsSinceEleven == 13) << where;
                    ASSERT_EQ(leapMonths, *monthsSinceEleven - 12) << where;
                }
                monthsSinceEleven = 0;
                leapMonths = 0;
            }
            if (lunar.isLeapAt(index)) {
                ++leapMonths;
                ASSERT_TRUE(lich::findLunarMonth(year, lunar.monthAt(index), true).has_value()) << where;
            }
            if (monthsSinceEleven) {
                ++*monthsSinceEleven;
            }
        }
    }
}

TEST(Lunar, RefusesLunarDatesThatDoNotExist) {
    EXPECT_EQ(lich::daysFromLunar({2024, 1, false, 30}), std::nullopt); // Gieng of 2024 has 29 days
    EXPECT_EQ(lich::daysFromLunar({2024, 1, true, 1}), std::nullopt);   // 2024 has no leap month
    EXPECT_EQ(lich::daysFromLunar({2020, 5, true, 1}), std::nullopt);   // 2020's leap month is the 4th
    EXPECT_EQ(lich::daysFromLunar({2020, 4, false, 30}), std::optional<int>{daysOf(2020y / May / 22)});
    EXPECT_EQ(lich::daysFromLunar({2020, 4, true, 30}), std::nullopt); // the leap 4th has 29 days
    EXPECT_EQ(lich::daysFromLunar({2199, 12, false, 30}), std::optional<int>{daysOf(2200y / February / 14)});
}

} // namespace
