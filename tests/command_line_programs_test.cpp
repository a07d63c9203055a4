// Every program's command line, end to end: the answers as arguments, the
// date words, --today, --help and --version, the usage errors and their
// exit status, answer files as Windows editors save them, and lunarcal's
// colour.
#include <gtest/gtest.h>

#include "console.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "expect_run.hpp"
#include "grid_oracle.hpp"
#include "lunar_listing.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* path;
    const char* prompt;
    // The numbers --today stands for: "d m y", "m y", "y" or the lunar year
    // of today, "lunar y"; "" without --today.
    const char* today;
    std::vector<std::string> answer; // an answer, as arguments
};

const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"monthcal", monthcal, monthcalPrompt, "m y", {"2", "2024"}},
        {"yearcal", yearcal, yearPrompt, "y", {"2024"}},
        {"cycleyear", cycleyear, yearPrompt, "y", {"2024"}},
        {"lunardate", lunardate, lunardatePrompt, "d m y", {"10", "2", "2024"}},
        {"solardate", solardate, solardatePrompt, "", {"1", "4", "2020"}},
        {"lunarcal", lunarcal, lunarcalPrompt, "m y", {"5", "2020"}},
        {"lunaryear", lunaryear, yearPrompt, "lunar y", {"2025"}},
    };
    return all;
}

const Program& program(const std::string& name) {
    for (const Program& each : programs()) {
        if (name == each.name) {
            return each;
        }
    }
    throw std::invalid_argument("no program " + name);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Standard input closed: a program that read it would report so.
RunResult runWith(const Program& program, const std::vector<std::string>& arguments,
                  const RunOptions& options = {}) {
    RunOptions withArguments = options;
    withArguments.arguments = arguments;
    if (options.input == Input::text) {
        withArguments.input = Input::closed;
    }
    return runProgram(program.path, "", withArguments);
}

// Every golden dialogue again, its answer given as arguments after the
// options of its command line: the same output without the prompt, and
// standard input never read.
TEST(Arguments, EveryGoldenAnswerGivesTheDialoguesOutputWithoutThePrompt) {
    int cases = 0;
    for (const auto& folder : fs::directory_iterator(GOLDEN_DIR)) {
        // lunarevents has no dialogue: its golden cases are arguments already.
        if (folder.path().filename() == "lunarevents") {
            continue;
        }
        const Program& answered = program(folder.path().filename().string());
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".in") {
                continue;
            }
            fs::path expected = file.path();
            expected.replace_extension(".out");
            const std::string dialogue = readFile(expected.string());
            ASSERT_EQ(dialogue.rfind(answered.prompt, 0), 0U) << expected;
            std::vector<std::string> words = goldenArguments(file.path());
            for (const std::string& word : wordsOf(readFile(file.path().string()))) {
                words.push_back(word);
            }
            expectRun(runWith(answered, words), dialogue.substr(std::string_view(answered.prompt).size()), "",
                      0, shown(answered.name, words));
            ++cases;
        }
    }
    EXPECT_GT(cases, 0);
}

// What is on standard input does not count once the answer is given.
TEST(Arguments, LeaveStandardInputUnread) {
    for (const Program& each : programs()) {
        const RunResult typed = runProgram(each.path, "");
        const RunResult given = runWith(each, each.answer);
        ASSERT_EQ(given.status, 0) << each.name;
        expectRun(runProgram(each.path, "not an answer\n", {.arguments = each.answer}), given.out, "", 0,
                  each.name);
        EXPECT_NE(typed.out, given.out) << each.name;
    }
}

// Arguments are checked as the typed numbers are, in the same order, with
// the same messages.
TEST(Arguments, AreCheckedAsTheTypedAnswers) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"monthcal", {"13", "2024"}},
        {"monthcal", {"13", "x"}},
        {"monthcal", {"x", "13"}},
        {"monthcal", {"2", "2024abc"}},
        {"monthcal", {"2", "2147483648"}},
        {"monthcal", {"+2", "-0"}},
        {"monthcal", {"", "2"}},
        {"yearcal", {"2024.5"}},
        {"yearcal", {"-2147483649"}},
        {"yearcal", {"-2147483648"}},
        {"cycleyear", {"-44"}},
        {"cycleyear", {"Giap"}},
        {"lunardate", {"30", "2", "2024"}},
        {"lunardate", {"32", "x", "2024"}},
        {"lunardate", {"1", "1", "2200"}},
        {"lunardate", {"10/2/2024x"}},
        {"lunardate", {"10/2"}},
        {"lunardate", {"10/2", "2024"}},
        {"solardate", {"1/4", "2020"}},
        {"lunardate", {"10"}},
        {"lunardate", {"10/2/2024"}},
        {"lunardate", {"1-1-1800"}},
        {"solardate", {"30", "1", "2024"}},
        {"solardate", {"30.5.1998"}},
        {"solardate", {"1/13/2020"}},
        {"lunarcal", {"12", "1799"}},
        {"lunarcal", {"0", "x"}},
    };
    for (const Case& c : cases) {
        const Program& answered = program(c.program);
        std::string typed;
        for (const std::string& argument : c.arguments) {
            typed += argument + " ";
        }
        const RunResult dialogue = runProgram(answered.path, typed);
        ASSERT_EQ(dialogue.out.rfind(answered.prompt, 0), 0U) << typed;
        expectRun(runWith(answered, c.arguments),
                  dialogue.out.substr(std::string_view(answered.prompt).size()), dialogue.err,
                  dialogue.status, shown(c.program, c.arguments));
    }
}

