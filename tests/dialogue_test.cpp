// What every program does when the dialogue goes wrong, or must reach the
// user before the input does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "expect_run.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
using namespace std::string_view_literals;

// One dialogue that succeeds, kept for each program so that the tests below can spoil a single
// part of it at a time. The output holds the prompt as well as the result, because both go to
// standard output.
struct Program {
    const char* path;
    const char* prompt;
    const char* input;
    std::string output; // the whole standard output for that input
};

// The golden files are read anew at each call and the list is returned by value, so a test cannot
// disturb another's copy. An input put here must succeed and must contain a line break: the Ctrl-Z
// test inserts text in front of the first one, and std::string::insert throws when find has found
// nothing. A program added here joins the loops over this list, but its refusals need rows of
// their own in the table below.
std::vector<Program> programs() {
    return {
        {monthcal, monthcalPrompt, "2 2024\n",
         readFile(goldenFile("monthcal/leap-february-from-thursday.out"))},
        {yearcal, yearPrompt, "2024\n", readFile(goldenFile("yearcal/2024.out"))},
        {cycleyear, yearPrompt, "2024\n", readFile(goldenFile("cycleyear/2024.out"))},
        {lunardate, lunardatePrompt, "10 2 2024\n", readFile(goldenFile("lunardate/tet-2024.out"))},
        {solardate, solardatePrompt, "1 4 2020\n", readFile(goldenFile("solardate/leap-twins-both.out"))},
        {lunarcal, lunarcalPrompt, "7 2000\n", readFile(goldenFile("lunarcal/three-lunar-months.out"))},
        {lunaryear, yearPrompt, "2024\n", readFile(goldenFile("lunaryear/2024.out"))},
    };
}

