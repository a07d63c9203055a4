// The command line of the lich programs: one parser for all of them. Each
// program declares, as constants, the options that apply to it and how many
// words it takes after them (its answers, or a file name); the parser hands
// back what was given, and no program reads argv itself.
//
//     constexpr lich::Option options[] = {lich::todayOption};
//     constexpr lich::CommandDeclaration command{"monthcal", options, lich::wordCounts({0, 2}), help};
//
//     int main(int argc, char** argv) {
//         lich::CommandLine line;
//         if (const std::optional<int> status = lich::startProgram(argc, argv, command, line)) {
//             return *status; // --help, --version or a usage error: all done
//         }
//         if (line.has(lich::optionIds::today)) ...
//         line.words[0] ...
//     }
//
// What every program accepts, without declaring it: -h and --help (and /? in
// the Windows build) write the program's help text; -V and --version write
// "PROGRAM (lich) VERSION" and the licence. Either ends the parse where it
// stands, as in GNU programs, so that `monthcal --help --foo` helps.
//
// The rules, those of getopt_long without its abbreviations:
//   --name, --name=VALUE   a long option; a required value may also be the
//                          next argument (--output FILE), an optional one
//                          only follows "=" (--color, --color=never);
//   -x, -xy, -oFILE, -o FILE
//                          short options, several in one argument; one that
//                          takes a value takes the rest of the argument, or
//                          the next one;
//   --                     ends the options: every argument after it is a
//                          word, whatever it begins with;
//   -, -44, -1.5           a lone "-" and anything that begins with "-" and a
//                          digit are words: a negative year is a number;
//   anything else          a word; options and words may come in any order.
// An option given twice counts once, with the value given last.
//
// Nothing is allocated and nothing is thrown: the result has room for
// maxWords words and maxGivenOptions options, which the declarations must
// stay within (isValidDeclaration, checked at compile time by the programs).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "marked_text.hpp"

