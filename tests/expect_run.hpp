// The check of a whole run of a program, shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"

namespace lichtest {

// A whole run: its standard output, standard error and exit status, with
// `where` (the input, say) to tell the failing run.
inline void expectRun(const RunResult& run, const std::string& out, const std::string& err, int status,
                      const std::string& where) {
    EXPECT_EQ(run.out, out) << where;
    EXPECT_EQ(run.err, err) << where;
    EXPECT_EQ(run.status, status) << where;
}

// A command line as a shell would take it, for `where`: "lunarcal '5' '2020'".
inline std::string shown(const std::string& name, const std::vector<std::string>& arguments) {
    std::string text = name;
    for (const std::string& argument : arguments) {
        text += " '" + argument + "'";
    }
    return text;
}

} // namespace lichtest