// A refusal has three parts that are checked together: standard output stops after the prompt,
// standard error holds exactly one message, and the exit status is 1.
TEST(EveryProgram, RefusesBadInputWithTheLegalRange) {
    constexpr const char* notIntegers = "Loi: thang va nam phai la so nguyen\n";
    constexpr const char* badMonth = "Loi: thang phai tu 1 den 12\n";
    constexpr const char* notInteger = "Loi: nam phai la so nguyen\n";
    // These bounds are those of a signed 32-bit integer, so the table tries the nearest values
    // outside them: 2147483648 is one too high and -2147483649 one too low. It is expected of
    // monthcal, yearcal and cycleyear, which take years outside 1800 to 2199 too.
    constexpr const char* badYear = "Loi: nam phai tu -2147483648 den 2147483647\n";
    constexpr const char* notDate = "Loi: ngay, thang va nam phai la so nguyen\n";
    // The four programs with a lunar side give this for a year that is a number but lies outside
    // the range, even one too large for 32 bits: "1 1 99999999999" gets this message and not
    // badYear.
    constexpr const char* outsideLunarRange = "Loi: am lich chi tinh cho nam 1800 den 2199\n";
    struct Case {
        const char* program;
        const char* prompt;
        // A view carries its own length, which the row with a NUL needs: "2 2024\0"sv is seven
        // characters long. As a plain C string it would end at the NUL and become the good input
        // "2 2024".
        std::string_view input;
        const char* err;
    };
    // The rows fix which message wins when several could apply. A malformed number is refused for
    // its form before its size, so "99999999999x" is no integer, while 2147483648 as a month is
    // merely out of range. Fields are judged from left to right: "10 0 x" complains of the month
    // and does not get to the x. The length of the month comes last, since it needs the whole
    // date: 29 2 2100 is refused with 28 days, as 2100 divides by 100 but not by 400 and is no
    // leap year.
    const Case cases[] = {
        {monthcal, monthcalPrompt, "", notIntegers},
        {monthcal, monthcalPrompt, "   \n", notIntegers},
        {monthcal, monthcalPrompt, "thang 2 2024", notIntegers},
        {monthcal, monthcalPrompt, "2, 2024", notIntegers},
        {monthcal, monthcalPrompt, "2", notIntegers},
        {monthcal, monthcalPrompt, "2 nam", notIntegers},
        {monthcal, monthcalPrompt, "- 2 2024", notIntegers},
        // A number ends at white space or at the end of the input.
        {monthcal, monthcalPrompt, "2-2024", notIntegers},
        {monthcal, monthcalPrompt, "2 2024abc", notIntegers},
        {monthcal, monthcalPrompt, "2 2024.5", notIntegers},
        {monthcal, monthcalPrompt, "2 2024\0"sv, notIntegers},
        {monthcal, monthcalPrompt, "2 0x7E8", notIntegers},
        {monthcal, monthcalPrompt, "2x 2024", notIntegers},
        {monthcal, monthcalPrompt, "99999999999x 2024", notIntegers},
        {monthcal, monthcalPrompt, "++2 2024", notIntegers},
        {monthcal, monthcalPrompt, "0 2024", badMonth},
        {monthcal, monthcalPrompt, "13 2024", badMonth},
        {monthcal, monthcalPrompt, "-1 2024", badMonth},
        {monthcal, monthcalPrompt, "2147483648 2024", badMonth},
        {monthcal, monthcalPrompt, "13 abc", badMonth}, // the month is checked before the year is read
        {monthcal, monthcalPrompt, "2 2147483648", badYear},
        {monthcal, monthcalPrompt, "2 -2147483649", badYear},
        {monthcal, monthcalPrompt, "2 99999999999999999999", badYear},
        {yearcal, yearPrompt, "", notInteger},
        {yearcal, yearPrompt, " \n\n", notInteger},
        {yearcal, yearPrompt, "nam 2024", notInteger},
        {yearcal, yearPrompt, "-", notInteger},
        {yearcal, yearPrompt, "2024.5", notInteger},
        {yearcal, yearPrompt, "2024abc", notInteger},
        {yearcal, yearPrompt, "1e3", notInteger},
        {yearcal, yearPrompt, "-+5", notInteger},
        {yearcal, yearPrompt, "99999999999x", notInteger},
        {yearcal, yearPrompt, "2147483648", badYear},
        {yearcal, yearPrompt, "-2147483649", badYear},
        {yearcal, yearPrompt, "123456789012345", badYear},
        {yearcal, yearPrompt, "-21474836480", badYear},
        {cycleyear, yearPrompt, "", notInteger},
        {cycleyear, yearPrompt, "Giap Ti", notInteger},
        {cycleyear, yearPrompt, "+", notInteger},
        {cycleyear, yearPrompt, "2024.5", notInteger},
        {cycleyear, yearPrompt, "2024abc", notInteger},
        {cycleyear, yearPrompt, "1e3", notInteger},
        {cycleyear, yearPrompt, "++5", notInteger},
        {cycleyear, yearPrompt, "2147483648", badYear},
        {cycleyear, yearPrompt, "-2147483649", badYear},
        {lunardate, lunardatePrompt, "", notDate},
        {lunardate, lunardatePrompt, "10 2", notDate},
        // A date word takes one separator twice, and nothing else.
        {lunardate, lunardatePrompt, "10/2 2024", notDate},
        {lunardate, lunardatePrompt, "10/2-2024", notDate},
        {lunardate, lunardatePrompt, "10 2/2024", notDate},
        {lunardate, lunardatePrompt, "10//2/2024", notDate},
        {lunardate, lunardatePrompt, "10/ 2/2024", notDate},
        {lunardate, lunardatePrompt, "10/+2/2024", notDate},
        {lunardate, lunardatePrompt, "10/2/-2024", notDate},
        {lunardate, lunardatePrompt, "10/2/2024/", notDate},
        {lunardate, lunardatePrompt, "10/2/2024x", notDate},
        {lunardate, lunardatePrompt, "10/2", notDate},
        {lunardate, lunardatePrompt, "10,2,2024", notDate},
        {lunardate, lunardatePrompt, "32/2/2024", "Loi: ngay phai tu 1 den 31\n"},
        {lunardate, lunardatePrompt, "10/13/2024", badMonth},
        {lunardate, lunardatePrompt, "10.2.2200", outsideLunarRange},
        {lunardate, lunardatePrompt, "30-2-2024", "Loi: thang 2 nam 2024 chi co 29 ngay\n"},
        {lunardate, lunardatePrompt, "10 2 2024abc", notDate},
        {lunardate, lunardatePrompt, "0 2 2024", "Loi: ngay phai tu 1 den 31\n"},
        {lunardate, lunardatePrompt, "32 2 2024", "Loi: ngay phai tu 1 den 31\n"},
        {lunardate, lunardatePrompt, "32 x",
         "Loi: ngay phai tu 1 den 31\n"}, // checked before the month is read
        {lunardate, lunardatePrompt, "10 13 2024", badMonth},
        {lunardate, lunardatePrompt, "10 0 x", badMonth},
        {lunardate, lunardatePrompt, "31 12 1799", outsideLunarRange},
        {lunardate, lunardatePrompt, "1 1 2200", outsideLunarRange},
        {lunardate, lunardatePrompt, "1 1 99999999999", outsideLunarRange},
        {lunardate, lunardatePrompt, "29 2 2023", "Loi: thang 2 nam 2023 chi co 28 ngay\n"},
        {lunardate, lunardatePrompt, "30 2 2024", "Loi: thang 2 nam 2024 chi co 29 ngay\n"},
        {lunardate, lunardatePrompt, "29 2 2100", "Loi: thang 2 nam 2100 chi co 28 ngay\n"},
        {lunardate, lunardatePrompt, "31 4 2024", "Loi: thang 4 nam 2024 chi co 30 ngay\n"},
        {solardate, solardatePrompt, "", notDate},
        {solardate, solardatePrompt, "1 Gieng 2024", notDate},
        {solardate, solardatePrompt, "1 1 2024.0", notDate},
        {solardate, solardatePrompt, "1.1/2024", notDate},
        {solardate, solardatePrompt, "31/1/2024", "Loi: ngay am lich phai tu 1 den 30\n"},
        {solardate, solardatePrompt, "0 1 2024", "Loi: ngay am lich phai tu 1 den 30\n"},
        {solardate, solardatePrompt, "31 1 2024", "Loi: ngay am lich phai tu 1 den 30\n"},
        {solardate, solardatePrompt, "1 13 2024", badMonth},
        {solardate, solardatePrompt, "1 1 1799", outsideLunarRange},
        {solardate, solardatePrompt, "1 1 2200", outsideLunarRange},
        {solardate, solardatePrompt, "1 1 -2147483649", outsideLunarRange},
        {solardate, solardatePrompt, "30 1 2024", "Loi: thang Gieng nam Giap Thin (2024) chi co 29 ngay\n"},
        // The 5th of 1998 and its leap twin both have 29 days.
        {solardate, solardatePrompt, "30 5 1998", "Loi: thang Nam nam Mau Dan (1998) chi co 29 ngay\n"},
        {lunarcal, lunarcalPrompt, "", notIntegers},
        {lunarcal, lunarcalPrompt, "7", notIntegers},
        {lunarcal, lunarcalPrompt, "7 2000x", notIntegers},
        {lunarcal, lunarcalPrompt, "0 2000", badMonth},
        {lunarcal, lunarcalPrompt, "13 x", badMonth},
        {lunarcal, lunarcalPrompt, "12 1799", outsideLunarRange},
        {lunarcal, lunarcalPrompt, "1 2200", outsideLunarRange},
        {lunarcal, lunarcalPrompt, "1 2147483648", outsideLunarRange},
        {lunaryear, yearPrompt, "", notInteger},
        {lunaryear, yearPrompt, "Giap Thin", notInteger},
        {lunaryear, yearPrompt, "2024abc", notInteger},
        {lunaryear, yearPrompt, "2024.5", notInteger},
        {lunaryear, yearPrompt, "1799", outsideLunarRange},
        {lunaryear, yearPrompt, "2200", outsideLunarRange},
        {lunaryear, yearPrompt, "-2024", outsideLunarRange},
        {lunaryear, yearPrompt, "2147483648", outsideLunarRange},
    };
    for (const Case& c : cases) {
        // The last argument labels a failure with the program and its quoted input, which is how
        // to find the row. The input is copied from the view with its length, so an embedded NUL
        // stays in the label.
        expectRun(runProgram(c.program, c.input), c.prompt, c.err, 1,
                  std::string(c.program) + " \"" + std::string(c.input) + '"');
    }
}