namespace lich {

enum class OptionValue : std::uint8_t {
    none,     // --today
    optional, // --color or --color=always
    required, // --output FILE, --output=FILE, -o FILE, -oFILE
};

// One option of a program. `id` is what the program asks the result for;
// ids of its own are optionIds::firstOfProgram and up. The fields are in
// the order a declaration reads best, not the tightest: a few constants.
struct Option { // NOLINT(clang-analyzer-optin.performance.Padding)
    int id = 0;
    char shortName = '\0';          // 'o' for -o; '\0' when it has none
    const char* longName = nullptr; // "output" for --output, without the dashes; nullptr when it has none
    OptionValue value = OptionValue::none;
    // When not empty, the only values accepted, and the result tells which
    // one was given (CommandLine::choiceOf).
    std::span<const char* const> choices = {};
    // An option such as --today that gives the program its answers: no word
    // is accepted with it ("Loi: thua doi so: 2").
    bool replacesWords = false;
    // A value outside the choices makes the option one the program does not
    // have ("Loi: tuy chon khong hop le: --historical=east"), where the
    // choices are the names of variants rather than settings to list.
    bool choicesNameOptions = false;
    // For --help: what follows the option's name there, marked N_ where
    // it names the value ("[=VUNG]" of "--historical[=VUNG]", " TEP" of
    // "-o, --output TEP"), and what the option does, marked N_; each line
    // of that after a line break goes on at the column of the first.
    const char* valueName = nullptr;
    const char* help = nullptr;
};

// `option` with `help` as its text in --help: the text of --today, for one,
// tells what today's answer is in each program.
constexpr Option withHelp(Option option, const char* help) {
    option.help = help;
    return option;
}

namespace optionIds {
inline constexpr int today = 1;
inline constexpr int color = 2;
inline constexpr int historical = 3;
inline constexpr int firstOfProgram = 16;
} // namespace optionIds

// -t, --today: the answer for today's date.
inline constexpr Option todayOption{
    .id = optionIds::today, .shortName = 't', .longName = "today", .replacesWords = true};

// --today where it stands for this month, and for this year: the options
// of the programs that have no other.
inline constexpr Option todaysMonthOption = withHelp(todayOption, N_("thang hom nay (theo mui gio TZ)"));
inline constexpr Option todaysMonthOptions[] = {todaysMonthOption};
inline constexpr Option todaysYearOptions[] = {withHelp(todayOption, N_("nam hom nay (theo mui gio TZ)"))};

// --color[=WHEN]: auto (the default when the option is not given, and when
// it is given without a value), always or never.
inline constexpr const char* colorChoices[] = {"auto", "always", "never"};
inline constexpr Option colorOption{.id = optionIds::color,
                                    .longName = "color",
                                    .value = OptionValue::optional,
                                    .choices = colorChoices,
                                    .valueName = N_("[=KHI]")};
enum class ColorWhen { automatic, always, never }; // in the order of colorChoices

// --historical[=REGION]: the lunar calendar then in use, of the North (the
// default, and the whole country's before 1954) or of the South, rather than
// today's rule.
inline constexpr const char* historicalChoices[] = {"north", "south"};
inline constexpr Option historicalOption{
    .id = optionIds::historical,
    .longName = "historical",
    .value = OptionValue::optional,
    .choices = historicalChoices,
    .choicesNameOptions = true,
    .valueName = N_("[=VUNG]"),
    .help = N_("am lich dung luc do, tu Tet 1813: mien Bac (north,\nmac dinh) hoac mien Nam (south)")};

inline constexpr int maxWords = 8;
inline constexpr int maxGivenOptions = 16;

// The numbers of words a program accepts, as a set: bit n stands for n words.
using WordCounts = std::uint32_t;
constexpr WordCounts wordCounts(std::initializer_list<int> counts) {
    WordCounts set = 0;
    for (const int count : counts) {
        set |= WordCounts{1} << count;
    }
    return set;
}

// The text of --help, in the order GNU programs write it: the program's
// usage and description; "Tuy chon:" and a line for each of its options,
// "  -t, --today    thang hom nay (theo mui gio TZ)", then for -h and -V,
// which every program has; the program's notes; the exit status; "Vi du:"
// and the examples. Each text is a paragraph or more, marked N_, ending in
// a newline, and a blank line comes between them: the parts that every
// program shares are written, and translated, once.
struct HelpText {
    const char* usage;
    int column = 0; // where the options' texts begin
    const char* examples =
        nullptr; // command lines, one a line: "monthcal 2 2024"; marked N_ where they hold words
    const char* notes = nullptr;      // none when nullptr
    const char* exitStatus = nullptr; // nullptr for exitStatusHelp, the suite's
};

// What the exit status of a program that asks for an answer tells.
inline constexpr const char* exitStatusHelp =
    N_("Trang thai thoat: 0 khi da in ket qua; 1 khi cau tra loi khong hop le,\n"
       "hoac khong doc duoc dau vao, khong ghi duoc ket qua; 2 khi sai cach dung.\n");

struct CommandDeclaration {
    const char* name; // the program's name, for "Xem: monthcal --help" and --version
    std::span<const Option> options;
    WordCounts words;
    HelpText help;
};

// Whether a declaration fits the parser: word counts up to maxWords, no more
// options than the result holds, every option with a name and an id of its
// own, and no name that the parser keeps for --help and --version.
constexpr bool isValidDeclaration(const CommandDeclaration& declaration);

enum class CommandAction {
    run,        // go on with the words and options given
    help,       // -h, --help, /?
    version,    // -V, --version
    usageError, // `message` says what is wrong
};

struct GivenOption {
    int id;
    const char* value; // nullptr when given without one
    int choice;        // the index of the value in the option's choices; -1 without choices or value
};

struct CommandLine {
    CommandAction action = CommandAction::run;
    // For a usage error, the line to report: "Loi: thieu doi so".
    char message[160] = {};
    // The words, in order; words[wordCount] and after are nullptr.
    const char* words[maxWords] = {};
    int wordCount = 0;
    GivenOption options[maxGivenOptions] = {};
    int optionCount = 0;

