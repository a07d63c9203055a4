// Every sample in the READMEs and the man pages, in every language, run as
// it is shown: a line "$ command" is typed at the shell, with the programs
// on PATH, and the lines after it are its whole output, standard output and
// standard error together as a terminal shows them; a line "..." cuts a long
// output short. In Markdown the samples are the code blocks without a
// language (a block marked sh holds commands to type), in a man page the
// .EX blocks. The samples of the Vietnamese man pages run in Vietnamese, as
// their reader runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "vietnamese_locale.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

struct Sample {
    int line; // of the command
    std::string command;
    std::string output;
    bool cut = false; // only the start of the output is shown
};

// The text a man page line shows, for the escapes the samples use.
std::string unescapeRoff(const std::string& line) {
    const std::pair<std::string, std::string> escapes[] = {
        {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}, {"\\e", "\\"},
    };
    std::string shown;
    for (std::size_t at = 0; at < line.size();) {
        bool replaced = false;
        for (const auto& [escape, text] : escapes) {
            if (line.compare(at, escape.size(), escape) == 0) {
                shown += text;
                at += escape.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            shown += line[at++];
        }
    }
    return shown;
}

std::vector<Sample> samplesOf(const fs::path& file) {
    const bool manPage = file.extension() == ".1";
    const std::vector<std::string> lines = splitLines(readFile(file.string()));
    std::vector<Sample> samples;
    bool inSamples = false;
    bool inOtherBlock = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& raw = lines[at];
        if (manPage ? raw == ".EX" : (raw == "```" && !inSamples && !inOtherBlock)) {
            inSamples = true;
        } else if (inSamples && raw == (manPage ? ".EE" : "```")) {
            inSamples = false;
        } else if (!manPage && raw.rfind("```", 0) == 0) {
            inOtherBlock = !inOtherBlock;
        } else if (inSamples) {
            const std::string line = manPage ? unescapeRoff(raw) : raw;
            if (line.rfind("$ ", 0) == 0) {
                samples.push_back({static_cast<int>(at + 1), line.substr(2), ""});
            } else if (samples.empty() || samples.back().cut) {
                ADD_FAILURE() << file << ":" << at + 1 << ": a sample line outside a sample: " << line;
            } else if (line == "...") {
                samples.back().cut = true;
            } else {
                samples.back().output += line + "\n";
            }
        }
    }
    return samples;
}

// The READMEs at the top of the tree, and every man page under man/.
std::vector<fs::path> documents() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SOURCE_DIR)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && path.filename().string().rfind("README", 0) == 0 &&
            path.extension() == ".md") {
            files.push_back(path);
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / "man")) {
        if (entry.is_regular_file() && entry.path().extension() == ".1") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(DocSamples, EveryReadmeAndManPageShowsWhatTheProgramsDo) {
#ifdef _WIN32
    GTEST_SKIP() << "the samples are POSIX shell commands, and Windows has no /bin/sh";
#endif
    const std::vector<fs::path> files = documents();
    ASSERT_GE(files.size(), 4U);
    for (const fs::path& file : files) {
        const std::vector<Sample> samples = samplesOf(file);
        EXPECT_FALSE(samples.empty()) << file << " shows no sample";
        for (const Sample& sample : samples) {
            const std::string script =
                std::string("PATH=") + BIN_DIR + ":$PATH; exec 2>&1 </dev/null; " + sample.command;
            const bool vietnamese = file.parent_path().filename() == "vi";
            const RunResult run =
                runProgram("/bin/sh", "",
                           {.arguments = {"-c", script},
                            .locale = vietnamese ? std::vector<std::string>{lichtest::vietnamese}
                                                 : std::vector<std::string>{}});
            const std::string shown = sample.cut ? run.out.substr(0, sample.output.size()) : run.out;
            EXPECT_EQ(shown, sample.output) << file << ":" << sample.line << ": $ " << sample.command;
        }
    }
}

} // namespace
