// The parser of every program's command line, in-process: what it takes as
// an option, as a value and as a word, and each usage error with its text.
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lich::CommandAction;

// The program's own ids count up from firstOfProgram so that they stay apart from the ids of
// todayOption and colorOption, which share a declaration with them. Two options with one id make a
// declaration invalid, as sameId shows.
constexpr int festivals = lich::optionIds::firstOfProgram;
constexpr int output = lich::optionIds::firstOfProgram + 1;
constexpr int historical = lich::optionIds::firstOfProgram + 2;

// A program as the suite's programs declare one: today, colour, options of
// its own with and without a value, and either no words or two.
constexpr lich::Option sampleOptions[] = {
    lich::todayOption,
    lich::colorOption,
    {festivals, '\0', "festivals"},
    {output, 'o', "output", lich::OptionValue::required},
    {historical, '\0', "historical", lich::OptionValue::optional},
};
// The counts are a set, not a range: no words or two pass, while one word is too few and three are
// too many. The cases below lean on this, so a change here changes which of them are errors.
constexpr lich::CommandDeclaration sample{"sample", sampleOptions, lich::wordCounts({0, 2}), {"help\n"}};
static_assert(lich::isValidDeclaration(sample));

// lunardate's counts: nothing, a date word, or three numbers.
constexpr lich::Option dateOptions[] = {lich::todayOption};
// The gap at two matters: two words are more than one but still reported as too few, because three
// would be accepted. Four are too many.
constexpr lich::CommandDeclaration dates{"dates", dateOptions, lich::wordCounts({0, 1, 3}), {"help\n"}};
static_assert(lich::isValidDeclaration(dates));

// Declarations the parser refuses at compile time.
constexpr lich::Option helpAgain[] = {{festivals, 'h', "hilfe"}};
// The name clashes with an option that the parser answers by itself, though this declaration never
// lists it.
constexpr lich::Option versionAgain[] = {{festivals, '\0', "version"}};
// The letters differ and there are no long names, so the shared id is the one thing left to
// refuse.
constexpr lich::Option sameId[] = {{festivals, 'a', nullptr}, {festivals, 'b', nullptr}};
constexpr lich::Option sameName[] = {{festivals, '\0', "terms"}, {output, '\0', "terms"}};
// The second option also has a long name, which does not excuse the letter it shares with the
// first.
constexpr lich::Option sameLetter[] = {{festivals, 'x', nullptr}, {output, 'x', "other"}};
// With neither letter nor name, nothing on a command line could ever select this option.
constexpr lich::Option nameless[] = {{festivals, '\0', nullptr}};
// A digit as a letter would make -4 ambiguous, since an argument such as -44 has to stay a word.
constexpr lich::Option digit[] = {{festivals, '4', nullptr}};
// The checks run in the compiler: if isValidDeclaration came to accept one of these, this file
// would no longer build.
static_assert(!lich::isValidDeclaration({"p", helpAgain, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", versionAgain, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", sameId, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", sameName, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", sameLetter, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", nameless, lich::wordCounts({0}), {""}}));
static_assert(!lich::isValidDeclaration({"p", digit, lich::wordCounts({0}), {""}}));
// One more than a CommandLine has room for, so the last word could not be kept.
static_assert(!lich::isValidDeclaration({"p", {}, lich::wordCounts({lich::maxWords + 1}), {""}}));
// The bare 0 stands where the others pass the result of wordCounts; it is not the same as
// wordCounts({0}), which allows a line without words.
static_assert(!lich::isValidDeclaration({"p", {}, 0, {""}}));

// Puts the declaration's name first, as argv[0], so the cases list just what a user would type.
// Unlike main's argv, the array has no closing nullptr, so the count alone marks its end. The
// vector is gone on return, but the texts it pointed to belong to the caller and must outlive the
// result.
lich::CommandLine parse(const lich::CommandDeclaration& declaration, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), declaration.name);
    lich::CommandLine line;
    lich::parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), declaration, line);
    return line;
}

// Quotes each argument so that its bounds show in a failure: 2 and 2024 become " '2' '2024'". An
// empty list gives an empty text.
std::string shown(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* argument : arguments) {
        text += std::string(" '") + argument + "'";
    }
    return text;
}