// A command line that a program refuses, and its message.
struct Refused {
    const char* program;
    std::vector<std::string> arguments;
    const char* message;
};

// Every word counts: white space within a word is no separator, and a word
// that is not one whole answer is refused with the message of a typed
// answer that is no number.
TEST(Arguments, EachIsOneWholeAnswer) {
    const Refused cases[] = {
        {"monthcal", {"2 2024", "x"}, "Loi: thang va nam phai la so nguyen\n"},
        {"monthcal", {"2", "2024 2025"}, "Loi: thang va nam phai la so nguyen\n"},
        {"monthcal", {"2\t", "2024"}, "Loi: thang va nam phai la so nguyen\n"},
        {"yearcal", {"2024 5"}, "Loi: nam phai la so nguyen\n"},
        {"cycleyear", {" 2024"}, "Loi: nam phai la so nguyen\n"},
        {"lunardate", {"10 2 2024"}, "Loi: ngay, thang va nam phai la so nguyen\n"},
        {"lunardate", {"10", "2", "2024\n5"}, "Loi: ngay, thang va nam phai la so nguyen\n"},
        {"solardate", {"1 4", "2020", "x"}, "Loi: ngay, thang va nam phai la so nguyen\n"},
        {"lunarcal", {"5 2020", "6"}, "Loi: thang va nam phai la so nguyen\n"},
        {"lunaryear", {"2025 2026"}, "Loi: nam phai la so nguyen\n"},
    };
    for (const Refused& c : cases) {
        expectRun(runWith(program(c.program), c.arguments), "", c.message, 1, shown(c.program, c.arguments));
    }
}

// lunardate and solardate take a date as they write it, typed or given:
// one word, the same separator twice.
TEST(DateWords, AnswerAsTheThreeNumbersDo) {
    struct Case {
        const char* program;
        const char* numbers;
        const char* word;
    };
    const Case cases[] = {
        {"lunardate", "10 2 2024", "10/2/2024"},  {"lunardate", "10 2 2024", "10-2-2024"},
        {"lunardate", "10 2 2024", "10.2.2024"},  {"lunardate", "1 1 2000", "01/01/2000"},
        {"lunardate", "23 5 2020", "+23/5/2020"}, {"lunardate", "31 12 2199", "31.12.2199"},
        {"solardate", "1 4 2020", "1/4/2020"},    {"solardate", "30 4 2020", "30-4-2020"},
        {"solardate", "1 1 1800", "1.1.1800"},
    };
    for (const Case& c : cases) {
        const Program& answered = program(c.program);
        const RunResult expected = runProgram(answered.path, std::string(c.numbers) + "\n");
        ASSERT_EQ(expected.status, 0) << c.numbers;
        expectRun(runProgram(answered.path, std::string(c.word) + "\n"), expected.out, "", 0, c.word);
        expectRun(runProgram(answered.path, std::string(" \t") + c.word + "\r\n"), expected.out, "", 0,
                  c.word);
        expectRun(runWith(answered, {c.word}), expected.out.substr(std::string_view(answered.prompt).size()),
                  "", 0, c.word);
    }
}

std::string usageError(const std::string& message, const std::string& name) {
    return "Loi: " + message + "\nXem: " + name + " --help\n";
}

