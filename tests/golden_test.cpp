// Every golden file: tests/golden/PROGRAM/CASE.in is typed into PROGRAM, and
// its whole standard output must be CASE.out, with nothing on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expect_run.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

// Runs every CASE.in of one program's folder and compares; returns the
// number of cases.
int checkGoldenFolder(const fs::path& folder) {
    const std::string program = (fs::path(BIN_DIR) / folder.filename()).string();
    int cases = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() == ".in") {
            fs::path expected = file.path();
            expected.replace_extension(".out");
            expectRun(runProgram(program.c_str(), readFile(file.path().string())),
                      readFile(expected.string()), "", 0, file.path().string());
            ++cases;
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

} // namespace
