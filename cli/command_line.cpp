#include "command_line.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console.hpp"
#include "messages.hpp"
#include "terminal.hpp"
#include "text_buffer.hpp"
#include "text_width.hpp"

#ifdef _WIN32
#include <windows.h>

#include <iterator>
#endif

#ifndef LICH_VERSION
#error "the build defines LICH_VERSION, the CMake project's version"
#endif

namespace lich {

namespace {

constexpr const char* licenceLine = N_("Giay phep MIT <https://opensource.org/licenses/MIT>");

// The options that the parser itself keeps, as --help shows them.
constexpr Option commonOptions[] = {
    {.shortName = 'h', .longName = "help", .help = N_("in huong dan nay (tren Windows: ca /?)")},
    {.shortName = 'V', .longName = "version", .help = N_("in phien ban")},
};

// "  --historical[=VUNG]  am lich dung luc do, ...": names wider than the
// column leave the text to the next line.
[[gnu::cold]] void writeOptionHelp(TextBuffer& out, const Option& option, int column) {
    const std::size_t start = out.needed();
    out.spaces(2);
    if (option.shortName != '\0') {
        out.put('-');
        out.put(option.shortName);
        out.append(option.longName != nullptr ? ", " : "");
    }
    if (option.longName != nullptr) {
        out.append("--");
        out.append(option.longName);
    }
    if (option.valueName != nullptr) {
        out.append(_(option.valueName));
    }
    const std::string_view written = out.text();
    const std::size_t from = std::min(start, written.size());
    const int width = displayWidth({written.data() + from, written.size() - from});
    if (width < column) {
        out.spaces(column - width);
    } else {
        out.put('\n');
        out.spaces(column);
    }
    for (const char* text = option.help != nullptr ? _(option.help) : ""; *text != '\0'; ++text) {
        out.put(*text);
        if (*text == '\n') {
            out.spaces(column);
        }
    }
    out.put('\n');
}

// Writes the help; returns the exit status.
[[gnu::cold]] int writeHelp(const CommandDeclaration& declaration) {
    const HelpText& help = declaration.help;
    TextBuffer out(outputRoom());
    out.append(_(help.usage));
    out.put('\n');
    out.append(_("Tuy chon:\n"));
    for (const std::span<const Option> options :
         {declaration.options, std::span<const Option>(commonOptions)}) {
        for (const Option& option : options) {
            writeOptionHelp(out, option, help.column);
        }
    }
    for (const char* part : {help.notes, help.exitStatus != nullptr ? help.exitStatus : exitStatusHelp}) {
        if (part != nullptr) {
            out.put('\n');
            out.append(_(part));
        }
    }
    // "Vi du: monthcal 2 2024", or "Vi du:" and a line for each example,
    // indented.
    out.put('\n');
    out.append(_("Vi du:"));
    const std::string_view examples = help.examples != nullptr ? _(help.examples) : "";
    out.append(examples.find('\n') != std::string_view::npos ? "\n  " : " ");
    for (const char c : examples) {
        out.put(c);
        if (c == '\n') {
            out.spaces(2);
        }
    }
    out.put('\n');
    return finishOutput(out);
}

// The whole state of one parse; lives for the call of parseCommandLine.
class Parser {
public:
    Parser(const CommandDeclaration& declaration, CommandLine& line)
        : declaration_(declaration), line_(line) {}

    // Takes argv[at] (and the next one, for a value); returns the index of
    // the argument to take next.
    int take(int argc, const char* const* argv, int at) {
        const char* argument = argv[at];
        if (endOfOptions_ || !isOption(argument)) {
            addWord(argument);
            return at + 1;
        }
        if (std::strcmp(argument, "--") == 0) {
            endOfOptions_ = true;
            return at + 1;
        }
        const char* next = at + 1 < argc ? argv[at + 1] : nullptr;
        const bool tookNext = argument[1] == '-' ? takeLong(argument, next) : takeShorts(argument, next);
        return at + (tookNext ? 2 : 1);
    }

    bool done() const { return line_.action != CommandAction::run; }

    // After the last argument: checks the number of words.
    void finish() {
        const WordCounts accepted = replacedWords_ ? wordCounts({0}) : declaration_.words;
        // No shift by the count itself past maxWords: by 32 or more it is
        // undefined, and on x86 takes the count modulo 32.
        if (wordsSeen_ <= maxWords && (accepted >> wordsSeen_ & 1U) != 0) {
            line_.wordCount = wordsSeen_;
            return;
        }
        int most = maxWords;
        while ((accepted >> most & 1U) == 0) {
            --most;
        }
        if (wordsSeen_ > most) {
            const char* surplus = most < maxWords ? line_.words[most] : wordBeyondRoom_;
            fail(_("Loi: thua doi so: %s"), strayChoice_ != nullptr ? strayChoice_ : surplus);
        } else {
            fail(_("Loi: thieu doi so"));
        }
    }

private:
    // "-" alone is a word (standard input, by custom), and so is a negative
    // number, which would otherwise read as an option.
    static bool isOption(const char* argument) {
#ifdef _WIN32
        if (std::strcmp(argument, "/?") == 0) {
            return true;
        }
#endif
        return argument[0] == '-' && argument[1] != '\0' && !(argument[1] >= '0' && argument[1] <= '9');
    }