TEST(UsageErrors, NameWhatIsWrongAndPointToTheHelpWithStatus2) {
    const Refused cases[] = {
        {"monthcal", {"--foo"}, "tuy chon khong hop le: --foo"},
        {"monthcal", {"2"}, "thieu doi so"},
        {"monthcal", {"1", "2", "3"}, "thua doi so: 3"},
        {"monthcal", {"--today", "2", "2024"}, "thua doi so: 2"},
        {"monthcal", {"--today=2"}, "tuy chon --today khong nhan gia tri"},
        {"monthcal", {"--color"}, "tuy chon khong hop le: --color"},
        {"yearcal", {"-x"}, "tuy chon khong hop le: -x"},
        {"yearcal", {"2024", "2025"}, "thua doi so: 2025"},
        {"yearcal", {"2024", "-t"}, "thua doi so: 2024"},
        {"cycleyear", {"--", "-44", "-45"}, "thua doi so: -45"},
        {"cycleyear", {"--help=1"}, "tuy chon --help khong nhan gia tri"},
        {"lunardate", {"10", "2"}, "thieu doi so"},
        {"lunardate", {"10", "2", "2024", "1"}, "thua doi so: 1"},
        // However many: 34 words once counted as 2, and 33 as 1.
        {"monthcal", std::vector<std::string>(34, "2"), "thua doi so: 2"},
        {"cycleyear", std::vector<std::string>(33, "1"), "thua doi so: 1"},
        // A whole date word is the whole answer.
        {"lunardate", {"10/2/2024", "5"}, "thua doi so: 5"},
        {"lunardate", {"10/2/2024", "5", "6"}, "thua doi so: 5"},
        {"solardate", {"1.4.2020", "x"}, "thua doi so: x"},
        {"solardate", {"1-4-2020", "2", "3"}, "thua doi so: 2"},
        {"lunardate", {"-t", "10/2/2024"}, "thua doi so: 10/2/2024"},
        {"solardate", {"--today"}, "tuy chon khong hop le: --today"},
        {"solardate", {"-t"}, "tuy chon khong hop le: -t"},
        {"solardate", {"1", "4"}, "thieu doi so"},
        {"lunarcal", {"--color=blue"}, "--color phai la auto, always hoac never: blue"},
        {"lunarcal", {"--colour"}, "tuy chon khong hop le: --colour"},
        {"lunarcal", {"5"}, "thieu doi so"},
        {"lunarcal", {"5", "2020", "--today"}, "thua doi so: 5"},
        {"lunardate", {"--historical=east", "1", "2", "1965"}, "tuy chon khong hop le: --historical=east"},
        {"lunardate", {"--historical=", "1", "2", "1965"}, "tuy chon khong hop le: --historical="},
        {"lunardate", {"--historical=North", "1/2/1965"}, "tuy chon khong hop le: --historical=North"},
        {"lunardate", {"--historical", "north", "1", "2", "1965"}, "thua doi so: north"},
        {"solardate",
         {"--historical=south=north", "1/1/1968"},
         "tuy chon khong hop le: --historical=south=north"},
        {"solardate", {"--historical", "south", "1/1/1968"}, "thieu doi so"},
        {"lunarcal", {"--historical=hue", "2", "1965"}, "tuy chon khong hop le: --historical=hue"},
        {"lunaryear", {"--historical=", "1965"}, "tuy chon khong hop le: --historical="},
        {"lunaryear", {"--historical", "north", "1965"}, "thua doi so: north"},
    };
    for (const Refused& c : cases) {
        expectRun(runWith(program(c.program), c.arguments), "", usageError(c.message, c.program), 2,
                  shown(c.program, c.arguments));
    }
}

// The parts every help text has, and the options of its program.
void expectHelpParts(const Program& each, const std::string& help) {
    const std::string name = each.name;
    EXPECT_EQ(help.rfind("Cach dung: " + name + " ", 0), 0U) << help;
    for (const char* part :
         {"\nTuy chon:\n", "  -h, --help", "  -V, --version", "\nTrang thai thoat: 0 ", "\nVi du: "}) {
        EXPECT_NE(help.find(part), std::string::npos) << name << " has no " << part;
    }
    EXPECT_EQ(help.find("--today") != std::string::npos, !std::string(each.today).empty()) << name;
    EXPECT_NE(help.find(each.prompt), std::string::npos) << name << " does not quote its prompt";
}

// The example at the end is a run that answers.
void expectExampleRuns(const Program& each, const std::string& help) {
    const std::size_t example = help.find("\nVi du: ");
    ASSERT_NE(example, std::string::npos) << each.name;
    const std::vector<std::string> words = wordsOf(help.substr(example + 8));
    ASSERT_FALSE(words.empty()) << each.name;
    EXPECT_EQ(words[0], each.name);
    const RunResult run = runWith(each, std::vector<std::string>(words.begin() + 1, words.end()));
    EXPECT_EQ(run.status, 0) << each.name << ": " << help.substr(example) << run.err;
}

// Plain text in the C locale, in lines that a terminal of 80 columns holds.
void expectPlainLines(const char* name, const std::string& help) {
    for (const std::string& line : splitLines(help)) {
        EXPECT_LE(line.size(), 80U) << name << ": " << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << name << ": " << line;
    }
}

