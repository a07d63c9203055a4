#include "program.hpp"

#include <optional>

#include "messages.hpp"

namespace lich {

namespace {

// The opening of a program that asks for its answer, `today` being what
// --today stands for or nothing; then `part(line, answer, out)`, and `out`
// written.
template <class Part, class... Today>
int answerThen(int argc, char** argv, const CommandDeclaration& command, const char* prompt, Part part,
               Today... today) {
    CommandLine line;
    if (const std::optional<int> status = startProgram(argc, argv, command, line)) {
        return *status;
    }
    Answers answers(line, _(prompt), today...);
    if (!answers.ready()) {
        return 1;
    }
    TextBuffer out(outputRoom());
    const int status = part(line, answers.reader(), out);
    if (status != 0 && out.needed() == 0) {
        return status;
    }
    const int written = finishOutput(out);
    return status != 0 ? status : written;
}

} // namespace

int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               TodayAnswer today, AnsweringPart* part) {
    return answerThen(argc, argv, command, prompt, part, today);
}

int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               TodayAnswer today, YearPart* part) {
    const auto readYearFirst = [part](const CommandLine& line, AnswerReader& answer, TextBuffer& out) {
        const std::optional<int> year = readYear(answer, yearNotIntegerMessage);
        return year ? part(line, *year, out) : 1;
    };
    return answerThen(argc, argv, command, prompt, readYearFirst, today);
}

int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               AnsweringPart* part) {
    return answerThen(argc, argv, command, prompt, part);
}

int runProgram(int argc, char** argv, const CommandDeclaration& command, ProgramPart* part) {
    CommandLine line;
    if (const std::optional<int> status = startProgram(argc, argv, command, line)) {
        return *status;
    }
    return part(line);
}

} // namespace lich
