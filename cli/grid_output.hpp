// The one place where the cells of the calendars are written: monthcal's,
// yearcal's and lunarcal's grids and their weekday headers, into the
// program's text (text_buffer.hpp), which leaves in one write. A cell is its
// text right-aligned in a fixed number of columns on the terminal, counted
// as a UTF-8 text shows them (text_width.hpp); in colour, the text (not
// the padding) is wrapped in the escapes of its style, which take no
// columns, so that the output without them is the uncoloured one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "month_grid.hpp"
#include "text_buffer.hpp"

namespace lich {

// The look of a cell in colour: any of these together (SGR attributes of
// ECMA-48, which terminals and the Windows console understand).
enum CellStyle : std::uint8_t {
    plainCell = 0,
    boldCell = 1 << 0,      // SGR 1
    dimCell = 1 << 1,       // SGR 2
    reverseCell = 1 << 2,   // SGR 7
    redCell = 1 << 3,       // SGR 31
    underlineCell = 1 << 4, // SGR 4
};

struct Cell {
    char text[32]; // room for any number the compiler cannot rule out
    std::uint8_t style;
};

// A day's number as a cell.
Cell numberCell(int number, std::uint8_t style = plainCell);

// Appends `cell` right-aligned in `width` columns; its style only when
// `colour`. A text wider than the cell is written whole.
void addCell(TextBuffer& out, const Cell& cell, int width, bool colour);

// Appends a line of labels, each right-aligned in `width` columns, and a
// newline.
void writeLabels(TextBuffer& out, std::span<const char* const> labels, int width);

// Appends row `row` of `grid`: each day as `cellOf(day)` makes it, a blank
// cell as spaces, up to the row's last day; then a newline.
template <class CellOf>
void writeGridRow(TextBuffer& out, const MonthGrid& grid, int row, int width, bool colour, CellOf&& cellOf) {
    for (int cell = 0; cell < grid.rowLength[row]; ++cell) {
        const int day = grid.day[row][cell];
        addCell(out, day == 0 ? Cell{} : cellOf(day), width, colour);
    }
    out.put('\n');
}

// Appends every row of `grid` as day numbers, without colour.
void writeNumberGrid(TextBuffer& out, const MonthGrid& grid, int width);

} // namespace lich
