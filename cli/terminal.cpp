#include "terminal.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "messages.hpp"
#else
#include <unistd.h>
#endif

namespace lich {

namespace {

#ifdef _WIN32

constexpr const char* closeWindowPrompt = N_("Nhan Enter de dong cua so.");

bool isConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// Escapes are shown as text in a console until this is on; consoles older
// than Windows 10 cannot turn it on at all.
bool enableVirtualTerminal() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode) == 0) {
        return false;
    }
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void waitForEnterIfAlone() {
    DWORD processes[2] = {};
    if (GetConsoleProcessList(processes, 2) != 1 || !isConsole(STD_INPUT_HANDLE) ||
        !isConsole(STD_OUTPUT_HANDLE)) {
        return;
    }
    (void)std::fflush(stdout);
    // UTF-8 in a Vietnamese run, whose console takes UTF-8 until the exit.
    const char* message = _(closeWindowPrompt);
    DWORD written = 0;
    (void)WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), message, static_cast<DWORD>(std::strlen(message)),
                        &written, nullptr);
    // Straight from the console, past the C runtime's buffer, which may hold
    // the rest of the line of the answer; what was typed ahead is dropped,
    // so that it is a new Enter that closes the window.
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    (void)FlushConsoleInputBuffer(in);
    char line[256];
    DWORD got = 0;
    while (ReadConsoleA(in, line, sizeof line, &got, nullptr) != 0 && got > 0 &&
           std::memchr(line, '\n', got) == nullptr) {
    }
}

#endif

} // namespace

bool colourOutput(ColorWhen when) {
    if (when == ColorWhen::never) {
        return false;
    }
#ifdef _WIN32
    const bool canColour = enableVirtualTerminal();
#else
    const bool canColour = isatty(STDOUT_FILENO) == 1;
#endif
    if (when == ColorWhen::always) {
        return true;
    }
    const char* noColour = std::getenv("NO_COLOR");
    const char* terminal = std::getenv("TERM");
    return canColour && (noColour == nullptr || noColour[0] == '\0') &&
           (terminal == nullptr || std::strcmp(terminal, "dumb") != 0);
}

void holdConsoleAtExit() {
#ifdef _WIN32
    // The language of the run is chosen first, so that the catalogue and the
    // console's UTF-8 are still there when the wait comes: what is made
    // after std::atexit is destroyed before its function runs.
    (void)_(closeWindowPrompt);
    (void)std::atexit(waitForEnterIfAlone);
#endif
}

} // namespace lich
