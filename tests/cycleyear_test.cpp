// cycleyear end to end: the name of the year, and of the year sixty years on.
#include <gtest/gtest.h>

#include <string>

#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;

std::string dialogue(long long year, const std::string& name) {
    return std::string(yearPrompt) + std::to_string(year) + " - " + name + "\n" + std::to_string(year + 60) +
           " - " + name + "\n";
}

TEST(Cycleyear, NamesTheYears) {
    struct Case {
        int year;
        const char* name;
    };
    const Case cases[] = {
        {0, "Canh Than"},
        {60, "Canh Than"},
        {1980, "Canh Than"},
        {-60, "Canh Than"},
        {4, "Giap Ti"},
        {9, "Ky Ty"},
        {11, "Tan Mui"},
        {7, "Dinh Meo"},
        {2024, "Giap Thin"},
        {2026, "Binh Ngo"},
        {1945, "At Dau"},
        {-1, "Ky Mui"},
        {-2147483647 - 1, "Nham Ti"},
        {2147483647, "Dinh Meo"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(cycleyear, std::to_string(c.year));
        EXPECT_EQ(run.out, dialogue(c.year, c.name)) << c.year;
        EXPECT_EQ(run.err, "") << c.year;
        EXPECT_EQ(run.status, 0) << c.year;
    }
}

TEST(Cycleyear, SecondLineGoesPastTheTopOfInt) {
    EXPECT_EQ(runProgram(cycleyear, "2147483647").out,
              "Nhap nam: 2147483647 - Dinh Meo\n2147483707 - Dinh Meo\n");
}

// The stems and the branches each run in their traditional order, one step a
// year, from Giap Ti (year 4) on; the cycle goes on unbroken through year 0.
TEST(Cycleyear, WholeCyclesRunInTraditionalOrder) {
    const char* stems[] = {"Giap", "At", "Binh", "Dinh", "Mau", "Ky", "Canh", "Tan", "Nham", "Quy"};
    const char* branches[] = {"Ti",  "Suu", "Dan",  "Meo", "Thin", "Ty",
                              "Ngo", "Mui", "Than", "Dau", "Tuat", "Hoi"};
    for (const int firstYear : {-116, 1984}) {
        for (int step = 0; step < 120; ++step) {
            const int year = firstYear + step;
            const std::string name = std::string(stems[step % 10]) + " " + branches[step % 12];
            EXPECT_EQ(runProgram(cycleyear, std::to_string(year)).out, dialogue(year, name)) << year;
        }
    }
}

} // namespace
