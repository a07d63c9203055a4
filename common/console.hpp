// Console helpers shared by the lich programs: reading the numbers the user
// types, and reporting errors with an exit status instead of failing silently.
#pragma once

#include <cstdio>
#include <optional>

namespace lich {

enum class ReadStatus {
    ok,
    notInteger, // no number where one was due, end of input included
    outOfRange, // a well-formed number that does not fit a 32-bit int
};

struct ReadResult {
    ReadStatus status;
    int value; // meaningful only when status is ok
};

// Reads one decimal integer as scanf("%d") would: white space (line breaks
// included) is skipped, then an optional sign and one or more digits. Reading
// stops at the first character that cannot continue the number; that
// character is pushed back, and nothing after it is read. Unlike scanf, a
// number too large for int is reported rather than undefined.
ReadResult readInt(std::FILE* in);

// Writes `message` and a newline to standard error; returns the exit status
// of a failed run.
int reportError(const char* message);

// Reads a year from standard input. On bad input the error is reported, with
// `notIntegerMessage` for input that is no integer, and nothing is returned.
std::optional<int> readYear(const char* notIntegerMessage);

// The dialogue of the programs that ask for a year alone: writes the prompt
// "Nhap nam: " and reads the year, reporting bad input as readYear does.
std::optional<int> askForYear();

// Writes the prompt and flushes it, so that it is seen (on a terminal or at
// the other end of a pipe) before the program waits for input.
void prompt(const char* text);

// Flushes standard output and returns the exit status: 0 when everything
// written reached it, otherwise 1 after reporting the write error.
int finishOutput();

} // namespace lich