// Copies the words into strings, because comparing the char pointers themselves would compare
// addresses and not text.
std::vector<std::string> wordsOf(const lich::CommandLine& line) {
    EXPECT_LE(line.wordCount, lich::maxWords);
    std::vector<std::string> words(line.words, line.words + line.wordCount);
    // Slots past wordCount must be nullptr, so a program may test a slot instead of the count.
    for (int at = line.wordCount; at < lich::maxWords; ++at) {
        EXPECT_EQ(line.words[at], nullptr) << "past the words, at " << at;
    }
    return words;
}

// Sample accepts no words or two, so each case has to leave exactly that many once its options are
// taken out. In "2", "--", "--" the first double dash ends the options and the second is already a
// word.
TEST(CommandLine, TakesWordsNegativeNumbersAndEverythingAfterTheDoubleDash) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {{}, {}},
        {{"2", "2024"}, {"2", "2024"}},
        {{"1", "-44"}, {"1", "-44"}},
        {{"-1", "-2147483649"}, {"-1", "-2147483649"}},
        {{"-5x", "-0"}, {"-5x", "-0"}}, // a word; the program finds it is no number
        {{"-", "2024"}, {"-", "2024"}},
        {{"--", "--today", "-o"}, {"--today", "-o"}},
        {{"2", "--", "--"}, {"2", "--"}},
        {{"--festivals", "2", "--color=never", "2024"}, {"2", "2024"}}, // options among the words
        {{"/?", "2024"}, {"/?", "2024"}},                               // a word, but on Windows
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        // The test for empty comes first because the first case has no arguments[0] to read.
        if (!c.arguments.empty() && std::string(c.arguments[0]) == "/?") {
            continue;
        }
#endif
        const lich::CommandLine line = parse(sample, c.arguments);
        EXPECT_EQ(line.action, CommandAction::run) << shown(c.arguments) << ": " << line.message;
        EXPECT_EQ(wordsOf(line), c.words) << shown(c.arguments);
    }
}

struct Given {
    int id;
    const char* value; // nullptr: given without a value
};

// A value of nullptr does not show that an option was given, so has() is asked separately.
void expectGiven(const lich::CommandLine& line, const Given& given, const std::string& where) {
    EXPECT_TRUE(line.has(given.id)) << where << ", option " << given.id;
    const char* value = line.valueOf(given.id);
    // Keeps "no value" apart from "empty value": --historical must give nullptr, but --output=
    // must give an empty string.
    if (given.value == nullptr) {
        EXPECT_EQ(value, nullptr) << where << ", option " << given.id;
    } else {
        EXPECT_STREQ(value, given.value) << where << ", option " << given.id;
    }
}

// Letters in a cluster are read from left to right until one takes a value. In -toa.ics, t takes
// none, then o takes the rest, a.ics; in -to nothing is left, so o takes the next argument.
TEST(CommandLine, TakesOptionsWithTheirValues) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<Given> given;
    };
    const Case cases[] = {
        {{"--today"}, {{lich::optionIds::today, nullptr}}},
        {{"-t"}, {{lich::optionIds::today, nullptr}}},
        {{"--color"}, {{lich::optionIds::color, nullptr}}},
        {{"--color=always"}, {{lich::optionIds::color, "always"}}},
        {{"--color=always", "--color=never"}, {{lich::optionIds::color, "never"}}}, // the last one counts
        {{"--output", "a.ics"}, {{output, "a.ics"}}},
        {{"--output=a.ics"}, {{output, "a.ics"}}},
        {{"--output="}, {{output, ""}}},
        {{"--output", "--today"},
         {{output, "--today"}}}, // a required value is the next argument, whatever it is
        {{"--output", "-"}, {{output, "-"}}},
        {{"-o", "a.ics"}, {{output, "a.ics"}}},
        {{"-oa.ics"}, {{output, "a.ics"}}},
        {{"-to", "a.ics"}, {{lich::optionIds::today, nullptr}, {output, "a.ics"}}},
        {{"-toa.ics"}, {{lich::optionIds::today, nullptr}, {output, "a.ics"}}},
        {{"--historical"}, {{historical, nullptr}}},
        {{"--historical=hue"}, {{historical, "hue"}}},
        {{"--festivals", "--today"}, {{festivals, nullptr}, {lich::optionIds::today, nullptr}}},
    };
    for (const Case& c : cases) {
        const lich::CommandLine line = parse(sample, c.arguments);
        // Stops the test here, since the options of a refused line would only add misleading
        // failures.
        ASSERT_EQ(line.action, CommandAction::run) << shown(c.arguments) << ": " << line.message;
        // Counts distinct options, not arguments: --color=always followed by --color=never is
        // expected to count as one, so a repeat replaces the earlier entry.
        EXPECT_EQ(line.optionCount, static_cast<int>(c.given.size())) << shown(c.arguments);
        for (const Given& given : c.given) {
            expectGiven(line, given, shown(c.arguments));
        }
        // Shows that a value taken from the next argument, as in --output a.ics, is not counted as
        // a word too.
        EXPECT_TRUE(wordsOf(line).empty()) << shown(c.arguments);
    }
}