// Windows keeps the C runtime's text mode on standard input, where Ctrl-Z
// ends the input as the end of a file does (at the console, Ctrl-Z then
// Enter); elsewhere it is a character like any other, and the number before
// it is refused as though a letter stood there.
TEST(EveryProgram, CtrlZEndsTheInputOnWindowsOnly) {
    for (const Program& program : programs()) {
        std::string input = program.input;
        // The Ctrl-Z goes straight after the last number: "2 2024\n" becomes "2 2024", Ctrl-Z, "
        // 1\n". Where it ends the input, the rest is not seen; elsewhere it sticks to the year.
        // The space in the literal also ends the hex escape, which would otherwise take in the 1
        // as a further digit.
        input.insert(input.find('\n'), "\x1a 1");
        const RunResult run = runProgram(program.path, input);
#ifdef _WIN32
        // The result must be the full one for the untouched input, as if the text had stopped
        // after its last number.
        expectRun(run, program.output, "", 0, program.path);
#else
        // A second input differs only in having an x where the Ctrl-Z stood, as in "2 2024x 1".
        // Its outcome serves as the expected one, so the messages of the different programs need
        // not be listed again here.
        std::string withALetter = input;
        withALetter[withALetter.find('\x1a')] = 'x';
        const RunResult refused = runProgram(program.path, withALetter);
        // Without this check the comparison below would also pass if both inputs were wrongly
        // accepted with the same output.
        EXPECT_EQ(refused.status, 1) << program.path;
        expectRun(run, refused.out, refused.err, refused.status, program.path);
#endif
    }
}

