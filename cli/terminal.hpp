// What a program asks of the terminal or console it runs in: whether to
// colour its output, and on Windows, to keep a window that a double-click
// opened until its answer has been read.
#pragma once

#include "command_line.hpp"

namespace lich {

// Whether standard output gets colour: always, never, or with `automatic`
// when it is a terminal, NO_COLOR is unset or empty and TERM is not dumb.
// On Windows, colour needs the console's virtual-terminal processing, which
// this turns on; `automatic` colours only if that succeeds.
bool colourOutput(ColorWhen when);

// On Windows, a program started by a double-click is alone in a console
// that closes when it exits, before the answer can be read: from here on,
// a program alone in its console (GetConsoleProcessList counts only itself)
// and reading from and writing to it asks for Enter before it exits, after
// its answer or its error. Started from cmd or PowerShell, or with its
// input or output redirected, it never waits. Elsewhere this does nothing.
void holdConsoleAtExit();

} // namespace lich