    bool has(int id) const { return find(id) != nullptr; }
    // The value given last with the option; nullptr when it was not given,
    // or given without one.
    const char* valueOf(int id) const {
        const GivenOption* option = find(id);
        return option != nullptr ? option->value : nullptr;
    }
    // The index of the choice given, or `otherwise` when the option was not
    // given or given without a value.
    int choiceOf(int id, int otherwise) const {
        const GivenOption* option = find(id);
        return (option != nullptr && option->choice >= 0) ? option->choice : otherwise;
    }
    const GivenOption* find(int id) const {
        for (int at = 0; at < optionCount; ++at) {
            if (options[at].id == id) {
                return &options[at];
            }
        }
        return nullptr;
    }
};

// Parses argv[1] to argv[argc - 1] as `declaration` says; writes nothing.
// The usage errors, each with the first argument at fault:
//   "Loi: tuy chon khong hop le: --foo"            an option not declared
//   "Loi: tuy chon --output can mot gia tri"        a required value missing
//   "Loi: tuy chon --today khong nhan gia tri"      a value for an option without
//   "Loi: --color phai la auto, always hoac never: blue"
//   "Loi: thieu doi so"                             fewer words than accepted
//   "Loi: thua doi so: 2025"                        the first word too many
void parseCommandLine(int argc, const char* const* argv, const CommandDeclaration& declaration,
                      CommandLine& line);

// The start of every program: gives standard input and output their
// buffers (see prepareStreams), keeps a double-clicked program's window
// open on Windows (holdConsoleAtExit), parses the command line into `line` and
// does what needs no answer: writes the help or the version to standard
// output, or a usage error and "Xem: PROGRAM --help" to standard error.
// Returns the exit status then (0, or 1 when the output cannot be written,
// or 2 for a usage error); nothing when the program is to go on.
std::optional<int> startProgram(int argc, const char* const* argv, const CommandDeclaration& declaration,
                                CommandLine& line);

// Writes a usage error found after the parse, `message` and "Xem: PROGRAM
// --help", to standard error; returns 2, its exit status.
int reportUsageError(const CommandDeclaration& declaration, const char* message);

// The colour mode asked for with colorOption: automatic when not given.
inline ColorWhen colorWhen(const CommandLine& line) {
    return static_cast<ColorWhen>(line.choiceOf(optionIds::color, static_cast<int>(ColorWhen::automatic)));
}

// The version of the suite, from the build: "1.2.0".
const char* suiteVersion();

constexpr bool isValidDeclaration(const CommandDeclaration& declaration) {
    if (declaration.name == nullptr || declaration.help.usage == nullptr || declaration.words == 0 ||
        (declaration.words >> (maxWords + 1)) != 0 || declaration.options.size() > maxGivenOptions) {
        return false;
    }
    for (std::size_t at = 0; at < declaration.options.size(); ++at) {
        const Option& option = declaration.options[at];
        if (option.shortName == '\0' && option.longName == nullptr) {
            return false;
        }
        if (option.shortName == 'h' || option.shortName == 'V' || option.shortName == '-' ||
            (option.shortName >= '0' && option.shortName <= '9')) {
            return false;
        }
        if (option.longName != nullptr) {
            const std::string_view name = option.longName;
            if (name.empty() || name == "help" || name == "version" ||
                name.find('=') != std::string_view::npos) {
                return false;
            }
        }
        for (std::size_t before = 0; before < at; ++before) {
            const Option& other = declaration.options[before];
            if (other.id == option.id || (option.shortName != '\0' && other.shortName == option.shortName) ||
                (option.longName != nullptr && other.longName != nullptr &&
                 std::string_view(option.longName) == other.longName)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace lich
