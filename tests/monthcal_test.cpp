// monthcal end to end: the real program, fed on standard input, its whole
// output compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;

constexpr const char* header = "   CN  Hai   Ba   Tu  Nam  Sau  Bay";
constexpr const char* monthNames[] = {"Gieng", "Hai", "Ba",   "Tu",   "Nam",      "Sau",
                                      "Bay",   "Tam", "Chin", "Muoi", "Muoi Mot", "Muoi Hai"};

// Checks a whole successful dialogue for `month` of `year` against the
// weekdays and month lengths of <chrono>.
void expectMonth(const RunResult& run, int month, int year) {
    const std::string where = std::to_string(month) + " " + std::to_string(year);
    ASSERT_EQ(run.status, 0) << where;
    ASSERT_EQ(run.err, "") << where;
    const std::string title = std::string("Thang ") + monthNames[month - 1] + " " + std::to_string(year);
    const std::string start = std::string(monthcalPrompt) + title + "\n" + header + "\n";
    ASSERT_EQ(run.out.substr(0, start.size()), start) << where;
    const std::vector<std::string> rows = splitLines(std::string_view(run.out).substr(start.size()));
    EXPECT_EQ(checkGrid(rows, 5, year, month, true), "") << where << ":\n" << run.out;
}

TEST(Monthcal, ReadsTheNumbersHoweverTheyAreSpaced) {
    const std::string expected = readFile(goldenFile("monthcal/leap-february-from-thursday.out"));
    for (const char* input : {"2 2024", "2\n2024\n", "\n\n  2\t\t2024  ", "2\t2024\r\n", "+2 +2024",
                              "02 002024", "2 2024 99", "2 2024 and more words"}) {
        const RunResult run = runProgram(monthcal, input);
        EXPECT_EQ(run.out, expected) << '"' << input << '"';
        EXPECT_EQ(run.status, 0) << '"' << input << '"';
    }
}

TEST(Monthcal, EveryMonthFrom1890To2110StandsUnderItsWeekdays) {
    for (int year = 1890; year <= 2110; ++year) {
        for (int month = 1; month <= 12; ++month) {
            expectMonth(runProgram(monthcal, std::to_string(month) + " " + std::to_string(year)), month,
                        year);
        }
    }
}

TEST(Monthcal, LeapRulesDecideFebruary) {
    for (const int year : {2023, 2024, 1900, 2000, 2100, 2400, 0, -4, -100, -400}) {
        expectMonth(runProgram(monthcal, "2 " + std::to_string(year)), 2, year);
    }
}

// Years the broken-down time cannot hold, or only just, come out right too.
TEST(Monthcal, FarZeroAndNegativeYears) {
    for (const int year :
         {0, -1, -1000, -32768, 32768, 1000000000, 2147483647, -2147483647 - 1, -2147481748, -2147481749}) {
        for (int month = 1; month <= 12; ++month) {
            expectMonth(runProgram(monthcal, std::to_string(month) + " " + std::to_string(year)), month,
                        year);
        }
    }
}

// The weekday comes from the arithmetic wherever the C library's local-time
// conversion is no help: Windows converts no date before 1970 or after
// 3000, and understands TZ only as a name and an offset (ICT-7), not as a
// zone of the database; a TZ that names nothing, or none at all, must do
// no harm either.
TEST(Monthcal, WeekdayHoldsWhereTheLocalTimeConversionFails) {
    struct Month {
        int month, year;
    };
    const Month months[] = {{1, 1601}, {1, 1900},  {12, 1969}, {1, 1970}, {2, 2024},
                            {1, 2038}, {12, 3000}, {1, 3001},  {3, 30000}};
    for (const char* zone :
         {"ICT-7", "Asia/Ho_Chi_Minh", "UTC", "Nowhere/Atall", static_cast<const char*>(nullptr)}) {
        for (const Month& m : months) {
            SCOPED_TRACE(zone == nullptr ? "TZ unset" : zone);
            expectMonth(runProgram(monthcal, std::to_string(m.month) + " " + std::to_string(m.year),
                                   {.timeZone = zone}),
                        m.month, m.year);
        }
    }
}

// Every zone of the system's time-zone database: the zone files there,
// without the duplicate trees posix/ and right/.
std::vector<std::string> timeZones() {
    const std::filesystem::path root = "/usr/share/zoneinfo";
    std::vector<std::string> zones;
    for (auto entry = std::filesystem::recursive_directory_iterator(root);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::string name = entry->path().lexically_relative(root).string();
        if (entry->is_directory() && (name == "posix" || name == "right")) {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file() && readFile(entry->path().string()).rfind("TZif", 0) == 0) {
            zones.push_back(name);
        }
    }
    return zones;
}

// Europe/Vilnius went from 23:59:59 on 31 July 1944 straight to 01:00 on
// 1 August: a calendar built on that midnight starts the month a day early.
TEST(Monthcal, GridIsTheSameInEveryZone) {
    const std::vector<std::string> zones = timeZones();
    ASSERT_GT(zones.size(), 300U);
    for (const char* input : {"8 1944", "1 2012"}) {
        const RunResult inUtc = runProgram(monthcal, input);
        for (const std::string& zone : zones) {
            const RunResult run = runProgram(monthcal, input, {.timeZone = zone.c_str()});
            EXPECT_EQ(run.out, inUtc.out) << input << " in " << zone;
            EXPECT_EQ(run.status, 0) << input << " in " << zone;
        }
    }
    expectMonth(runProgram(monthcal, "8 1944", {.timeZone = "Europe/Vilnius"}), 8, 1944);
}

} // namespace
