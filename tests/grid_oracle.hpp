// An independent check of printed month grids: every day must stand under its
// own weekday, as <chrono> gives it, in the row a wall calendar puts it in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lichtest {

// Weekday (0 = Sunday) and length of a month from <chrono>. Years outside
// chrono's range [-32767, 32767] are taken to the year with the same place
// in the 400-year Gregorian cycle, which is exactly 20871 weeks long.
int oracleWeekday(int year, int month, int day);
int oracleMonthLength(int year, int month);

// Splits text into lines; every line must end in a newline.
std::vector<std::string> splitLines(std::string_view text);

// The first line where `got` is not `expected`, with its number, or "".
std::string firstDifference(const std::string& got, const std::string& expected);

// Checks rows of right-aligned cells `cellWidth` wide holding the days of
// `month` of `year`. With `wrapIntoFirstRow`, there are exactly five rows and
// the days that do not fit wrap into the first one; otherwise there are as
// many rows as the month needs. Returns a description of the first fault, or
// an empty string.
std::string checkGrid(const std::vector<std::string>& rows, int cellWidth, int year, int month,
                      bool wrapIntoFirstRow);

} // namespace lichtest