// Not the same as input that ends: a directory opens but cannot be read,
// and a closed descriptor cannot even be tried.
void expectUnreadableInput(Input input) {
    for (const Program& program : programs()) {
        // Input that merely ends at once gets a message about integers in the table above. A
        // failed read must have its own message, or a user would be told to correct a number that
        // was never read. The prompt is still expected, since it is written before the first read.
        expectRun(runProgram(program.path, "", {.input = input}), program.prompt,
                  "Loi: khong doc duoc dau vao\n", 1, program.path);
    }
}

TEST(EveryProgram, ReportsInputThatCannotBeRead) {
#ifdef _WIN32
    // The macro returns from the test, so the call after it is still compiled on Windows but does
    // not run there.
    GTEST_SKIP() << "Windows cannot open a directory as a program's standard input";
#endif
    expectUnreadableInput(Input::directory);
}

TEST(EveryProgram, ReportsInputThatIsClosed) {
    // There is no skip here, unlike for the directory: a closed standard input is tried on Windows
    // too.
    expectUnreadableInput(Input::closed);
}

TEST(EveryProgram, ReportsOutputThatCannotBeWritten) {
    for (const Program& program : programs()) {
        // The input is a good one, so the output is the only thing that can go wrong. Writes to
        // /dev/full fail as on a full disk, which means that even the prompt is lost; only the
        // error text and the status can be checked.
        const RunResult run = runProgram(program.path, program.input, {.stdoutToDevFull = true});
        EXPECT_EQ(run.err, "Loi: khong ghi duoc ket qua\n") << program.path;
        EXPECT_EQ(run.status, 1) << program.path;
    }
}

// The prompt gets through and then the file is full: the failure comes at
// the end, where the result is written, and must still be told.
TEST(EveryProgram, ReportsOutputThatFailsAfterThePrompt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no RLIMIT_FSIZE to make a file full after the prompt";
#endif
    for (const Program& program : programs()) {
        // The length is in bytes, the unit of the size limit below.
        const std::size_t promptLength = std::string_view(program.prompt).size();
        // The limit leaves room for the prompt and four bytes more. With a prompt of 20 bytes the
        // file could grow to 24, so the prompt fits and the result, which is longer than four
        // bytes, does not.
        const RunResult run =
            runProgram(program.path, program.input, {.outputSizeLimit = static_cast<long>(promptLength) + 4});
        EXPECT_EQ(run.out.substr(0, promptLength), program.prompt) << program.path;
        // This is an upper bound and not an equality because a failing write may leave anything
        // from none to four bytes of the result behind.
        EXPECT_LE(run.out.size(), promptLength + 4) << program.path;
        // The message is the same as when nothing at all could be written, so a user need not know
        // how far the output got.
        EXPECT_EQ(run.err, "Loi: khong ghi duoc ket qua\n") << program.path;
        EXPECT_EQ(run.status, 1) << program.path;
    }
}

// As a person at the keyboard sees it, and as a program at the other end
// of a pipe does: the prompt first, then, once the input is in, the result
// (without colour, which the tests of lunarcal's colour look at).
void expectPromptBeforeInput(Channel channel) {
    // The suffix tells in a failure which of the two channels was in use, since both tests share
    // this function.
    const char* on = channel == Channel::pipe ? " on a pipe" : " on a terminal";
    for (const Program& program : programs()) {
        // The prompt is handed over so that the helper can tell what it is waiting for. NO_COLOR
        // keeps colour codes out of the output, so that a terminal run can be compared with the
        // same golden file as a plain one.
        const InteractiveRun run = runInteractively(program.path, program.input, program.prompt, channel,
                                                    {.environment = {"NO_COLOR=1"}});
        // Equality demands the whole prompt and nothing beyond it. A prompt left in a buffer until
        // the program ends would show up here as missing text, though the complete output would
        // look right.
        EXPECT_EQ(run.beforeInput, program.prompt) << program.path << on;
        // The complete dialogue must match the golden output too, which shows that sending the
        // prompt early neither repeats it nor changes the result.
        expectRun(run.run, program.output, "", 0, program.path + std::string(on));
    }
}

TEST(EveryProgram, PromptArrivesBeforeAnyInputOnAPipe) {
    expectPromptBeforeInput(Channel::pipe);
}

TEST(EveryProgram, PromptArrivesBeforeAnyInputOnATerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo-terminals";
#endif
    // A C runtime commonly buffers a terminal by lines and a pipe in full, so passing on one
    // channel says little about the other; hence the two tests.
    expectPromptBeforeInput(Channel::terminal);
}

} // namespace
