// The one place where the cells of the calendars are written: monthcal's,
// yearcal's and lunarcal's grids and their weekday headers. A cell is its
// text right-aligned in a fixed number of columns on the terminal, counted
// as a UTF-8 text shows them (text_width.hpp); in colour, the text (not
// the padding) is wrapped in the escapes of its style, which take no
// columns, so that the output without them is the uncoloured one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "month_grid.hpp"

namespace lich {

// The look of a cell in colour: any of these together (SGR attributes of
// ECMA-48, which terminals and the Windows console understand).
enum CellStyle : std::uint8_t {
    plainCell = 0,
    boldCell = 1 << 0,    // SGR 1
    dimCell = 1 << 1,     // SGR 2
    reverseCell = 1 << 2, // SGR 7
    redCell = 1 << 3,     // SGR 31
};

struct Cell {
    char text[32]; // room for any number the compiler cannot rule out
    std::uint8_t style;
};

// A day's number as a cell.
Cell numberCell(int number, std::uint8_t style = plainCell);

// A line of cells, made up in one piece and written with one call: the
// cells are most of what the calendars write, and a call for each would
// cost more than the rest of a run.
class CellLine {
public:
    // Appends `cell` right-aligned in `width` columns; its style only when
    // `colour`. A text wider than the cell is written whole.
    void add(const Cell& cell, int width, bool colour);
    // Appends `label`, right-aligned in `width` columns.
    void addLabel(const char* label, int width);
    // Writes the line and a newline; a failed write leaves the error flag
    // of stdout set, for finishOutput.
    void write();

private:
    // Writes what the line holds unless `size` more bytes fit after it.
    void makeRoom(std::size_t size);
    void append(const char* text, std::size_t length);
    void appendPadding(int columns, int width);

    char text_[512];
    std::size_t used_ = 0;
};

// Writes a line of labels, each right-aligned in `width` columns, and a
// newline.
void writeLabels(std::span<const char* const> labels, int width);

// Writes row `row` of `grid`: each day as `cellOf(day)` makes it, a blank
// cell as spaces, up to the row's last day; then a newline.
template <class CellOf>
void writeGridRow(const MonthGrid& grid, int row, int width, bool colour, CellOf&& cellOf) {
    CellLine line;
    for (int cell = 0; cell < grid.rowLength[row]; ++cell) {
        const int day = grid.day[row][cell];
        line.add(day == 0 ? Cell{} : cellOf(day), width, colour);
    }
    line.write();
}

// Writes every row of `grid` as day numbers, without colour.
void writeNumberGrid(const MonthGrid& grid, int width);

} // namespace lich
