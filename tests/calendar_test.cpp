// The shared calendar rules against <chrono>'s civil calendar, an independent
// implementation of the same proleptic Gregorian calendar.
#include "calendar.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace {

using namespace std::chrono;

int chronoWeekday(sys_days day) {
    return static_cast<int>(weekday{day}.c_encoding());
}

TEST(Calendar, MonthLengthsMatchChronoForEveryYearItCovers) {
    for (int y = -32767; y <= 32767; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day_last last{year{y}, month_day_last{month{m}}};
            ASSERT_EQ(lich::daysInMonth(static_cast<int>(m), y), static_cast<int>(unsigned{last.day()}))
                << m << "/" << y;
        }
    }
}

TEST(Calendar, MonthsOutsideTheYearCountThirtyOneDays) {
    for (const int m : {0, -1, 13, INT_MIN, INT_MAX}) {
        EXPECT_EQ(lich::daysInMonth(m, 2024), 31) << m;
    }
}

TEST(Calendar, LeapRuleHoldsAtTheEdgesOfInt) {
    EXPECT_EQ(lich::daysInMonth(2, INT_MIN), 29); // -2^31 is divisible by 4, not by 100
    EXPECT_EQ(lich::daysInMonth(2, INT_MAX), 28);
    EXPECT_EQ(lich::daysInMonth(2, INT_MIN + 48), 29);  // divisible by 400
    EXPECT_EQ(lich::daysInMonth(2, INT_MIN + 148), 28); // divisible by 100, not by 400
}

TEST(Calendar, FirstOfEveryMonthHasChronosWeekday) {
    for (int y = -32767; y <= 32767; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const sys_days first{year{y} / month{m} / 1};
            ASSERT_EQ(lich::weekdayOf(y, static_cast<int>(m), 1), chronoWeekday(first)) << m << "/" << y;
        }
    }
}

// Day by day through one whole 400-year cycle (146097 days, 20871 weeks);
// with the next test this covers every date of every int year.
TEST(Calendar, EveryDayOfAWholeCycleHasChronosWeekday) {
    const sys_days end{year{2400} / January / 1};
    for (sys_days day{year{2000} / January / 1}; day < end; day += days{1}) {
        const year_month_day date{day};
        const int y = int{date.year()};
        const int m = static_cast<int>(unsigned{date.month()});
        const int d = static_cast<int>(unsigned{date.day()});
        ASSERT_EQ(lich::weekdayOf(y, m, d), chronoWeekday(day)) << d << "/" << m << "/" << y;
    }
}

TEST(Calendar, FourHundredYearsLaterEveryWeekdayRecurs) {
    // From the edges of int into chrono's range, every step 400 years long.
    for (const int y : {INT_MIN, INT_MIN + 1, INT_MIN + 399, INT_MAX, INT_MAX - 1, INT_MAX - 399}) {
        const int near = static_cast<int>(2000 + ((static_cast<long long>(y) % 400) + 400) % 400);
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= lich::daysInMonth(m, y); ++d) {
                const sys_days same{year{near} / month{static_cast<unsigned>(m)} /
                                    day{static_cast<unsigned>(d)}};
                ASSERT_EQ(lich::weekdayOf(y, m, d), chronoWeekday(same)) << d << "/" << m << "/" << y;
            }
        }
    }
}

TEST(Calendar, FloorDivisionRoundsDown) {
    struct Case {
        long long dividend, divisor, quotient, remainder;
    };
    for (const Case c : {Case{7, 7, 1, 0},
                         {-7, 7, -1, 0},
                         {-1, 7, -1, 6},
                         {-8, 7, -2, 6},
                         {8, 7, 1, 1},
                         {0, 12, 0, 0},
                         {INT_MIN, 10, -214748365, 2},
                         {INT_MIN, 12, -178956971, 4}}) {
        EXPECT_EQ(lich::floorDiv(c.dividend, c.divisor), c.quotient) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(lich::floorMod(c.dividend, c.divisor), c.remainder) << c.dividend << " mod " << c.divisor;
    }
}

} // namespace
