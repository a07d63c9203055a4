// Runs a lich program as a user would: a real process, fed on standard input,
// with its standard output, standard error and exit status captured.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lichtest {

struct RunResult {
    std::string out;
    std::string err;
    int status; // exit status, or 128 + signal number when killed by a signal
};

// What standard input of the child is: the input text, a directory (which
// opens but cannot be read), or no descriptor at all.
enum class Input { text, directory, closed };

struct RunOptions {
    const char* timeZone = "UTC"; // TZ of the child; nullptr leaves it unset
    Input input = Input::text;
    bool stdoutToDevFull = false;
    // The child's RLIMIT_FSIZE in bytes, with SIGXFSZ ignored, so that
    // writes past it fail; 0 sets none. Standard error then goes through a
    // pipe, which the limit does not touch.
    long outputSizeLimit = 0;
    // With outputSizeLimit, SIGXFSZ left to its usual action, which ends
    // the program, as in a shell after "ulimit -f".
    bool fileSizeSignal = false;
    // POSIX: a signal sent to the program as soon as a file appears in
    // `watchedFolder` (the temporary file it writes), the signal's action
    // the default one when the program starts; 0 sends none.
    int signalOnFileCreated = 0;
    std::string watchedFolder{};
    // POSIX: in a run as root, the program runs as the user nobody, for
    // what a user without root's rights may not do.
    bool unprivileged = false;
    std::vector<std::string> arguments{}; // after the program's name
    // The variables that choose the language of the texts, as "NAME=VALUE":
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG come from here alone, never
    // from the tests' own environment, so that no run depends on the
    // locale of whoever runs the tests. None at all is the C locale.
    std::vector<std::string> locale{};
    // Changes to the child's environment: "NAME=VALUE" sets, "NAME" unsets.
    std::vector<std::string> environment{};
};

RunResult runProgram(const char* path, std::string_view input, const RunOptions& options = {});

// How an interactive run reaches the program: pipes, or a pseudo-terminal
// for standard input and output as a person at the keyboard has them (with
// echo and the output's newline translation turned off, so that what comes
// back is what the program wrote).
enum class Channel { pipe, terminal };

// Starts the program and reads its standard output before writing anything:
// returns what arrived before input was sent (empty if nothing did within
// several seconds), then the run as a whole. Of `options`, the time zone,
// the arguments and the environment count.
struct InteractiveRun {
    std::string beforeInput;
    RunResult run;
};
InteractiveRun runInteractively(const char* path, std::string_view input, std::string_view awaited,
                                Channel channel, const RunOptions& options = {});

std::string readFile(const std::string& path);

} // namespace lichtest
