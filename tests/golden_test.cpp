// Every golden file: tests/golden/PROGRAM/CASE.in is typed into PROGRAM, and
// its whole standard output must be CASE.out, with nothing on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

TEST(GoldenFiles, EveryInputGivesItsOutput) {
    int cases = 0;
    for (const auto& folder : fs::directory_iterator(GOLDEN_DIR)) {
        const std::string program = (fs::path(BIN_DIR) / folder.path().filename()).string();
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".in") {
                continue;
            }
            fs::path expected = file.path();
            expected.replace_extension(".out");
            const RunResult run = runProgram(program.c_str(), readFile(file.path().string()));
            EXPECT_EQ(run.out, readFile(expected.string())) << file.path();
            EXPECT_EQ(run.err, "") << file.path();
            EXPECT_EQ(run.status, 0) << file.path();
            ++cases;
        }
    }
    EXPECT_GT(cases, 0) << "no golden file in " << GOLDEN_DIR;
}

} // namespace