    void addWord(const char* word) {
        if (wordsSeen_ < maxWords) {
            line_.words[wordsSeen_] = word;
        } else if (wordsSeen_ == maxWords) {
            wordBeyondRoom_ = word;
        }
        ++wordsSeen_;
    }

    // --name or --name=value; returns whether `next` was taken as the value.
    bool takeLong(const char* argument, const char* next) {
        const char* name = argument + 2;
        const char* equals = std::strchr(name, '=');
        const std::string_view typedName(name, equals != nullptr ? static_cast<std::size_t>(equals - name)
                                                                 : std::strlen(name));
        if (typedName == "help") {
            return finishWith(CommandAction::help, equals);
        }
        if (typedName == "version") {
            return finishWith(CommandAction::version, equals);
        }
        const Option* option = nullptr;
        for (const Option& candidate : declaration_.options) {
            if (candidate.longName != nullptr && typedName == candidate.longName) {
                option = &candidate;
            }
        }
        if (option == nullptr) {
            fail(_("Loi: tuy chon khong hop le: %s"), argument);
            return false;
        }
        char shown[64];
        (void)std::snprintf(shown, sizeof shown, "--%s", option->longName);
        if (equals != nullptr) {
            if (option->value == OptionValue::none) {
                fail(_("Loi: tuy chon %s khong nhan gia tri"), shown);
            } else {
                give(*option, equals + 1, shown);
            }
            return false;
        }
        if (option->value == OptionValue::required) {
            if (next == nullptr) {
                fail(_("Loi: tuy chon %s can mot gia tri"), shown);
                return false;
            }
            give(*option, next, shown);
            return true;
        }
        // "--historical north": an optional value only follows "=", so the
        // next argument stays a word; when there are too many, it is the one
        // that the user meant otherwise, and the one to name.
        if (option->value == OptionValue::optional && next != nullptr && strayChoice_ == nullptr &&
            std::any_of(option->choices.begin(), option->choices.end(),
                        [next](const char* choice) { return std::strcmp(choice, next) == 0; })) {
            strayChoice_ = next;
        }
        give(*option, nullptr, shown);
        return false;
    }

    // -x, -xy, -oVALUE; returns whether `next` was taken as the value.
    bool takeShorts(const char* argument, const char* next) {
#ifdef _WIN32
        if (std::strcmp(argument, "/?") == 0) {
            return finishWith(CommandAction::help, nullptr);
        }
#endif
        for (const char* letter = argument + 1; *letter != '\0'; ++letter) {
            if (*letter == 'h') {
                return finishWith(CommandAction::help, nullptr);
            }
            if (*letter == 'V') {
                return finishWith(CommandAction::version, nullptr);
            }
            const Option* option = nullptr;
            for (const Option& candidate : declaration_.options) {
                if (candidate.shortName == *letter) {
                    option = &candidate;
                }
            }
            if (option == nullptr) {
                const char typed[3] = {'-', *letter, '\0'};
                fail(_("Loi: tuy chon khong hop le: %s"), typed);
                return false;
            }
            const char shown[3] = {'-', *letter, '\0'};
            const bool attached = letter[1] != '\0';
            if (option->value == OptionValue::none || (option->value == OptionValue::optional && !attached)) {
                give(*option, nullptr, shown);
                if (done()) {
                    return false;
                }
                continue;
            }
            if (attached) {
                give(*option, letter + 1, shown);
                return false;
            }
            if (next == nullptr) {
                fail(_("Loi: tuy chon %s can mot gia tri"), shown);
                return false;
            }
            give(*option, next, shown);
            return true;
        }
        return false;
    }

    // --help=x is a mistake, not a request for help.
    bool finishWith(CommandAction action, const char* equals) {
        if (equals != nullptr) {
            fail(_("Loi: tuy chon %s khong nhan gia tri"),
                 action == CommandAction::help ? "--help" : "--version");
        } else {
            line_.action = action;
        }
        return false;
    }

    void give(const Option& option, const char* value, const char* shown) {
        int choice = -1;
        if (value != nullptr && !option.choices.empty()) {
            for (std::size_t at = 0; at < option.choices.size(); ++at) {
                if (std::strcmp(value, option.choices[at]) == 0) {
                    choice = static_cast<int>(at);
                }
            }
            if (choice < 0) {
                failWithChoices(option, value, shown);
                return;
            }
        }
        replacedWords_ = replacedWords_ || option.replacesWords;
        GivenOption* given = nullptr;
        for (int at = 0; at < line_.optionCount; ++at) {
            if (line_.options[at].id == option.id) {
                given = &line_.options[at];
            }
        }
        if (given == nullptr) {
            // isValidDeclaration keeps the options within the room of the result.
            given = &line_.options[line_.optionCount++];
        }
        *given = {option.id, value, choice};
    }

