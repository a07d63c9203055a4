// yearcal end to end: twelve month blocks, each day under its weekday.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;

constexpr const char* header = "  S  M  T  W  T  F  S";

// The week rows of each of the twelve blocks, after checking that the output
// is the prompt and twelve blocks headed "Thang 1" to "Thang 12", in order.
std::vector<std::vector<std::string>> monthBlocks(const RunResult& run, std::string& fault) {
    std::vector<std::vector<std::string>> blocks;
    if (run.status != 0 || !run.err.empty() || run.out.rfind(yearPrompt, 0) != 0) {
        fault = "failed: status " + std::to_string(run.status) + ", " + run.err;
        return blocks;
    }
    const std::vector<std::string> lines =
        splitLines(std::string_view(run.out).substr(std::string(yearPrompt).size()));
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at] == "Thang " + std::to_string(blocks.size() + 1)) {
            if (at + 1 >= lines.size() || lines[at + 1] != header) {
                fault = "no header under " + lines[at];
                return blocks;
            }
            blocks.emplace_back();
            ++at;
        } else if (blocks.empty()) {
            fault = "output does not begin with Thang 1";
            return blocks;
        } else {
            blocks.back().push_back(lines[at]);
        }
    }
    if (blocks.size() != 12) {
        fault = "has " + std::to_string(blocks.size()) + " month blocks";
    }
    return blocks;
}

void expectYear(int year) {
    std::string fault;
    const std::vector<std::vector<std::string>> blocks =
        monthBlocks(runProgram(yearcal, std::to_string(year)), fault);
    ASSERT_EQ(fault, "") << year;
    for (int month = 1; month <= 12; ++month) {
        ASSERT_EQ(checkGrid(blocks[static_cast<std::size_t>(month - 1)], 3, year, month, false), "")
            << "month " << month << " of " << year;
    }
}

TEST(Yearcal, MonthsTakeFourFiveOrSixRows) {
    struct Case {
        int year, month;
        std::size_t rows;
    };
    const Case cases[] = {
        {2015, 2, 4},                // 28 days from a Sunday
        {2026, 2, 4},  {2024, 2, 5}, // 29 days from a Thursday
        {2025, 3, 6},                // 31 days from a Saturday
        {2024, 3, 6},                // 31 days from a Friday
        {2024, 6, 6},                // 30 days from a Saturday
        {2024, 11, 5},               // 30 days from a Friday
        {2023, 1, 5},                // 31 days from a Sunday
    };
    for (const Case& c : cases) {
        std::string fault;
        const auto blocks = monthBlocks(runProgram(yearcal, std::to_string(c.year)), fault);
        ASSERT_EQ(fault, "") << c.year;
        EXPECT_EQ(blocks[static_cast<std::size_t>(c.month - 1)].size(), c.rows) << c.month << "/" << c.year;
    }
}

// One whole 400-year cycle and more, and the years around today.
TEST(Yearcal, EveryYearFrom1To450StandsUnderItsWeekdays) {
    for (int year = 1; year <= 450; ++year) {
        expectYear(year);
    }
}

TEST(Yearcal, EveryYearFrom1890To2110StandsUnderItsWeekdays) {
    for (int year = 1890; year <= 2110; ++year) {
        expectYear(year);
    }
}

// We used to take 1 January of year 0 for a Sunday, and every negative year
// was as wrong, from a division that truncated toward zero.
TEST(Yearcal, YearZeroAndNegativeYearsStandUnderTheirWeekdays) {
    for (int year = -450; year <= 0; ++year) {
        expectYear(year);
    }
}

TEST(Yearcal, EdgesOfIntStandUnderTheirWeekdays) {
    for (const int year : {2147483647, 2147483646, 1700000000, -1700000000, -2147483647, -2147483647 - 1}) {
        expectYear(year);
    }
}

TEST(Yearcal, ReadsTheYearHoweverItIsSpaced) {
    const std::string expected = readFile(goldenFile("yearcal/2024.out"));
    for (const char* input : {"2024", "\n\n\t 2024 \n", "+2024", "2024\r\n", "2024 and more words"}) {
        EXPECT_EQ(runProgram(yearcal, input).out, expected) << '"' << input << '"';
    }
}

} // namespace