// Every program of the suite: the seven above, and lunarevents, which takes
// its years and its list on the command line and has no dialogue.
struct Named {
    const char* name;
    const char* path;
};

std::vector<Named> suite() {
    std::vector<Named> all;
    for (const Program& each : programs()) {
        all.push_back({each.name, each.path});
    }
    all.push_back({"lunarevents", lunarevents});
    return all;
}

RunResult runNamed(const Named& each, const std::vector<std::string>& arguments, RunOptions options = {}) {
    options.arguments = arguments;
    options.input = Input::closed;
    return runProgram(each.path, "", options);
}

TEST(Help, EveryProgramSaysHowToUseIt) {
    for (const Program& each : programs()) {
        const RunResult help = runWith(each, {"--help"});
        ASSERT_EQ(help.status, 0) << each.name;
        EXPECT_EQ(help.err, "") << each.name;
        expectRun(runWith(each, {"-h"}), help.out, "", 0, each.name);
        expectHelpParts(each, help.out);
        expectExampleRuns(each, help.out);
        expectPlainLines(each.name, help.out);
    }
}

// Help and version win over what follows them, as in GNU programs.
TEST(Help, ComesBeforeAnythingElse) {
    for (const Program& each : programs()) {
        const RunResult help = runWith(each, {"--help"});
        expectRun(runWith(each, {"--help", "--foo", "1", "2", "3", "4"}), help.out, "", 0, each.name);
        expectRun(runWith(each, each.answer), runWith(each, each.answer).out, "", 0, each.name);
        std::vector<std::string> answerThenHelp = each.answer;
        answerThenHelp.emplace_back("-h");
        expectRun(runWith(each, answerThenHelp), help.out, "", 0, each.name);
    }
}

TEST(Help, SlashQuestionMarkIsHelpOnWindowsOnly) {
    for (const Named& each : suite()) {
        const RunResult run = runNamed(each, {"/?"});
#ifdef _WIN32
        expectRun(run, runNamed(each, {"--help"}).out, "", 0, each.name);
#else
        // A word: too few for the programs that take two, no number for the others.
        const std::string name = each.name;
        EXPECT_EQ(run.status, name == "monthcal" || name == "lunarcal" ? 2 : 1)
            << each.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << each.name;
#endif
    }
}

