#include "grid_output.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "text_width.hpp"

namespace lich {

namespace {

// The widest padding a cell gets; the suite's cells are 3 to 7 columns.
constexpr int widestPadding = 32;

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

void CellLine::makeRoom(std::size_t size) {
    if (sizeof text_ - used_ < size) {
        (void)std::fwrite(text_, 1, used_, stdout);
        used_ = 0;
    }
}

void CellLine::append(const char* text, std::size_t length) {
    makeRoom(length);
    if (length > sizeof text_) {
        (void)std::fwrite(text, 1, length, stdout);
        return;
    }
    std::copy_n(text, length, text_ + used_);
    used_ += length;
}

// The spaces before a text of `columns` columns on a terminal (which a
// UTF-8 text takes fewer of than it has bytes) that right-align it in
// `width`.
void CellLine::appendPadding(int columns, int width) {
    const auto padding = static_cast<std::size_t>(std::clamp(width - columns, 0, widestPadding));
    makeRoom(padding);
    std::memset(text_ + used_, ' ', padding);
    used_ += padding;
}

void CellLine::add(const Cell& cell, int width, bool colour) {
    const std::string_view text(cell.text, std::strlen(cell.text));
    appendPadding(displayWidth(text), width);
    if (!colour || cell.style == plainCell) {
        append(text.data(), text.size());
        return;
    }
    // "\x1b[1;7;31m": the attributes in one sequence, and one reset after.
    char start[16] = "\x1b[";
    std::size_t length = 2;
    const struct {
        std::uint8_t style;
        std::string_view attribute;
    } attributes[] = {{boldCell, "1"}, {dimCell, "2"}, {reverseCell, "7"}, {redCell, "31"}};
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
    append(start, length);
    append(text.data(), text.size());
    append("\x1b[0m", 4);
}

void CellLine::addLabel(const char* label, int width) {
    const std::string_view text(label);
    appendPadding(displayWidth(text), width);
    append(text.data(), text.size());
}

void CellLine::write() {
    append("\n", 1);
    (void)std::fwrite(text_, 1, used_, stdout);
    used_ = 0;
}

void writeLabels(std::span<const char* const> labels, int width) {
    CellLine line;
    for (const char* label : labels) {
        line.addLabel(label, width);
    }
    line.write();
}

void writeNumberGrid(const MonthGrid& grid, int width) {
    for (int row = 0; row < grid.rowCount; ++row) {
        writeGridRow(grid, row, width, false, [](int day) { return numberCell(day); });
    }
}

} // namespace lich
