// Every golden file against its program: tests/golden/<program>/<case>.out
// is the whole standard output of <program> for the standard input in
// <case>.in beside it, so that a new case or a new program needs no code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

TEST(GoldenFiles, EveryProgramPrintsEachOfItsGoldenFiles) {
    bool anyCase = false;
    for (const auto& folder : fs::directory_iterator(GOLDEN_DIR)) {
        const std::string program = folder.path().filename().string();
        const std::string path = std::string(BIN_DIR) + "/" + program + EXECUTABLE_SUFFIX;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            fs::path other = file.path();
            const bool isInput = other.extension() == ".in";
            other.replace_extension(isInput ? ".out" : ".in");
            EXPECT_TRUE(fs::is_regular_file(other)) << file.path() << " has no " << other.filename();
            if (!isInput || !fs::is_regular_file(other)) {
                continue;
            }
            anyCase = true;
            const std::string where = program + " < " + file.path().filename().string();
            const RunResult run = runProgram(path.c_str(), readFile(file.path().string()));
            EXPECT_EQ(run.out, readFile(other.string())) << where;
            EXPECT_EQ(run.err, "") << where;
            EXPECT_EQ(run.status, 0) << where;
        }
    }
    EXPECT_TRUE(anyCase) << "no golden file in " << GOLDEN_DIR;
}

} // namespace
