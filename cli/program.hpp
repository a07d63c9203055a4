// The opening of every program's main, written once: standard input and
// output given their buffers, the command line parsed, --help, --version
// and a usage error answered; for a program that asks for its answer,
// where that answer comes from (the words given, today's date, or what is
// typed after the prompt); then the program's own part, which writes its
// result into the text that the opening sends to standard output in one
// piece.
//
//     int printYear(const lich::CommandLine& line, int year, lich::TextBuffer& out);
//
//     int main(int argc, char** argv) {
//         return lich::runProgram<command>(argc, argv, N_("Nhap nam: "), lich::TodayAnswer::year, printYear);
//     }
#pragma once

#include "command_line.hpp"
#include "console.hpp"
#include "text_buffer.hpp"

namespace lich {

// A program's own part: writes its result into `out` and returns the exit
// status, 0 or, after reporting what is wrong with the answer, 1. Whatever
// `out` holds is written, a refusal's too (solardate's other calendar may
// have the day that its own lacks).
using AnsweringPart = int(const CommandLine& line, AnswerReader& answer, TextBuffer& out);
// The same for a program whose answer is a year, any int, read before it.
using YearPart = int(const CommandLine& line, int year, TextBuffer& out);
// A program that reads no answer and writes its result itself.
using ProgramPart = int(const CommandLine& line);

// A program that asks for its answer after `prompt` (marked N_) unless the
// words or --today (as `today` says) give it. A program without --today
// takes a form without `today`, which leaves the C library's time zone code
// out of it (README.md, "Speed").
int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               TodayAnswer today, AnsweringPart* part);
int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               TodayAnswer today, YearPart* part);
int runProgram(int argc, char** argv, const CommandDeclaration& command, const char* prompt,
               AnsweringPart* part);
int runProgram(int argc, char** argv, const CommandDeclaration& command, ProgramPart* part);

// Any of the above, with the declaration checked when the program is
// compiled.
template <const CommandDeclaration& command, class... Rest>
int runProgram(int argc, char** argv, Rest... rest) {
    static_assert(isValidDeclaration(command));
    return runProgram(argc, argv, command, rest...);
}

} // namespace lich
