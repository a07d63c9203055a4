// The grids of monthcal, yearcal and lunarcal as data, in-process: which
// day each cell holds, for every first weekday and month length, against
// the rules they follow.
#include "month_grid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number of days in each row, as CPython's calendar tests count them.
std::vector<int> daysPerRow(const lich::MonthGrid& grid) {
    std::vector<int> days;
    for (int row = 0; row < grid.rowCount; ++row) {
        int count = 0;
        for (int cell = 0; cell < grid.rowLength[row]; ++cell) {
            count += grid.day[row][cell] != 0 ? 1 : 0;
        }
        days.push_back(count);
    }
    return days;
}

std::string where(int firstWeekday, int monthLength) {
    return "from weekday " + std::to_string(firstWeekday) + ", " + std::to_string(monthLength) + " days";
}

// The first fault of a row: a cell past its end that holds a day, a day
// outside the month or off its weekday's column, or a row that ends in a
// blank cell. Counts the days it holds into `seen`.
std::string rowFault(const lich::MonthGrid& grid, int row, int firstWeekday, int monthLength,
                     std::vector<int>& seen) {
    const int length = grid.rowLength[row];
    if (length < 0 || length > lich::daysPerWeek) {
        return "row " + std::to_string(row) + " is " + std::to_string(length) + " cells long";
    }
    if (length > 0 && grid.day[row][length - 1] == 0) {
        return "row " + std::to_string(row) + " ends in a blank cell";
    }
    for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
        const int day = grid.day[row][cell];
        if (day == 0) {
            continue;
        }
        if (cell >= length || day < 1 || day > monthLength) {
            return "day " + std::to_string(day) + " in cell " + std::to_string(cell) + " of row " +
                   std::to_string(row);
        }
        if (cell != (firstWeekday + day - 1) % lich::daysPerWeek) {
            return "day " + std::to_string(day) + " in column " + std::to_string(cell);
        }
        ++seen[static_cast<std::size_t>(day)];
    }
    return "";
}

// Every day once, in the column of its weekday; a row ends with a day (or
// holds none), and nothing stands past its end. The first fault, or "".
std::string gridFault(const lich::MonthGrid& grid, int firstWeekday, int monthLength) {
    std::vector<int> seen(static_cast<std::size_t>(monthLength) + 1, 0);
    for (int row = 0; row < grid.rowCount; ++row) {
        std::string fault = rowFault(grid, row, firstWeekday, monthLength, seen);
        if (!fault.empty()) {
            return fault;
        }
    }
    for (int day = 1; day <= monthLength; ++day) {
        if (seen[static_cast<std::size_t>(day)] != 1) {
            return "day " + std::to_string(day) + " stands " +
                   std::to_string(seen[static_cast<std::size_t>(day)]) + " times";
        }
    }
    return "";
}

TEST(MonthGrid, EveryLayoutHoldsEveryDayOnceUnderItsWeekday) {
    for (int firstWeekday = lich::sunday; firstWeekday <= lich::saturday; ++firstWeekday) {
        for (int monthLength = 28; monthLength <= 31; ++monthLength) {
            EXPECT_EQ(gridFault(lich::fiveRowGrid(firstWeekday, monthLength), firstWeekday, monthLength), "")
                << "five rows " << where(firstWeekday, monthLength);
            EXPECT_EQ(gridFault(lich::weekRowsGrid(firstWeekday, monthLength), firstWeekday, monthLength), "")
                << "week rows " << where(firstWeekday, monthLength);
        }
    }
}

TEST(MonthGrid, FiveRowsWrapTheLastDaysIntoTheFirst) {
    struct Case {
        int firstWeekday, monthLength;
        std::vector<int> days;
    };
    const Case cases[] = {
        {lich::sunday, 28, {7, 7, 7, 7, 0}},                                          // the fifth row empty
        {lich::sunday, 31, {7, 7, 7, 7, 3}},   {lich::thursday, 29, {3, 7, 7, 7, 5}}, // February 2024
        {lich::friday, 30, {2, 7, 7, 7, 7}},                                          // no wrap
        {lich::friday, 31, {3, 7, 7, 7, 7}},   // 31 wraps into the first row
        {lich::saturday, 30, {2, 7, 7, 7, 7}}, // 30 wraps
        {lich::saturday, 31, {3, 7, 7, 7, 7}}, // 30 and 31 wrap
    };
    for (const Case& c : cases) {
        const lich::MonthGrid grid = lich::fiveRowGrid(c.firstWeekday, c.monthLength);
        EXPECT_EQ(daysPerRow(grid), c.days) << where(c.firstWeekday, c.monthLength);
        // A full first row, wrapped days and blank cells included.
        EXPECT_EQ(grid.rowLength[0], 7) << where(c.firstWeekday, c.monthLength);
    }
}

TEST(MonthGrid, WeekRowsTakeAsManyRowsAsTheMonthNeeds) {
    struct Case {
        int firstWeekday, monthLength;
        std::vector<int> days;
    };
    const Case cases[] = {
        {lich::sunday, 28, {7, 7, 7, 7}}, // four rows
        {lich::monday, 28, {6, 7, 7, 7, 1}},      {lich::tuesday, 29, {5, 7, 7, 7, 3}},
        {lich::friday, 30, {2, 7, 7, 7, 7}},    // five rows, the last full
        {lich::friday, 31, {2, 7, 7, 7, 7, 1}}, // six rows
        {lich::saturday, 30, {1, 7, 7, 7, 7, 1}}, {lich::saturday, 31, {1, 7, 7, 7, 7, 2}},
        {lich::thursday, 31, {3, 7, 7, 7, 7}}, // five rows, the last full
    };
    for (const Case& c : cases) {
        const lich::MonthGrid grid = lich::weekRowsGrid(c.firstWeekday, c.monthLength);
        EXPECT_EQ(daysPerRow(grid), c.days) << where(c.firstWeekday, c.monthLength);
        // The first row is full, blank cells first; the last ends at the last day.
        EXPECT_EQ(grid.rowLength[0], 7) << where(c.firstWeekday, c.monthLength);
        EXPECT_EQ(grid.day[grid.rowCount - 1][grid.rowLength[grid.rowCount - 1] - 1], c.monthLength);
    }
}

} // namespace
