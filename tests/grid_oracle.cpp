#include "grid_oracle.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>

namespace lichtest {

namespace {

std::chrono::year chronoYear(int year) {
    if (year >= -32767 && year <= 32767) {
        return std::chrono::year{year};
    }
    const long long placeInCycle = ((static_cast<long long>(year) % 400) + 400) % 400;
    return std::chrono::year{static_cast<int>(2000 + placeInCycle)};
}

// A row's cells, 0 for a blank one; nothing when the row is not made of
// whole, right-aligned cells.
std::optional<std::vector<int>> parseRow(const std::string& row, int cellWidth) {
    const auto width = static_cast<std::size_t>(cellWidth);
    if (row.size() % width != 0) {
        return std::nullopt;
    }
    std::vector<int> cells;
    for (std::size_t at = 0; at < row.size(); at += width) {
        const std::string_view cell = std::string_view(row).substr(at, width);
        const std::size_t digits = cell.find_first_not_of(' ');
        if (digits == std::string_view::npos) {
            cells.push_back(0);
            continue;
        }
        int day = 0;
        const auto [end, error] = std::from_chars(cell.data() + digits, cell.data() + cell.size(), day);
        if (error != std::errc{} || end != cell.data() + cell.size() || day < 1 || cell[0] != ' ') {
            return std::nullopt;
        }
        cells.push_back(day);
    }
    return cells;
}

// The cells of a month on a wall calendar, 0 for a blank one: every day in
// the column of its weekday, a new row after each Saturday, and with
// `wrapIntoFirstRow` the days past the fifth row back in the first. A row
// ends with its last day.
std::vector<std::vector<int>> wallCalendar(int year, int month, bool wrapIntoFirstRow) {
    const int first = oracleWeekday(year, month, 1);
    const int length = oracleMonthLength(year, month);
    const int rowCount = wrapIntoFirstRow ? 5 : (first + length - 1) / 7 + 1;
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(rowCount));
    for (int day = 1; day <= length; ++day) {
        const int row = (first + day - 1) / 7 % rowCount;
        const auto column = static_cast<std::size_t>(oracleWeekday(year, month, day));
        std::vector<int>& cells = rows[static_cast<std::size_t>(row)];
        if (cells.size() <= column) {
            cells.resize(column + 1, 0);
        }
        cells[column] = day;
    }
    return rows;
}

std::string describe(const std::vector<int>& cells) {
    std::string text = "[";
    for (const int day : cells) {
        text += (day == 0 ? std::string("_") : std::to_string(day)) + " ";
    }
    return text + "]";
}

} // namespace

int oracleWeekday(int year, int month, int day) {
    const std::chrono::year_month_day date{chronoYear(year), std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
}

int oracleMonthLength(int year, int month) {
    const std::chrono::year_month_day_last last{
        chronoYear(year), std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.emplace_back(std::string(text) + "<no newline>");
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string firstDifference(const std::string& got, const std::string& expected) {
    const std::vector<std::string> gotLines = splitLines(got);
    const std::vector<std::string> expectedLines = splitLines(expected);
    for (std::size_t line = 0; line < std::max(gotLines.size(), expectedLines.size()); ++line) {
        const std::string gotLine = line < gotLines.size() ? gotLines[line] : "(nothing)";
        const std::string expectedLine = line < expectedLines.size() ? expectedLines[line] : "(nothing)";
        if (gotLine != expectedLine) {
            return std::string("line ")
                .append(std::to_string(line + 1))
                .append(": \"")
                .append(gotLine)
                .append("\", not \"")
                .append(expectedLine)
                .append("\"");
        }
    }
    return {};
}

std::string checkGrid(const std::vector<std::string>& rows, int cellWidth, int year, int month,
                      bool wrapIntoFirstRow) {
    const std::vector<std::vector<int>> wanted = wallCalendar(year, month, wrapIntoFirstRow);
    if (rows.size() != wanted.size()) {
        return "has " + std::to_string(rows.size()) + " rows, not " + std::to_string(wanted.size());
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (parseRow(rows[row], cellWidth) != wanted[row]) {
            return "row " + std::to_string(row + 1) + " \"" + rows[row] + "\" should hold " +
                   describe(wanted[row]);
        }
    }
    return {};
}

} // namespace lichtest
