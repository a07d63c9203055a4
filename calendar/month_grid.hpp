// A month laid out in week rows of seven cells, Sunday first, as pure data:
// which day each cell holds and where each row ends. Working a month out is
// apart from printing it (grid_output.hpp), as in util-linux's cal
// (cal_fill_month) and CPython's calendar (monthdayscalendar).
#pragma once

#include <algorithm>

#include "calendar.hpp"

namespace lich {

inline constexpr int maxWeekRows = 6;

struct MonthGrid {
    int rowCount; // 4 to 6; always 5 in the five-row grid
    // The cells of each row up to its last day: a row never ends in blank
    // cells, and may hold none at all.
    int rowLength[maxWeekRows];
    int day[maxWeekRows][daysPerWeek]; // the day of the month, 0 for a blank cell
};

// monthcal's grid: exactly five rows. A month that would need a sixth row
// does not get one: its last days wrap round into the free cells at the
// start of the first row, where they still stand under their own weekday.
// firstWeekday in [0, 6] (0 = Sunday), monthLength in [28, 31].
constexpr MonthGrid fiveRowGrid(int firstWeekday, int monthLength) {
    constexpr int rows = 5;
    MonthGrid grid{rows, {}, {}};
    const int overflow = std::max(0, firstWeekday + monthLength - rows * daysPerWeek);
    for (int cell = 0; cell < overflow; ++cell) {
        grid.day[0][cell] = monthLength - overflow + 1 + cell;
    }
    int day = 1;
    for (int cell = firstWeekday; cell < daysPerWeek; ++cell) {
        grid.day[0][cell] = day++;
    }
    grid.rowLength[0] = daysPerWeek;
    for (int row = 1; row < rows; ++row) {
        int cell = 0;
        for (; cell < daysPerWeek && day <= monthLength - overflow; ++cell) {
            grid.day[row][cell] = day++;
        }
        grid.rowLength[row] = cell;
    }
    return grid;
}

// yearcal's and lunarcal's grid: as many rows as the month needs, the first
// one full (blank cells before day 1), the last one ending at the last day.
// firstWeekday in [0, 6], monthLength in [28, 31].
constexpr MonthGrid weekRowsGrid(int firstWeekday, int monthLength) {
    MonthGrid grid{0, {}, {}};
    for (int first = 1 - firstWeekday; first <= monthLength; first += daysPerWeek) {
        const int row = grid.rowCount++;
        int cell = 0;
        for (; cell < daysPerWeek && first + cell <= monthLength; ++cell) {
            grid.day[row][cell] = std::max(0, first + cell);
        }
        grid.rowLength[row] = cell;
    }
    return grid;
}

namespace grid_facts {

// The day in `row` at `cell`, or -1 past the row's end.
constexpr int dayAt(const MonthGrid& grid, int row, int cell) {
    return cell < grid.rowLength[row] ? grid.day[row][cell] : -1;
}

// A 28-day month from a Sunday: four full rows and an empty fifth.
static_assert(fiveRowGrid(sunday, 28).rowLength[3] == 7 && fiveRowGrid(sunday, 28).rowLength[4] == 0);
static_assert(dayAt(fiveRowGrid(sunday, 28), 3, 6) == 28);
// From a Saturday, 31 days: 30, 31, four blank cells and 1; then 2 to 29.
static_assert(dayAt(fiveRowGrid(saturday, 31), 0, 0) == 30 && dayAt(fiveRowGrid(saturday, 31), 0, 1) == 31);
static_assert(dayAt(fiveRowGrid(saturday, 31), 0, 2) == 0 && dayAt(fiveRowGrid(saturday, 31), 0, 6) == 1);
static_assert(dayAt(fiveRowGrid(saturday, 31), 4, 6) == 29);
// From a Friday, 30 days: no wrap; the fifth row is full and ends with 30.
static_assert(dayAt(fiveRowGrid(friday, 30), 0, 0) == 0 && dayAt(fiveRowGrid(friday, 30), 4, 6) == 30);
// From a Thursday, 29 days: the fifth row ends right after 29.
static_assert(fiveRowGrid(thursday, 29).rowLength[4] == 5 && dayAt(fiveRowGrid(thursday, 29), 4, 4) == 29);
// A 31-day month from a Saturday takes six rows, the last holding 30 and 31.
static_assert(weekRowsGrid(saturday, 31).rowCount == 6 && weekRowsGrid(saturday, 31).rowLength[5] == 2);
// A 28-day February from a Sunday takes four.
static_assert(weekRowsGrid(sunday, 28).rowCount == 4 && weekRowsGrid(sunday, 28).rowLength[3] == 7);
static_assert(weekRowsGrid(monday, 30).rowCount == 5 && dayAt(weekRowsGrid(monday, 30), 0, 0) == 0);

} // namespace grid_facts

} // namespace lich
