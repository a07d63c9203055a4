// On a terminal the C library buffers standard output by lines, and a
// program that printed its calendar that way would hand the terminal one
// write per line. lich::prepareStreams leaves stdout unbuffered instead,
// and each program makes up its result whole in lich::outputRoom(), which
// must hold the largest, so that it leaves in one write.
#include "console.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

#if defined(__GLIBC__)
#include <fcntl.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#if defined(__GLIBC__)

// yearcal's output: twelve months of at most eight lines (title, weekday
// header, six weeks) of at most 22 bytes each.
constexpr std::size_t largestResult = std::size_t{12} * 8 * 22;

struct Buffering {
    int lineBuffered; // __flbf: nonzero when stdout flushes at every newline
    std::size_t size; // __fbufsize: 1 for an unbuffered stream, glibc's one-byte buffer
};

// Runs in the child: reopens stdout on a new pseudo-terminal, so that the C
// library chooses its buffering as for a program started at a terminal;
// writes to it, through lich::prepareStreams and lich::prompt when
// `throughPrompt`, and sends how stdout is buffered then to `report`.
[[noreturn]] void reportBufferingOnTerminal(bool throughPrompt, int report) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    const char* terminal =
        (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) ? ptsname(master) : nullptr;
    if (terminal == nullptr || std::freopen(terminal, "w", stdout) == nullptr) {
        _exit(1);
    }
    if (throughPrompt) {
        lich::prepareStreams();
        lich::prompt("Nhap nam: ");
    } else {
        (void)std::fputs("Nhap nam: ", stdout);
        (void)std::fflush(stdout);
    }
    const Buffering buffering{__flbf(stdout), __fbufsize(stdout)};
    _exit(write(report, &buffering, sizeof buffering) == sizeof buffering ? 0 : 1);
}

// How stdout on a terminal is buffered after the prompt's write; found in a
// child, so that the tests' own stdout is left alone.
Buffering stdoutOnTerminal(bool throughPrompt) {
    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    // Nothing of the tests' output is left for the child to flush again.
    (void)std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork";
        return {};
    }
    if (pid == 0) {
        (void)close(report[0]);
        reportBufferingOnTerminal(throughPrompt, report[1]);
    }
    (void)close(report[1]);
    Buffering buffering{};
    const ssize_t got = read(report[0], &buffering, sizeof buffering);
    (void)close(report[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed, status " << status;
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof buffering));
    return buffering;
}

#endif

TEST(PrepareStreams, LeavesStdoutOnATerminalUnbufferedWithRoomForTheWholeResult) {
#if defined(__GLIBC__)
    // Without the prompt, the terminal gets what any program gets there.
    ASSERT_NE(stdoutOnTerminal(false).lineBuffered, 0)
        << "stdout on the pseudo-terminal is not line-buffered";
    const Buffering buffering = stdoutOnTerminal(true);
    EXPECT_EQ(buffering.lineBuffered, 0) << "stdout is still line-buffered after the prompt";
    EXPECT_LE(buffering.size, 1U) << "stdout is buffered: the result would be copied, or split";
    EXPECT_GE(lich::outputRoom().size(), largestResult);
#else
    GTEST_SKIP() << "reads the buffering of stdout through glibc's <stdio_ext.h>";
#endif
}

} // namespace
