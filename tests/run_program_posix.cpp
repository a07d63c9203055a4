/*
 * Runs a program in a child process and collects its output and how it ended. Both entry points
 * prepare descriptors, pass them to spawn, which forks, sets up the child and executes the
 * program, and get the status from waitFor. runProgram lays the input out beforehand and reads the
 * output after the child has ended; runInteractively talks over pipes or a pseudo-terminal and
 * takes the first output before it writes any input. Failures checked in the parent throw, while a
 * failed setup in the child shows only as exit status 126 or 127.
 */
#include "run_program.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lichtest {

namespace {

// The message takes its reason from errno, so nothing that may change errno can come between the
// tested call and this one.
void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

// An unlinked temporary file: holds the whole input or output of a run, so
// that no pipe can fill up while nobody reads it.
int scratchFile() {
    char name[] = "/tmp/lichtest-XXXXXX";
    const int fd = mkstemp(name);
    check(fd >= 0, "mkstemp");
    // The file lives on without a name until its last descriptor is closed, so nothing stays
    // behind in /tmp even if a test dies.
    unlink(name);
    return fd;
}

// Reads to the end: end of file, or on a pseudo-terminal's master EIO, once
// the terminal is closed everywhere.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EIO) {
            return text;
        }
        check(n >= 0, "read");
        if (n == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// One write may take only part of the text, so the written prefix is dropped and the rest tried
// again.
void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        check(n >= 0, "write");
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

constexpr const char* localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The child's environment, in the child: TZ, the locale variables and the
// options' changes.
void setEnvironment(const RunOptions& options) {
    if (options.timeZone != nullptr) {
        setenv("TZ", options.timeZone, 1);
    } else {
        unsetenv("TZ");
    }
    for (const char* name : localeVariables) {
        unsetenv(name);
    }
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    for (const std::string& variable : options.locale) {
        // putenv keeps the pointer instead of copying; the strings belong to the options, which
        // outlive the call to execv.
        putenv(const_cast<char*>(variable.c_str()));
    }
    for (const std::string& change : options.environment) {
        // Only the first equals sign splits: "A=b=c" sets A to "b=c", and "A=" sets A to an empty
        // value.
        const std::size_t equals = change.find('=');
        if (equals == std::string::npos) {
            unsetenv(change.c_str());
        } else {
            setenv(change.substr(0, equals).c_str(), change.c_str() + equals + 1, 1);
        }
    }
}

// Starts `path` with the given descriptors as its standard streams; `in`
// is -1 for a child without standard input.
pid_t spawn(const char* path, int in, int out, int err, const RunOptions& options) {
    const std::vector<std::string>& arguments = options.arguments;
    // The pointers borrow from path and the options, and execv needs the null at the end. Building
    // the list before the fork leaves no allocation for it in the child.
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        // From here the child leaves by _exit alone, so that it neither flushes output buffers
        // copied from the parent nor unwinds into the tests. Status 126 means failed setup, 127 a
        // failed execv.
        if ((in >= 0 ? dup2(in, 0) : close(0)) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            _exit(126);
        }
        if (options.outputSizeLimit > 0) {
            const rlimit limit{static_cast<rlim_t>(options.outputSizeLimit),
                               static_cast<rlim_t>(options.outputSizeLimit)};
            // An ignored signal stays ignored across execv, so the program sees its write fail
            // instead of being killed.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                std::signal(SIGXFSZ, options.fileSizeSignal ? SIG_DFL : SIG_IGN) == SIG_ERR) {
                _exit(126);
            }
        }
        if (options.signalOnFileCreated != 0 &&
            std::signal(options.signalOnFileCreated, SIG_DFL) == SIG_ERR) {
            _exit(126);
        }
        constexpr uid_t nobody = 65534;
        // The groups go first: after setuid the process has no right left to change them.
        if (options.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(126);
        }
        setEnvironment(options);
        execv(path, argv.data());
        _exit(127);
    }
    return pid;
}

// Retries when a signal interrupts the wait. An exit with 3 gives 3; death by SIGTERM, number 15,
// gives 128 + 15 = 143.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        check(errno == EINTR, "waitpid");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The two ends of a channel: the parent's for writing input and reading
// output, the child's standard input and output.
struct ChannelEnds {
    int toChild;
    int fromChild;
    int childIn;
    int childOut;
};

ChannelEnds openPipes() {
    int toChild[2];
    int fromChild[2];
    check(pipe(toChild) == 0 && pipe(fromChild) == 0, "pipe");
    // pipe puts the reading end at index 0 and the writing end at 1, so the child reads from
    // toChild[0] and writes to fromChild[1].
    return {toChild[1], fromChild[0], toChild[0], fromChild[1]};
}

