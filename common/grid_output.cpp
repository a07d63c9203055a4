#include "grid_output.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "text_width.hpp"

namespace lich {

namespace {

// The widest padding a cell gets; the suite's cells are 3 to 7 columns.
constexpr int widestPadding = 32;

// Appends `text` to `line` at `used`.
void append(char* line, std::size_t& used, const char* text) {
    const std::size_t length = std::strlen(text);
    std::copy_n(text, length, line + used);
    used += length;
}

// Appends the spaces before `text` that right-align it in `width` columns
// on a terminal, which a UTF-8 text takes fewer of than it has bytes.
void appendPadding(char* line, std::size_t& used, const char* text, int width) {
    const auto padding = std::clamp(width - displayWidth(text), 0, widestPadding);
    std::memset(line + used, ' ', static_cast<std::size_t>(padding));
    used += static_cast<std::size_t>(padding);
}

} // namespace

Cell numberCell(int number, std::uint8_t style) {
    Cell cell{{}, style};
    // The digits from the last, in unsigned arithmetic, which holds INT_MIN's too.
    char digits[12];
    int count = 0;
    unsigned magnitude = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int at = 0;
    if (number < 0) {
        cell.text[at++] = '-';
    }
    while (count > 0) {
        cell.text[at++] = digits[--count];
    }
    return cell;
}

// The cell is made up in one piece and written with one call: the cells
// are most of what the calendars write.
void writeCell(const Cell& cell, int width, bool colour) {
    char line[widestPadding + sizeof cell.text + 24];
    std::size_t used = 0;
    appendPadding(line, used, cell.text, width);
    if (!colour || cell.style == plainCell) {
        append(line, used, cell.text);
    } else {
        // "\x1b[1;7;31m": the attributes in one sequence, and one reset after.
        append(line, used, "\x1b[");
        const char* separator = "";
        const struct {
            std::uint8_t style;
            const char* attribute;
        } attributes[] = {{boldCell, "1"}, {dimCell, "2"}, {reverseCell, "7"}, {redCell, "31"}};
        for (const auto& [style, attribute] : attributes) {
            if ((cell.style & style) != 0) {
                append(line, used, separator);
                append(line, used, attribute);
                separator = ";";
            }
        }
        append(line, used, "m");
        append(line, used, cell.text);
        append(line, used, "\x1b[0m");
    }
    (void)std::fwrite(line, 1, used, stdout);
}

void writeNewline() {
    (void)std::putchar('\n');
}

void writeLabels(std::span<const char* const> labels, int width) {
    for (const char* label : labels) {
        char line[widestPadding + sizeof Cell::text];
        std::size_t used = 0;
        appendPadding(line, used, label, width);
        (void)std::fwrite(line, 1, used, stdout);
        (void)std::fputs(label, stdout);
    }
    writeNewline();
}

void writeNumberGrid(const MonthGrid& grid, int width) {
    for (int row = 0; row < grid.rowCount; ++row) {
        writeGridRow(grid, row, width, false, [](int day) { return numberCell(day); });
    }
}

} // namespace lich
