#include "grid_oracle.hpp"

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
        if (error != std::errc{} || end != cell.data() + cell.size() || day < 1) {
            return std::nullopt;
        }
        cells.push_back(day);
    }
    return cells;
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

std::string checkGrid(const std::vector<std::string>& rows, int cellWidth, int year, int month,
                      bool wrapIntoFirstRow) {
    const int first = oracleWeekday(year, month, 1);
    const int length = oracleMonthLength(year, month);
    const std::size_t rowsWanted =
        wrapIntoFirstRow ? 5 : static_cast<std::size_t>((first + length - 1) / 7 + 1);
    if (rows.size() != rowsWanted) {
        return "has " + std::to_string(rows.size()) + " rows, not " + std::to_string(rowsWanted);
    }
    std::vector<bool> seen(static_cast<std::size_t>(length) + 1, false);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string where = "row " + std::to_string(row + 1) + " \"" + rows[row] + "\"";
        const std::optional<std::vector<int>> cells = parseRow(rows[row], cellWidth);
        if (!cells || cells->size() > 7) {
            return where + " is not a row of cells";
        }
        if (!cells->empty() && cells->back() == 0) {
            return where + " ends in a blank cell";
        }
        for (std::size_t column = 0; column < cells->size(); ++column) {
            const int day = (*cells)[column];
            if (day == 0) {
                continue;
            }
            if (day > length || seen[static_cast<std::size_t>(day)]) {
                return where + " has a day too many: " + std::to_string(day);
            }
            seen[static_cast<std::size_t>(day)] = true;
            if (static_cast<int>(column) != oracleWeekday(year, month, day)) {
                return where + ": day " + std::to_string(day) + " stands under the wrong weekday";
            }
            int rowWanted = (first + day - 1) / 7;
            if (wrapIntoFirstRow && rowWanted >= 5) {
                rowWanted = 0;
            }
            if (static_cast<int>(row) != rowWanted) {
                return where + ": day " + std::to_string(day) + " is in the wrong row";
            }
        }
    }
    for (int day = 1; day <= length; ++day) {
        if (!seen[static_cast<std::size_t>(day)]) {
            return "day " + std::to_string(day) + " is missing";
        }
    }
    return {};
}

} // namespace lichtest