ChannelEnds openTerminal() {
    // O_NOCTTY, here and below, keeps the terminal from becoming the controlling terminal of the
    // test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    check(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0, "posix_openpt");
    const char* name = ptsname(master);
    check(name != nullptr, "ptsname");
    const int terminal = open(name, O_RDWR | O_NOCTTY);
    check(terminal >= 0, "open the pseudo-terminal");
    termios settings{};
    check(tcgetattr(terminal, &settings) == 0, "tcgetattr");
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    check(tcsetattr(terminal, TCSANOW, &settings) == 0, "tcsetattr");
    return {master, master, terminal, terminal};
}

} // namespace

RunResult runProgram(const char* path, std::string_view input, const RunOptions& options) {
    int in = -1;
    if (options.input == Input::text) {
        in = scratchFile();
        writeAll(in, input);
        // The child shares this descriptor's offset, and would start at the end of the input
        // without the rewind.
        check(lseek(in, 0, SEEK_SET) == 0, "lseek");
    } else if (options.input == Input::directory) {
        in = open("/", O_RDONLY);
        check(in >= 0, "open /");
    }
    const int out = options.stdoutToDevFull ? open("/dev/full", O_WRONLY) : scratchFile();
    check(out >= 0, "open /dev/full");
    int errPipe[2] = {-1, -1};
    if (options.outputSizeLimit > 0) {
        check(pipe(errPipe) == 0, "pipe");
    }
    const int err = options.outputSizeLimit > 0 ? errPipe[1] : scratchFile();

    // The folder is watched before the program starts, so that no file it
    // makes goes unseen.
    int watch = -1;
    if (options.signalOnFileCreated != 0) {
        watch = inotify_init1(IN_CLOEXEC);
        check(watch >= 0 && inotify_add_watch(watch, options.watchedFolder.c_str(), IN_CREATE) >= 0,
              "inotify");
    }
    const pid_t pid = spawn(path, in, out, err, options);
    if (watch >= 0) {
        pollfd created{watch, POLLIN, 0};
        // If no file appears within ten seconds, no signal is sent and the run is waited for as
        // usual.
        if (poll(&created, 1, 10000) > 0) {
            (void)kill(pid, options.signalOnFileCreated);
        }
        close(watch);
    }
    RunResult result;
    result.status = waitFor(pid);
    if (!options.stdoutToDevFull) {
        // The child's writes moved the shared offset to the end of its output.
        check(lseek(out, 0, SEEK_SET) == 0, "lseek");
        result.out = readAll(out);
    }
    if (options.outputSizeLimit > 0) {
        // One line of message fits the pipe's buffer, so the child cannot
        // have blocked on it before exiting.
        close(errPipe[1]);
        result.err = readAll(errPipe[0]);
        close(errPipe[0]);
    } else {
        check(lseek(err, 0, SEEK_SET) == 0, "lseek");
        result.err = readAll(err);
        close(err);
    }
    if (in >= 0) {
        close(in);
    }
    close(out);
    return result;
}

InteractiveRun runInteractively(const char* path, std::string_view input, std::string_view awaited,
                                Channel channel, const RunOptions& options) {
    const ChannelEnds ends = channel == Channel::pipe ? openPipes() : openTerminal();
    const int err = scratchFile();
    // A child that exits early must not kill the test with SIGPIPE.
    check(std::signal(SIGPIPE, SIG_IGN) != SIG_ERR, "signal");
    RunOptions childOptions = options;
    // Standard error goes to a scratch file here, which a size limit would cut short as well.
    childOptions.outputSizeLimit = 0;
    const pid_t pid = spawn(path, ends.childIn, ends.childOut, err, childOptions);
    // The parent's copies must go: while it held the child's output end open, reading could never
    // reach the end. On a terminal both names mean one descriptor, closed once.
    close(ends.childIn);
    if (ends.childOut != ends.childIn) {
        close(ends.childOut);
    }

    InteractiveRun interactive;
    constexpr int patienceMs = 10000;
    // Only the length is compared, so the text may differ from the awaited one or run past it. An
    // empty awaited text skips the wait, and the time limit starts anew with each read.
    while (interactive.beforeInput.size() < awaited.size()) {
        pollfd ready{ends.fromChild, POLLIN, 0};
        if (poll(&ready, 1, patienceMs) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t n = read(ends.fromChild, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        interactive.beforeInput.append(buffer, static_cast<std::size_t>(n));
    }
    writeAll(ends.toChild, input);
    // A terminal uses one master descriptor both ways, and it must stay open for the output still
    // to come.
    if (ends.toChild != ends.fromChild) {
        close(ends.toChild);
    }
    // What was read before the input is already consumed, so it is put back in front.
    interactive.run.out = interactive.beforeInput + readAll(ends.fromChild);
    close(ends.fromChild);
    interactive.run.status = waitFor(pid);
    check(lseek(err, 0, SEEK_SET) == 0, "lseek");
    interactive.run.err = readAll(err);
    close(err);
    return interactive;
}

} // namespace lichtest
