// The command-line parser on any arguments (the input cut at its zero
// bytes), for declarations like those of the programs: it ends in one of
// its actions; a run has a word count that the declaration accepts, no
// word with an option that replaces them, and each option's value and
// choice as declared; a usage error has its message.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.hpp"

namespace {

// Aborts instead of using assert, so the checks also hold in a build with NDEBUG.
void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

constexpr lich::Option eventsOptions[] = {
    {.id = lich::optionIds::firstOfProgram, .longName = "festivals"},
    {.id = lich::optionIds::firstOfProgram + 1,
     .shortName = 'o',
     .longName = "output",
     .value = lich::OptionValue::required},
    lich::historicalOption,
};
constexpr lich::CommandDeclaration events{
    "lunarevents", eventsOptions, lich::wordCounts({1, 2, 3}), {"usage"}};
constexpr lich::Option calendarOptions[] = {lich::todayOption, lich::colorOption};
constexpr lich::CommandDeclaration calendar{"lunarcal", calendarOptions, lich::wordCounts({0, 2}), {"usage"}};
static_assert(lich::isValidDeclaration(events) && lich::isValidDeclaration(calendar));

// Parses one command line into a fresh result and checks it by its action. Help and version
// promise nothing more; only a run goes on to the checks of words and options.
void checkParse(const std::vector<const char*>& argv, const lich::CommandDeclaration& declaration) {
    lich::CommandLine line;
    lich::parseCommandLine(static_cast<int>(argv.size()), argv.data(), declaration, line);
    switch (line.action) {
    case lich::CommandAction::help:
    case lich::CommandAction::version:
        return;
    case lich::CommandAction::usageError:
        require(line.message[0] != '\0' && std::memchr(line.message, '\0', sizeof line.message) != nullptr);
        return;
    case lich::CommandAction::run:
        break;
    }
    require(line.wordCount >= 0 && line.wordCount <= lich::maxWords);
    // Bit n of `words` stands for a count of n: with 0 and 2 accepted, one word finds its bit
    // clear and fails. The range check above must come first, as it keeps the shift from being
    // negative.
    require((declaration.words >> line.wordCount & 1U) != 0 ||
            (line.has(lich::optionIds::today) && line.wordCount == 0));
    for (int at = 0; at < line.wordCount; ++at) {
        require(line.words[at] != nullptr);
    }
    require(line.optionCount >= 0 && line.optionCount <= lich::maxGivenOptions);
    for (int at = 0; at < line.optionCount; ++at) {
        const lich::GivenOption& given = line.options[at];
        const lich::Option* declared = nullptr;
        for (const lich::Option& option : declaration.options) {
            // Stays null when no declared option has this id, which the next check refuses.
            declared = option.id == given.id ? &option : declared;
        }
        require(declared != nullptr);
        require(declared->value != lich::OptionValue::none || given.value == nullptr);
        require(declared->value != lich::OptionValue::required || given.value != nullptr);
        // The cast keeps the comparison signed; against an unsigned size, a negative choice, which
        // stands for none, would turn huge and fail.
        require(given.choice < static_cast<int>(declared->choices.size()));
        require(given.choice < 0 ||
                std::strcmp(declared->choices[static_cast<std::size_t>(given.choice)], given.value) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"program"};
    // The bound is <= so that what follows the last zero byte counts even when empty: "a\0" gives
    // "a" and "", and an empty input gives one empty argument.
    for (std::size_t at = 0; at <= input.size();) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        arguments.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    // Pointers are taken only once `arguments` is complete, since a growing vector may move its
    // strings and leave them dangling.
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    checkParse(argv, events);
    checkParse(argv, calendar);
    return 0;
}