// lunarevents' help has the parts of the others', less the prompt.
TEST(Help, LunareventsSaysHowToUseIt) {
    const Named each{"lunarevents", lunarevents};
    const RunResult help = runNamed(each, {"--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    expectRun(runNamed(each, {"-h"}), help.out, "", 0, each.name);
    EXPECT_EQ(help.out.rfind("Cach dung: lunarevents ", 0), 0U) << help.out;
    for (const char* part : {"\nTuy chon:\n", "  -h, --help", "  -V, --version", "  --ics", "  -o, --output",
                             "\nTrang thai thoat: 0 ", "\nVi du:"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << "no " << part;
    }
    expectPlainLines(each.name, help.out);
}

TEST(Version, NamesTheProgramTheSuiteItsVersionAndTheLicence) {
    for (const Named& each : suite()) {
        const std::string expected = std::string(each.name) + " (lich) " + LICH_VERSION +
                                     "\nGiay phep MIT <https://opensource.org/licenses/MIT>\n";
        expectRun(runNamed(each, {"--version"}), expected, "", 0, each.name);
        expectRun(runNamed(each, {"-V"}), expected, "", 0, each.name);
    }
}

TEST(ExitStatus, IsOneWhenHelpOrVersionCannotBeWritten) {
    for (const Named& each : suite()) {
        for (const char* option : {"--help", "--version"}) {
            expectRun(runNamed(each, {option}, {.stdoutToDevFull = true}), "",
                      "Loi: khong ghi duoc ket qua\n", 1, shown(each.name, {option}));
        }
    }
}

// Today's date in a zone of a fixed offset, from this test's own clock.
struct Zone {
    const char* tz; // POSIX and the Windows C runtime read it alike
    int hoursEast;
};

std::chrono::year_month_day todayIn(const Zone& zone) {
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(zone.hoursEast);
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now)};
}

// The lunar month that holds a solar day, from the generator's listing.
const ListedMonth& listedMonthOf(std::chrono::sys_days day) {
    for (const ListedMonth& month : listedMonths()) {
        if (day >= month.firstDay && day < month.firstDay + std::chrono::days{month.length}) {
            return month;
        }
    }
    throw std::out_of_range("no listed month holds the day");
}

std::vector<std::string> numbersOf(const std::chrono::year_month_day& date, const std::string& which) {
    if (which == "lunar y") {
        return {std::to_string(listedMonthOf(std::chrono::sys_days{date}).year)};
    }
    std::vector<std::string> numbers;
    if (which == "d m y") {
        numbers.push_back(std::to_string(unsigned{date.day()}));
    }
    if (which != "y") {
        numbers.push_back(std::to_string(unsigned{date.month()}));
    }
    numbers.push_back(std::to_string(int{date.year()}));
    return numbers;
}

// A TZ of the zone database is never read as UTC without a word: glibc
// reads it, and on Windows, whose C runtime cannot, it gives way to the
// system's zone. A run that straddles midnight is tried again.
TEST(Today, TakesAZoneOfTheDatabaseOrTheSystems) {
    const Program& lunardate = program("lunardate");
#ifdef _WIN32
    const char* sameZone = nullptr; // the system's
#else
    const char* sameZone = "ICT-7";
#endif
    for (int attempt = 0; attempt < 3; ++attempt) {
        const RunResult named = runWith(lunardate, {"--today"}, {.timeZone = "Asia/Ho_Chi_Minh"});
        const RunResult same = runWith(lunardate, {"--today"}, {.timeZone = sameZone});
        if (named.out == same.out || attempt == 2) {
            expectRun(named, same.out, "", 0, "TZ=Asia/Ho_Chi_Minh");
            break;
        }
    }
    for (const char* read : {"ICT-7", "UTC", "EST5EDT", "XYZ+12", "IST-5:30", "ABC+08:00:00"}) {
        EXPECT_TRUE(lich::isRuntimeTimeZone(read)) << read;
    }
    for (const char* unread : {"Asia/Ho_Chi_Minh", ":Asia/Saigon", "UTC+", "IC-7", "ICT-123", ""}) {
        EXPECT_FALSE(lich::isRuntimeTimeZone(unread)) << unread;
    }
}

// The answer for today, in three zones that are a day apart most of the
// time; a run that straddles midnight there is tried again.
TEST(Today, AnswersAsTheNumbersOfTodaysDateDo) {
    const Zone zones[] = {{"UTC", 0}, {"XYZ-14", 14}, {"XYZ+12", -12}};
    for (const Program& each : programs()) {
        if (std::string(each.today).empty()) {
            continue;
        }
        for (const Zone& zone : zones) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                const std::chrono::year_month_day before = todayIn(zone);
                const RunResult today = runWith(each, {"--today"}, {.timeZone = zone.tz});
                const RunResult shortly = runWith(each, {"-t"}, {.timeZone = zone.tz});
                const RunResult numbers = runWith(each, numbersOf(before, each.today), {.timeZone = zone.tz});
                if (todayIn(zone) != before) {
                    continue;
                }
                ASSERT_EQ(numbers.status, 0) << each.name << " in " << zone.tz;
                expectRun(today, numbers.out, "", 0, std::string(each.name) + " --today in " + zone.tz);
                expectRun(shortly, numbers.out, "", 0, std::string(each.name) + " -t in " + zone.tz);
                break;
            }
        }
    }
}

// UTF-16LE as PowerShell 5.1 writes it: the mark FF FE, then each character
// in two bytes, low byte first, and CRLF line ends.
std::string utf16le(const std::string& text) {
    std::string encoded = "\xff\xfe";
    for (const char c : text) {
        if (c == '\n') {
            encoded += std::string("\r\0", 2);
        }
        encoded += c;
        encoded += '\0';
    }
    return encoded;
}

// A mark cut short, or anywhere but at the start, is a wrong byte as any
// other: refused as input that starts with a letter is.
void expectWrongMarksRefused(const Program& each, const std::string& answer) {
    const std::string refusal = runProgram(each.path, "x" + answer).err;
    for (const std::string& wrong :
         {"\xef\xbb" + answer, "\xef" + answer, "\xff" + answer, "\xfe\xff" + answer,
          " \xef\xbb\xbf" + answer, "\xef\xbb\xbf\xef\xbb\xbf" + answer}) {
        expectRun(runProgram(each.path, wrong), each.prompt, refusal, 1,
                  std::string(each.name) + ": " + wrong);
    }
}

TEST(ByteOrderMark, IsReadAsTheSameAnswerWithoutIt) {
    for (const Program& each : programs()) {
        std::string answer;
        for (const std::string& word : each.answer) {
            answer += word + " ";
        }
        answer += "\n";
        const RunResult plain = runProgram(each.path, answer);
        ASSERT_EQ(plain.status, 0) << each.name;
        expectRun(runProgram(each.path, "\xef\xbb\xbf" + answer), plain.out, "", 0,
                  std::string(each.name) + " after UTF-8's mark");
        expectRun(runProgram(each.path, utf16le(answer)), plain.out, "", 0,
                  std::string(each.name) + " in UTF-16LE");
        expectWrongMarksRefused(each, answer);
    }
    // Characters past ASCII in UTF-16LE are no digits.
    expectRun(runProgram(monthcal, "\xff\xfe\x32\x00\x20\x00\xe9\x00"), monthcalPrompt,
              "Loi: thang va nam phai la so nguyen\n", 1, "2 \xc3\xa9 in UTF-16LE");
    expectRun(runProgram(monthcal, "\xff\xfe\x32\x00\x20\x00\x32\x01"), monthcalPrompt,
              "Loi: thang va nam phai la so nguyen\n", 1, "2 U+0132 in UTF-16LE");
}

