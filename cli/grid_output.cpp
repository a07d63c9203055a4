#include "grid_output.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text_width.hpp"

namespace lich {

Cell numberCell(int number, std::uint8_t style) {
    Cell cell{{}, style};
    (void)TextCursor(cell.text).number(number);
    return cell;
}

void addCell(TextBuffer& out, const Cell& cell, int width, bool colour) {
    const std::string_view text(cell.text, std::strlen(cell.text));
    if (!colour || cell.style == plainCell) {
        out.right(text, width);
        return;
    }
    // "\x1b[1;4;7;31m": the attributes in one sequence, and one reset after;
    // the padding before them, uncoloured.
    char start[16] = "\x1b[";
    std::size_t length = 2;
    const struct {
        std::uint8_t style;
        std::string_view attribute;
    } attributes[] = {
        {boldCell, "1"}, {dimCell, "2"}, {underlineCell, "4"}, {reverseCell, "7"}, {redCell, "31"}};
    for (const auto& [style, attribute] : attributes) {
        if ((cell.style & style) != 0) {
            if (length > 2) {
                start[length++] = ';';
            }
            length = static_cast<std::size_t>(std::copy(attribute.begin(), attribute.end(), start + length) -
                                              start);
        }
    }
    start[length++] = 'm';
    out.spaces(width - displayWidth(text));
    out.append({start, length});
    out.append(text);
    out.append("\x1b[0m");
}

void writeLabels(TextBuffer& out, std::span<const char* const> labels, int width) {
    for (const char* label : labels) {
        out.right(label, width);
    }
    out.put('\n');
}

void writeNumberGrid(TextBuffer& out, const MonthGrid& grid, int width) {
    for (int row = 0; row < grid.rowCount; ++row) {
        writeGridRow(out, grid, row, width, false, [](int day) { return numberCell(day); });
    }
}

} // namespace lich