// No option, a bare --color and --color=auto all come out as automatic. In the last case the bare
// --color also undoes the earlier never, so a repeat without a value must clear the old one.
TEST(CommandLine, TellsTheColourChosen) {
    struct Case {
        std::vector<const char*> arguments;
        lich::ColorWhen when;
    };
    const Case cases[] = {
        {{}, lich::ColorWhen::automatic},
        {{"--color"}, lich::ColorWhen::automatic},
        {{"--color=auto"}, lich::ColorWhen::automatic},
        {{"--color=always"}, lich::ColorWhen::always},
        {{"--color=never"}, lich::ColorWhen::never},
        {{"--color=never", "--color"}, lich::ColorWhen::automatic},
    };
    for (const Case& c : cases) {
        const lich::CommandLine line = parse(sample, c.arguments);
        ASSERT_EQ(line.action, CommandAction::run) << shown(c.arguments) << ": " << line.message;
        EXPECT_EQ(lich::colorWhen(line), c.when) << shown(c.arguments);
    }
}

// Help and version stop the parse where they stand: what follows them is
// not looked at, what comes before them is.
TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
    struct Case {
        std::vector<const char*> arguments;
        CommandAction action;
    };
    // Three words are too many for sample, yet "1", "2", "3", "--help" asks for help: words are
    // counted only once the whole line is read. An unknown option is refused on the spot, so --foo
    // before --help is an error. In -Vh the V is reached first.
    const Case cases[] = {
        {{"--help"}, CommandAction::help},
        {{"-h"}, CommandAction::help},
        {{"-th"}, CommandAction::help},
        {{"--help", "--foo", "1", "2", "3"}, CommandAction::help},
        {{"1", "2", "3", "--help"}, CommandAction::help},
        {{"--version"}, CommandAction::version},
        {{"-V"}, CommandAction::version},
        {{"-Vh"}, CommandAction::version},
        {{"--today", "-V", "2024"}, CommandAction::version},
        {{"--foo", "--help"}, CommandAction::usageError},
        {{"--", "--help"}, CommandAction::usageError}, // one word: too few
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(sample, c.arguments).action, c.action) << shown(c.arguments);
    }
}

// Uses dates because it accepts a single word; under sample a lone /? would be a usage error
// wherever it is read as a word.
TEST(CommandLine, HelpsAtASlashQuestionMarkOnWindowsOnly) {
    const lich::CommandLine line = parse(dates, {"/?"});
#ifdef _WIN32
    EXPECT_EQ(line.action, CommandAction::help);
#else
    EXPECT_EQ(line.action, CommandAction::run);
    EXPECT_EQ(wordsOf(line), std::vector<std::string>{"/?"});
#endif
}