// ECMA-48 colour escapes: "\x1b[" attributes "m" ... "\x1b[0m".
struct StyledCell {
    std::string text;
    std::set<int> attributes;
};

// The output without its escapes, and the cells of `width` columns of each
// line from `firstGridLine` on, with the attributes of their text.
struct Colour {
    std::string plain;
    std::vector<std::vector<StyledCell>> rows;
};

// The attributes that "\x1b[1;7m" sets: 1 and 7; the reset, 0, sets none.
std::set<int> attributesOf(const std::string& parameters) {
    std::set<int> attributes;
    std::istringstream numbers(parameters);
    for (std::string number; std::getline(numbers, number, ';');) {
        if (std::stoi(number) != 0) {
            attributes.insert(std::stoi(number));
        }
    }
    return attributes;
}

// A line's cells, from its characters and the attributes of each; no
// padding space may be coloured.
std::vector<StyledCell> cellsOf(const std::string& line, const std::vector<std::set<int>>& styles,
                                std::size_t width) {
    std::vector<StyledCell> cells;
    for (std::size_t cell = 0; cell < line.size(); cell += width) {
        StyledCell styled;
        for (std::size_t column = cell; column < std::min(line.size(), cell + width); ++column) {
            if (line[column] == ' ') {
                EXPECT_TRUE(styles[column].empty()) << "a padding space in colour: " << line;
                continue;
            }
            styled.text += line[column];
            styled.attributes = styles[column];
        }
        cells.push_back(styled);
    }
    return cells;
}

Colour readColour(const std::string& out, std::size_t firstGridLine, std::size_t width) {
    Colour colour;
    std::set<int> current;
    std::string line;
    std::vector<std::set<int>> styles; // of each character of the line
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < out.size(); ++at) {
        if (out.compare(at, 2, "\x1b[") == 0) {
            const std::size_t end = out.find('m', at);
            current = attributesOf(out.substr(at + 2, end - at - 2));
            at = end;
        } else if (out[at] != '\n') {
            colour.plain += out[at];
            line += out[at];
            styles.push_back(current);
        } else {
            colour.plain += '\n';
            if (lineNumber++ >= firstGridLine) {
                colour.rows.push_back(cellsOf(line, styles, width));
            }
            line.clear();
            styles.clear();
        }
    }
    return colour;
}

// The days of the month that the line "Ngay le: 2 Ong Cong Ong Tao, 9 Giao
// Thua (nghi)" under lunarcal's grid names, and those of them that are a
// whole day off, marked " (nghi)"; an afternoon off is not.
struct FestivalDays {
    std::set<int> all;
    std::set<int> daysOff;
};
FestivalDays festivalDaysOf(const std::string& plain) {
    FestivalDays days;
    const std::size_t line = plain.find("\nNgay le: ");
    if (line == std::string::npos) {
        return days;
    }
    const std::string named = plain.substr(line + 10, plain.find('\n', line + 1) - line - 10);
    for (std::size_t at = 0;;) {
        const int day = std::stoi(named.substr(at));
        days.all.insert(day);
        const std::size_t comma = named.find(", ", at);
        const std::string festival =
            named.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (festival.ends_with(" (nghi)")) {
            days.daysOff.insert(day);
        }
        if (comma == std::string::npos) {
            return days;
        }
        at = comma + 2;
    }
}

// The attributes of a day's solar cell and of its lunar cell, by the
// rules: Sundays and whole days off red, other festival days underlined,
// today reversed, the lunar day dimmed but mung 1 and ram (the 15th) bold.
std::pair<std::set<int>, std::set<int>> attributesOfDay(std::chrono::sys_days date, bool festival,
                                                        bool dayOff, bool today) {
    std::set<int> solar;
    std::set<int> lunar;
    const int lunarDay = static_cast<int>((date - listedMonthOf(date).firstDay).count()) + 1;
    lunar.insert(lunarDay == 1 || lunarDay == 15 ? 1 : 2);
    if (std::chrono::weekday{date} == std::chrono::Sunday || dayOff) {
        solar.insert(31);
    }
    if (festival && !dayOff) {
        solar.insert(4);
    }
    if (today) {
        solar.insert(7);
        lunar.insert(7);
    }
    return {solar, lunar};
}

