// Every golden file: tests/golden/PROGRAM/CASE.in is typed into PROGRAM, and
// its whole standard output must be CASE.out, with nothing on standard error;
// tests/golden-vi the same in a Vietnamese locale. A CASE.args beside them
// holds the command line's arguments, one a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expect_run.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "vietnamese_locale.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

// Runs every CASE.in of one program's folder and compares; returns the
// number of cases. Every CASE.out must have its CASE.in.
int checkGoldenFolder(const fs::path& folder, const RunOptions& options = {}) {
    const std::string program = (fs::path(BIN_DIR) / folder.filename()).string() + EXECUTABLE_SUFFIX;
    int cases = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        fs::path input = file.path();
        if (input.extension() == ".out") {
            input.replace_extension(".in");
            EXPECT_TRUE(fs::is_regular_file(input)) << file.path() << " has no " << input.filename();
        } else if (input.extension() == ".in") {
            fs::path expected = input;
            expected.replace_extension(".out");
            RunOptions caseOptions = options;
            caseOptions.arguments = goldenArguments(input);
            expectRun(runProgram(program.c_str(), readFile(input.string()), caseOptions),
                      readFile(expected.string()), "", 0, input.string());
            ++cases;
        } else if (input.extension() == ".args") {
            input.replace_extension(".in");
            EXPECT_TRUE(fs::is_regular_file(input)) << file.path() << " has no " << input.filename();
        }
    }
    return cases;
}

TEST(GoldenFiles, EveryInputGivesItsOutput) {
    int cases = 0;
    for (const auto& folder : fs::directory_iterator(GOLDEN_DIR)) {
        cases += checkGoldenFolder(folder.path());
    }
    EXPECT_GT(cases, 0) << "no golden file in " << GOLDEN_DIR;
}

TEST(GoldenFiles, EveryInputGivesItsOutputInVietnamese) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    int cases = 0;
    for (const auto& folder : fs::directory_iterator(GOLDEN_VI_DIR)) {
        cases += checkGoldenFolder(folder.path(), {.locale = {vietnamese}});
    }
    EXPECT_GT(cases, 0) << "no golden file in " << GOLDEN_VI_DIR;
}

} // namespace
