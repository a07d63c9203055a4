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
#include <fstream>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "test_folder.hpp"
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

// A program shown whole in a library's page (section 3), which its samples
// then compile: an .EX block whose first line names the file, "/* tet.c */"
// or "// tet.cpp".
struct SourceFile {
    std::string name;
    std::string text;
};

struct Samples {
    std::vector<Sample> commands;
    std::vector<SourceFile> files;
};

// The file that the first line of a block names, or "".
std::string sourceFileNamed(const std::string& line) {
    if (line.size() > 6 && line.rfind("/* ", 0) == 0 && line.compare(line.size() - 3, 3, " */") == 0) {
        return line.substr(3, line.size() - 6);
    }
    return line.rfind("// ", 0) == 0 && line.find(' ', 3) == std::string::npos ? line.substr(3) : "";
}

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

bool startsSourceFile(const std::vector<std::string>& lines, std::size_t at) {
    return lines[at] == ".EX" && at + 1 < lines.size() && !sourceFileNamed(lines[at + 1]).empty();
}

// The program of the block that starts at lines[at], with `at` moved onto
// the block's end.
SourceFile sourceFileAt(const std::vector<std::string>& lines, std::size_t& at) {
    SourceFile source{sourceFileNamed(lines[at + 1]), ""};
    for (at += 2; at < lines.size() && lines[at] != ".EE"; ++at) {
        source.text += unescapeRoff(lines[at]) + "\n";
    }
    return source;
}

Samples samplesOf(const fs::path& file) {
    const bool manPage = file.extension() == ".1" || file.extension() == ".3";
    const std::vector<std::string> lines = splitLines(readFile(file.string()));
    Samples found;
    std::vector<Sample>& samples = found.commands;
    bool inSamples = false;
    bool inOtherBlock = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& raw = lines[at];
        if (manPage && startsSourceFile(lines, at)) {
            found.files.push_back(sourceFileAt(lines, at));
        } else if (manPage ? raw == ".EX" : (raw == "```" && !inSamples && !inOtherBlock)) {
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
    return found;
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
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".1" || entry.path().extension() == ".3")) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// A library page's programs are written into a folder of their own and
// its samples run there, with the library installed beside them for
// pkg-config to find, as a user builds them: the shell commands that go
// there and set pkg-config's path.
std::string librarySetUp(const fs::path& page, const std::vector<SourceFile>& sources) {
    const fs::path folder = freshTestFolder("lich-doc-samples-") / page.parent_path().filename();
    fs::create_directories(folder);
    for (const SourceFile& source : sources) {
        std::ofstream(folder / source.name, std::ios::binary) << source.text;
    }
    const std::string prefix = (folder / "prefix").string();
    const RunResult installed =
        runProgram(CMAKE_COMMAND, "",
                   {.arguments = {"--install", BUILD_DIR, "--component", "library", "--prefix", prefix}});
    EXPECT_EQ(installed.status, 0) << installed.out << installed.err;
    return "cd '" + folder.string() + "' && export PKG_CONFIG_PATH='" + prefix + "/" + LIBDIR +
           "/pkgconfig'; ";
}

// Under the sanitizers the library holds their calls, which a sample
// built with the compiler alone does not link: the library's pages are
// left to the other builds.
#ifdef LICH_SANITIZED
constexpr bool libraryInstalled = false;
#else
constexpr bool libraryInstalled = true;
#endif

// Every sample of one document, run and compared.
void checkSamplesOf(const fs::path& file) {
    const auto [samples, sources] = samplesOf(file);
    EXPECT_FALSE(samples.empty()) << file << " shows no sample";
    if (!sources.empty() && !libraryInstalled) {
        return;
    }
    const std::string setUp = sources.empty() ? "" : librarySetUp(file, sources);
    for (const Sample& sample : samples) {
        const std::string script =
            setUp + "PATH=" + BIN_DIR + ":$PATH; exec 2>&1 </dev/null; " + sample.command;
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

TEST(DocSamples, EveryReadmeAndManPageShowsWhatTheProgramsDo) {
#ifdef _WIN32
    GTEST_SKIP() << "the samples are POSIX shell commands, and Windows has no /bin/sh";
#endif
    const std::vector<fs::path> files = documents();
    ASSERT_GE(files.size(), 4U);
    for (const fs::path& file : files) {
        checkSamplesOf(file);
    }
}

} // namespace
