#include "grid_output.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lich {

namespace {

// The spaces before `text` that right-align it in `width` columns.
void writePaddingFor(const char* text, int width) {
    constexpr char spaces[] = "                                ";
    const auto length = static_cast<int>(std::strlen(text));
    if (length < width) {
        const auto padding =
            static_cast<std::size_t>(std::min(width - length, static_cast<int>(sizeof spaces - 1)));
        (void)std::fwrite(spaces, 1, padding, stdout);
    }
}

} // namespace

Cell numberCell(int number, std::uint8_t style) {
    Cell cell{{}, style};
    (void)std::snprintf(cell.text, sizeof cell.text, "%d", number);
    return cell;
}

void writeCell(const Cell& cell, int width, bool colour) {
    writePaddingFor(cell.text, width);
    if (!colour || cell.style == plainCell) {
        (void)std::fputs(cell.text, stdout);
        return;
    }
    // "\x1b[1;7;31m": the attributes in one sequence, and one reset after.
    (void)std::fputs("\x1b[", stdout);
    const char* separator = "";
    const struct {
        std::uint8_t style;
        const char* attribute;
    } attributes[] = {{boldCell, "1"}, {dimCell, "2"}, {reverseCell, "7"}, {redCell, "31"}};
    for (const auto& [style, attribute] : attributes) {
        if ((cell.style & style) != 0) {
            (void)std::fputs(separator, stdout);
            (void)std::fputs(attribute, stdout);
            separator = ";";
        }
    }
    (void)std::printf("m%s\x1b[0m", cell.text);
}

void writeNewline() {
    (void)std::putchar('\n');
}

void writeLabels(std::span<const char* const> labels, int width) {
    for (const char* label : labels) {
        writePaddingFor(label, width);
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