    // "Loi: --color phai la auto, always hoac never: blue", or
    // "Loi: tuy chon khong hop le: --historical=east"
    void failWithChoices(const Option& option, const char* value, const char* shown) {
        if (option.choicesNameOptions) {
            char typed[160];
            (void)std::snprintf(typed, sizeof typed, "%s=%s", shown, value);
            fail(_("Loi: tuy chon khong hop le: %s"), typed);
            return;
        }
        char choices[96] = {};
        std::size_t used = 0;
        for (std::size_t at = 0; at < option.choices.size(); ++at) {
            // TRANSLATORS: between the last two of the values an option accepts: "auto, always hoac never".
            const char* separator = at == 0 ? "" : (at + 1 == option.choices.size() ? _(" hoac ") : ", ");
            const int written =
                std::snprintf(choices + used, sizeof choices - used, "%s%s", separator, option.choices[at]);
            used = std::min(used + static_cast<std::size_t>(std::max(written, 0)), sizeof choices - 1);
        }
        // TRANSLATORS: the option, the values it accepts, and the value given: "Loi: --color phai la
        // auto, always hoac never: blue".
        (void)std::snprintf(line_.message, sizeof line_.message, _("Loi: %s phai la %s: %s"), shown, choices,
                            value);
        line_.action = CommandAction::usageError;
    }

    // The message from its format and the argument at fault, as much of it
    // as there is room for.
    void fail(const char* format, const char* subject = "") {
        (void)std::snprintf(line_.message, sizeof line_.message, format, subject);
        line_.action = CommandAction::usageError;
    }

    const CommandDeclaration& declaration_;
    CommandLine& line_;
    bool endOfOptions_ = false;
    bool replacedWords_ = false;
    int wordsSeen_ = 0;
    const char* wordBeyondRoom_ = nullptr;
    // The first argument that followed an option of optional value and is one
    // of its values: "north" of "--historical north".
    const char* strayChoice_ = nullptr;
};

} // namespace

void parseCommandLine(int argc, const char* const* argv, const CommandDeclaration& declaration,
                      CommandLine& line) {
    line = CommandLine{};
    Parser parser(declaration, line);
    for (int at = 1; at < argc && !parser.done();) {
        at = parser.take(argc, argv, at);
    }
    if (!parser.done()) {
        parser.finish();
    }
}

#ifdef _WIN32

} // namespace lich

// The C runtime's split of the wide command line (msvcrt.dll has it):
// argv as its arguments were typed.
extern "C" int
__wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expandWildcards,
               void* startupInfo); // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace lich {

namespace {

// The narrow argv of Windows is in the ANSI code page, which has no "ỗ":
// the arguments are taken again from the wide ones, in UTF-8, into room
// for the longest command line Windows takes (32767 UTF-16 units, three
// bytes each at most). nullptr when they cannot be.
const char* const* utf8Arguments(int& argc) {
    struct {
        int newMode;
    } startupInfo{0};
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    if (__wgetmainargs(&count, &wide, &environment, 0, &startupInfo) != 0 || wide == nullptr) {
        return nullptr;
    }
    static char text[3 * 32768];
    static const char* arguments[16384];
    std::size_t used = 0;
    int at = 0;
    for (; at < count && at + 1 < static_cast<int>(std::size(arguments)); ++at) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[at], -1, text + used,
                                             static_cast<int>(sizeof text - used), nullptr, nullptr);
        if (size <= 0) {
            return nullptr;
        }
        arguments[at] = text + used;
        used += static_cast<std::size_t>(size);
    }
    arguments[at] = nullptr;
    argc = at;
    return arguments;
}

} // namespace

#endif

std::optional<int> startProgram(int argc, const char* const* argv, const CommandDeclaration& declaration,
                                CommandLine& line) {
#ifdef _WIN32
    if (const char* const* utf8 = utf8Arguments(argc)) {
        argv = utf8;
    }
#endif
    prepareStreams();
    holdConsoleAtExit();
    parseCommandLine(argc, argv, declaration, line);
    switch (line.action) {
    case CommandAction::run:
        return std::nullopt;
    case CommandAction::help:
        return writeHelp(declaration);
    case CommandAction::version:
        (void)std::printf("%s (lich) %s\n%s\n", declaration.name, suiteVersion(), _(licenceLine));
        return finishOutput();
    case CommandAction::usageError:
        return reportUsageError(declaration, line.message);
    }
    return 2;
}

int reportUsageError(const CommandDeclaration& declaration, const char* message) {
    char seeHelp[96];
    (void)std::snprintf(seeHelp, sizeof seeHelp, _("Xem: %s --help"), declaration.name);
    char lines[sizeof CommandLine::message + sizeof seeHelp + 2];
    (void)std::snprintf(lines, sizeof lines, "%s\n%s\n", message, seeHelp);
    writeError(lines);
    return 2;
}

const char* suiteVersion() {
    return LICH_VERSION;
}

} // namespace lich