// For a cluster the message names the letter at fault, not the argument: -tx is reported as -x. An
// unknown long option is shown whole, with its value, but a known one by its name alone.
TEST(CommandLine, NamesWhatIsWrongWithTheFirstArgumentAtFault) {
    struct Case {
        const lich::CommandDeclaration& declaration;
        std::vector<const char*> arguments;
        const char* message;
    };
    // With too many words, the first one past the largest accepted count is named: ten words given
    // to sample still report 3. With --today no words are accepted, so the first word is named
    // even when it came before the option.
    const Case cases[] = {
        {sample, {"--foo"}, "Loi: tuy chon khong hop le: --foo"},
        {sample, {"--foo=bar"}, "Loi: tuy chon khong hop le: --foo=bar"},
        {sample, {"-x"}, "Loi: tuy chon khong hop le: -x"},
        {sample, {"-tx"}, "Loi: tuy chon khong hop le: -x"},
        {sample, {"---today"}, "Loi: tuy chon khong hop le: ---today"},
        {sample, {"--Today"}, "Loi: tuy chon khong hop le: --Today"},
        {sample, {"--tod"}, "Loi: tuy chon khong hop le: --tod"}, // no abbreviations
        {sample, {"--foo", "--bar"}, "Loi: tuy chon khong hop le: --foo"},
        {sample, {"--today=2024"}, "Loi: tuy chon --today khong nhan gia tri"},
        {sample, {"--help=me"}, "Loi: tuy chon --help khong nhan gia tri"},
        {sample, {"--version="}, "Loi: tuy chon --version khong nhan gia tri"},
        {sample, {"--output"}, "Loi: tuy chon --output can mot gia tri"},
        {sample, {"-o"}, "Loi: tuy chon -o can mot gia tri"},
        {sample, {"-to"}, "Loi: tuy chon -o can mot gia tri"},
        {sample, {"--color=blue"}, "Loi: --color phai la auto, always hoac never: blue"},
        {sample, {"--color="}, "Loi: --color phai la auto, always hoac never: "},
        {sample, {"--color=Always"}, "Loi: --color phai la auto, always hoac never: Always"},
        {sample, {"2"}, "Loi: thieu doi so"},
        {sample, {"2", "2024", "2025"}, "Loi: thua doi so: 2025"},
        {sample, {"2", "2024", "2025", "2026"}, "Loi: thua doi so: 2025"},
        {sample, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "Loi: thua doi so: 3"},
        // A value of an option whose value only follows "=" is the word too many.
        {sample, {"--color", "always", "2", "2024"}, "Loi: thua doi so: always"},
        {sample, {"2", "--color", "never", "2024"}, "Loi: thua doi so: never"},
        // --today stands for the answers: no word goes with it, before it or after.
        {sample, {"--today", "2", "2024"}, "Loi: thua doi so: 2"},
        {sample, {"2", "2024", "-t"}, "Loi: thua doi so: 2"},
        {sample, {"--today", "--", "-1"}, "Loi: thua doi so: -1"},
        {dates, {"10", "2"}, "Loi: thieu doi so"},
        {dates, {"10", "2", "2024", "1"}, "Loi: thua doi so: 1"},
        {dates, {"--today", "10/2/2024"}, "Loi: thua doi so: 10/2/2024"},
        {dates, {"--color"}, "Loi: tuy chon khong hop le: --color"}, // not one of its options
        {dates, {"--output=x"}, "Loi: tuy chon khong hop le: --output=x"},
    };
    for (const Case& c : cases) {
        const lich::CommandLine line = parse(c.declaration, c.arguments);
        EXPECT_EQ(line.action, CommandAction::usageError) << shown(c.arguments);
        EXPECT_STREQ(line.message, c.message) << shown(c.arguments);
    }
}

// A word as long as any: the message keeps its start, within its room.
TEST(CommandLine, CutsAVeryLongArgumentShortInTheMessage) {
    // The option must overflow the message's room. The fixed text before it is 28 characters and
    // the option 502, so 530 in all; if the room grows beyond that, this string has to grow too.
    const std::string longOption = "--" + std::string(500, 'x');
    const lich::CommandLine line = parse(sample, {longOption.c_str()});
    EXPECT_EQ(line.action, CommandAction::usageError);
    const std::string message = line.message;
    // The message fills its array, with one byte kept for the closing null.
    EXPECT_EQ(message.size(), sizeof line.message - 1);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(message.rfind("Loi: tuy chon khong hop le: --xxx", 0), 0U) << message;
}

// A program that takes up to maxWords words gets every one of them, and the
// next is the one too many.
TEST(CommandLine, HoldsAsManyWordsAsItsRoom) {
    // Accepts exactly maxWords words, so the accepted line below fills every slot.
    constexpr lich::CommandDeclaration many{"many", {}, lich::wordCounts({lich::maxWords}), {"help\n"}};
    static_assert(lich::isValidDeclaration(many));
    // The test reads up to numbers[maxWords + 1], so ten entries are enough only while maxWords is
    // at most 8.
    const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    std::vector<const char*> arguments(numbers, numbers + lich::maxWords);
    const lich::CommandLine full = parse(many, arguments);
    ASSERT_EQ(full.action, CommandAction::run) << full.message;
    EXPECT_EQ(full.wordCount, lich::maxWords);
    EXPECT_STREQ(full.words[lich::maxWords - 1], numbers[lich::maxWords - 1]);
    // Two words are added, not one, so that the message must pick the first of them and not the
    // last.
    arguments.push_back(numbers[lich::maxWords]);
    arguments.push_back(numbers[lich::maxWords + 1]);
    const lich::CommandLine past = parse(many, arguments);
    EXPECT_EQ(past.action, CommandAction::usageError);
    EXPECT_EQ(std::string(past.message), std::string("Loi: thua doi so: ") + numbers[lich::maxWords]);
}

} // namespace