struct Marked {
    FestivalDays festivals;
    int today; // 0 for none
};

// The solar and the lunar cell of `day` (blank before the 1st).
void expectCellsOfDay(const StyledCell& solarCell, const StyledCell& lunarCell, int year, int month, int day,
                      const Marked& marked, const std::string& where) {
    const std::string at = where + ", day " + std::to_string(day);
    if (day < 1) {
        EXPECT_EQ(solarCell.text, "") << at;
        EXPECT_EQ(lunarCell.text, "") << at;
        return;
    }
    const auto [solar, lunar] = attributesOfDay(std::chrono::sys_days{std::chrono::year{year} / month / day},
                                                marked.festivals.all.contains(day),
                                                marked.festivals.daysOff.contains(day), day == marked.today);
    EXPECT_EQ(solarCell.text, std::to_string(day)) << at;
    EXPECT_EQ(solarCell.attributes, solar) << at;
    EXPECT_EQ(lunarCell.attributes, lunar) << at;
}

// The lines from `row` on have no colour.
void expectNoColourFrom(const Colour& colour, std::size_t row, const std::string& where) {
    for (; row < colour.rows.size(); ++row) {
        for (const StyledCell& cell : colour.rows[row]) {
            EXPECT_TRUE(cell.attributes.empty()) << where << ": colour under the grid";
        }
    }
}

// Checks lunarcal's colour for `month` of `year`, with `today` the day of
// the month shown as today (0 for none). The escapes taken out, the output
// is the plain one; the lines under the grid have no colour.
void expectColourOfMonth(const std::string& out, int year, int month, int today, const std::string& where) {
    const RunResult plain = runWith(program("lunarcal"), {std::to_string(month), std::to_string(year)});
    const Colour colour = readColour(out, 3, 7);
    EXPECT_EQ(colour.plain, plain.out) << where;
    const Marked marked{festivalDaysOf(plain.out), today};
    const int first = oracleWeekday(year, month, 1);
    const auto gridLines = static_cast<std::size_t>((first + oracleMonthLength(year, month) - 1) / 7 + 1) * 2;
    ASSERT_GE(colour.rows.size(), gridLines) << where;
    int solarCells = 0;
    for (std::size_t row = 0; row < gridLines; row += 2) {
        for (std::size_t cell = 0; cell < colour.rows[row].size(); ++cell) {
            const int day = static_cast<int>(row / 2 * 7 + cell) - first + 1;
            solarCells += day >= 1 ? 1 : 0;
            expectCellsOfDay(colour.rows[row][cell], colour.rows[row + 1][cell], year, month, day, marked,
                             where);
        }
    }
    EXPECT_EQ(solarCells, oracleMonthLength(year, month)) << where;
    expectNoColourFrom(colour, gridLines, where);
}

TEST(Colour, AlwaysFollowsTheRulesAndStripsToThePlainOutput) {
    struct Month {
        int year, month;
    };
    // A month of many festivals, one of a leap month, one of three lunar
    // months, the first and the last of the range; months whose festivals
    // were days off, whole or afternoons, in some years and not in others.
    for (const Month m : {Month{2024, 2}, Month{2020, 5}, Month{2000, 7}, Month{1800, 1}, Month{2199, 12},
                          Month{1980, 9}, Month{1994, 4}, Month{1960, 1}, Month{1976, 12}, Month{1977, 12}}) {
        const RunResult run =
            runWith(program("lunarcal"), {"--color=always", std::to_string(m.month), std::to_string(m.year)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\x1b["), std::string::npos);
        expectColourOfMonth(run.out, m.year, m.month, 0,
                            std::to_string(m.month) + " " + std::to_string(m.year));
    }
}

// The colour of the solar cells that the law decides: red for a whole day
// off of that year, underlined for a festival that is not one (an
// afternoon off included), on a terminal as `--color` alone colours it.
TEST(Colour, RedIsForSundaysAndWholeDaysOffOfThatYear) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo-terminals";
#endif
    const struct {
        int month, year;
        std::vector<std::pair<int, std::set<int>>> days; // day of the month, attributes of its solar cell
    } cases[] = {
        // Quoc Khanh, its second day a day off then; Sunday the 7th.
        {9, 1980, {{1, {}}, {2, {31}}, {3, {31}}, {7, {31}}}},
        {9, 1995, {{2, {31}}, {3, {31}}, {4, {}}}}, // 3/9/1995 a Sunday
        {9, 1996, {{2, {31}}, {3, {}}}},
        // The afternoon of 30/4 off until 1994, the whole day from 1995.
        {4, 1994, {{30, {4}}}},
        {4, 1995, {{30, {31}}}},
        // 25/12 off from 1951 to 1976; Christmas of 1977 a Sunday.
        {12, 1976, {{25, {31}}}},
        {12, 1978, {{25, {4}}}},
        // 8/3, no day off ever; Tet of 2024 and its three days, Giao Thua
        // off, Ong Cong Ong Tao not.
        {3, 2024, {{8, {4}}, {10, {31}}}},
        {2, 2024, {{2, {4}}, {9, {31}}, {10, {31}}, {11, {31}}, {12, {31}}, {13, {}}, {19, {4}}}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> arguments = {"--color", std::to_string(c.month),
                                                    std::to_string(c.year)};
        const InteractiveRun run =
            runInteractively(lunarcal, "", "", Channel::terminal,
                             {.arguments = arguments, .environment = {"TERM=xterm", "NO_COLOR"}});
        ASSERT_EQ(run.run.status, 0) << run.run.err;
        const std::string where = shown("lunarcal", arguments);
        expectColourOfMonth(run.run.out, c.year, c.month, 0, where);
        const Colour colour = readColour(run.run.out, 3, 7);
        const int first = oracleWeekday(c.year, c.month, 1);
        for (const auto& [day, attributes] : c.days) {
            const int cell = first + day - 1;
            EXPECT_EQ(colour.rows[static_cast<std::size_t>(cell / 7 * 2)][static_cast<std::size_t>(cell % 7)]
                          .attributes,
                      attributes)
                << where << ", day " << day;
        }
    }
}

TEST(Colour, ShowsTodayInReverseVideo) {
    for (const Zone zone : {Zone{"UTC", 0}, Zone{"XYZ-14", 14}}) {
        const std::chrono::year_month_day before = todayIn(zone);
        const RunResult run =
            runWith(program("lunarcal"), {"--today", "--color=always"}, {.timeZone = zone.tz});
        if (todayIn(zone) != before) {
            continue; // midnight came between
        }
        ASSERT_EQ(run.status, 0) << run.err;
        expectColourOfMonth(run.out, int{before.year()}, static_cast<int>(unsigned{before.month()}),
                            static_cast<int>(unsigned{before.day()}), zone.tz);
    }
}

// Where no colour is asked for, or automatic colour does not apply: the
// plain output, byte for byte.
TEST(Colour, NeverAndAutomaticOffATerminalArePlain) {
    const RunResult plain = runWith(program("lunarcal"), {"5", "2020"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--color=never", "5", "2020"},
                                                      {"--color=auto", "5", "2020"},
                                                      {"--color", "5", "2020"},
                                                      {"5", "2020", "--color=always", "--color=never"}}) {
        expectRun(runWith(program("lunarcal"), arguments, {.environment = {"TERM=xterm", "NO_COLOR"}}),
                  plain.out, "", 0, shown("lunarcal", arguments));
    }
    expectRun(runWith(program("lunarcal"), {"--color=always", "5", "2020"}, {.environment = {"NO_COLOR=1"}}),
              runWith(program("lunarcal"), {"--color=always", "5", "2020"}).out, "", 0,
              "--color=always wins over NO_COLOR");
}

// On a terminal, automatic colour follows NO_COLOR and TERM.
TEST(Colour, AutomaticOnATerminalFollowsNoColorAndTerm) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo-terminals";
#endif
    const std::string coloured = runWith(program("lunarcal"), {"--color=always", "5", "2020"}).out;
    const std::string plain = runWith(program("lunarcal"), {"5", "2020"}).out;
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        const std::string& out;
    };
    const Case cases[] = {
        {{"TERM=xterm-256color", "NO_COLOR"}, {"5", "2020"}, coloured},
        {{"TERM=xterm", "NO_COLOR="}, {"--color", "5", "2020"}, coloured},
        {{"TERM", "NO_COLOR"}, {"--color=auto", "5", "2020"}, coloured},
        {{"TERM=xterm", "NO_COLOR=1"}, {"5", "2020"}, plain},
        {{"TERM=dumb", "NO_COLOR"}, {"5", "2020"}, plain},
        {{"TERM=xterm", "NO_COLOR"}, {"--color=never", "5", "2020"}, plain},
        {{"TERM=dumb", "NO_COLOR=1"}, {"--color=always", "5", "2020"}, coloured},
    };
    for (const Case& c : cases) {
        const InteractiveRun run = runInteractively(lunarcal, "", "", Channel::terminal,
                                                    {.arguments = c.arguments, .environment = c.environment});
        std::string where = shown("lunarcal", c.arguments) + " with";
        for (const std::string& change : c.environment) {
            where += " " + change;
        }
        expectRun(run.run, c.out, "", 0, where);
    }
}

} // namespace
