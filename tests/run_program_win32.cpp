// The runner on Windows: CreateProcess, with scratch files and pipes for the
// child's standard streams. What Windows cannot give a child (a directory as
// standard input, a file size limit, a pseudo-terminal) is refused with an
// exception; the tests that need it skip on Windows instead.
#include "run_program.hpp"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace lichtest {

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": Windows error " + std::to_string(GetLastError()));
    }
}

// Owns a handle and closes it at the end of its scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }

    HANDLE get() const { return handle_; }
    void close() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// Only the child's ends of its streams are inherited: a parent's end that
// leaked into the child would keep a pipe from ever reaching its end.
SECURITY_ATTRIBUTES inheritable() {
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

void keepFromChild(const Handle& handle) {
    check(SetHandleInformation(handle.get(), HANDLE_FLAG_INHERIT, 0) != 0, "SetHandleInformation");
}

// A temporary file that is gone once the last handle to it is closed: holds
// the whole input or output of a run, so that no pipe can fill up while
// nobody reads it.
Handle scratchFile() {
    char directory[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof directory, directory);
    check(length > 0 && length < sizeof directory, "GetTempPath");
    char name[MAX_PATH + 1];
    check(GetTempFileNameA(directory, "lt", 0, name) != 0, "GetTempFileName");
    SECURITY_ATTRIBUTES attributes = inheritable();
    Handle file(CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &attributes,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    check(file.get() != INVALID_HANDLE_VALUE, "CreateFile");
    return file;
}

void rewind(const Handle& file) {
    check(SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER, "SetFilePointer");
}

// Reads to the end: of a file, or of a pipe once its writers are all gone.
std::string readAll(const Handle& handle) {
    std::string text;
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (ReadFile(handle.get(), buffer, sizeof buffer, &n, nullptr) == 0) {
            check(GetLastError() == ERROR_BROKEN_PIPE, "ReadFile");
            return text;
        }
        if (n == 0) {
            return text;
        }
        text.append(buffer, n);
    }
}

void writeAll(const Handle& handle, std::string_view text) {
    while (!text.empty()) {
        DWORD n = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 65536));
        check(WriteFile(handle.get(), text.data(), chunk, &n, nullptr) != 0, "WriteFile");
        text.remove_prefix(n);
    }
}

// The text the child wrote, with the C runtime's CRLF line ends turned back
// into LF, so that the tests expect the same text on every platform. A line
// that ends in LF alone means that the stream was not in text mode.
std::string fromText(const std::string& written, const char* stream) {
    std::string text;
    for (std::size_t at = 0; at < written.size(); ++at) {
        if (written[at] == '\n') {
            throw std::runtime_error(std::string("a line of ") + stream + " ends in LF alone: " + written);
        }
        if (written.compare(at, 2, "\r\n") == 0) {
            ++at;
        }
        text += written[at];
    }
    return text;
}

// The parent's environment, with TZ set to the options' time zone or, for
// nullptr, removed, the locale variables of the options' locale alone, and
// the options' changes made; sorted by name, as CreateProcess expects.
std::string environmentWith(const RunOptions& options) {
    std::vector<std::string> changes = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    changes.insert(changes.end(), options.locale.begin(), options.locale.end());
    changes.insert(changes.end(), options.environment.begin(), options.environment.end());
    changes.emplace_back(options.timeZone != nullptr ? std::string("TZ=") + options.timeZone : "TZ");
    const auto nameOf = [](const std::string& variable) { return variable.substr(0, variable.find('=', 1)); };
    std::vector<std::string> variables;
    char* block = GetEnvironmentStringsA();
    check(block != nullptr, "GetEnvironmentStrings");
    for (const char* variable = block; *variable != '\0'; variable += std::strlen(variable) + 1) {
        const std::string name = nameOf(variable);
        if (std::none_of(changes.begin(), changes.end(), [&](const std::string& change) {
                return _stricmp(nameOf(change).c_str(), name.c_str()) == 0;
            })) {
            variables.emplace_back(variable);
        }
    }
    FreeEnvironmentStringsA(block);
    for (const std::string& change : changes) {
        if (change.find('=', 1) != std::string::npos) {
            variables.push_back(change);
        }
    }
    const auto upper = [](const std::string& text) {
        std::string name = text.substr(0, text.find('=', 1));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return name;
    };
    std::sort(variables.begin(), variables.end(),
              [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
    std::string environment;
    for (const std::string& variable : variables) {
        environment += variable;
        environment += '\0';
    }
    environment += '\0';
    return environment;
}

// One argument of a command line, quoted so that the C runtime splits it
// back as it was: backslashes count only before a quote.
std::string quoted(std::string_view argument) {
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        text += c;
        backslashes = 0;
    }
    text.append(2 * backslashes, '\\');
    text += '"';
    return text;
}

// Starts `path` with the given handles as its standard streams; `in` is
// null for a child without standard input.
Handle spawn(const char* path, HANDLE in, HANDLE out, HANDLE err, const RunOptions& options) {
    std::string commandLine = quoted(path);
    for (const std::string& argument : options.arguments) {
        commandLine += ' ' + quoted(argument);
    }
    std::string environment = environmentWith(options);
    // The arguments are UTF-8, as the programs take them: passed on in
    // their wide form, whatever characters they hold.
    const auto wide = [](const std::string& text) {
        std::wstring converted(text.size() + 1, L'\0');
        const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, converted.data(),
                                             static_cast<int>(converted.size()));
        check(size > 0, "MultiByteToWideChar");
        converted.resize(static_cast<std::size_t>(size) - 1);
        return converted;
    };
    const std::wstring widePath = wide(path);
    std::wstring wideCommandLine = wide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    check(CreateProcessW(widePath.c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0,
                         environment.data(), nullptr, &startup, &process) != 0,
          (std::string("CreateProcess ") + path).c_str());
    CloseHandle(process.hThread);
    return Handle(process.hProcess);
}

int waitFor(const Handle& process) {
    check(WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0, "WaitForSingleObject");
    DWORD status = 0;
    check(GetExitCodeProcess(process.get(), &status) != 0, "GetExitCodeProcess");
    return static_cast<int>(status);
}

// A pipe between parent and child, whose child's end alone is inherited.
struct Pipe {
    Handle parentEnd;
    Handle childEnd;
};

enum class Direction { toChild, fromChild };

Pipe pipeFor(Direction direction) {
    SECURITY_ATTRIBUTES attributes = inheritable();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    check(CreatePipe(&readEnd, &writeEnd, &attributes, 0) != 0, "CreatePipe");
    Pipe pipe = direction == Direction::toChild ? Pipe{Handle(writeEnd), Handle(readEnd)}
                                                : Pipe{Handle(readEnd), Handle(writeEnd)};
    keepFromChild(pipe.parentEnd);
    return pipe;
}

} // namespace

RunResult runProgram(const char* path, std::string_view input, const RunOptions& options) {
    if (options.input == Input::directory || options.outputSizeLimit > 0) {
        throw std::runtime_error("Windows opens no directory as a file and limits no file's size");
    }
    Handle in;
    if (options.input == Input::text) {
        in = scratchFile();
        writeAll(in, input);
        rewind(in);
    }
    // No /dev/full: a pipe whose reader is gone fails every write just the same.
    Handle out;
    if (options.stdoutToDevFull) {
        out = std::move(pipeFor(Direction::fromChild).childEnd);
    } else {
        out = scratchFile();
    }
    const Handle err = scratchFile();

    const Handle process = spawn(path, in.get(), out.get(), err.get(), options);
    RunResult result;
    result.status = waitFor(process);
    if (!options.stdoutToDevFull) {
        rewind(out);
        result.out = fromText(readAll(out), "standard output");
    }
    rewind(err);
    result.err = fromText(readAll(err), "standard error");
    return result;
}

InteractiveRun runInteractively(const char* path, std::string_view input, std::string_view awaited,
                                Channel channel, const RunOptions& options) {
    if (channel == Channel::terminal) {
        throw std::runtime_error("Windows has no pseudo-terminals");
    }
    Pipe in = pipeFor(Direction::toChild);
    Pipe out = pipeFor(Direction::fromChild);
    const Handle err = scratchFile();
    const Handle process = spawn(path, in.childEnd.get(), out.childEnd.get(), err.get(), options);
    in.childEnd.close();
    out.childEnd.close();

    // Anonymous pipes cannot be read with a time-out: a thread reads the
    // output to its end while this one waits for the awaited text.
    std::mutex lock;
    std::condition_variable arrived;
    std::string output;
    bool ended = false;
    std::thread reader([&] {
        char buffer[256];
        DWORD n = 0;
        while (ReadFile(out.parentEnd.get(), buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
            const std::lock_guard<std::mutex> guard(lock);
            output.append(buffer, n);
            arrived.notify_all();
        }
        const std::lock_guard<std::mutex> guard(lock);
        ended = true;
        arrived.notify_all();
    });

    InteractiveRun interactive;
    {
        std::unique_lock<std::mutex> guard(lock);
        arrived.wait_for(guard, std::chrono::seconds(10),
                         [&] { return ended || output.size() >= awaited.size(); });
        interactive.beforeInput = output;
    }
    try {
        writeAll(in.parentEnd, input);
    } catch (...) {
        in.parentEnd.close();
        reader.join();
        throw;
    }
    in.parentEnd.close();
    reader.join();
    interactive.beforeInput = fromText(interactive.beforeInput, "standard output");
    interactive.run.out = fromText(output, "standard output");
    interactive.run.status = waitFor(process);
    rewind(err);
    interactive.run.err = fromText(readAll(err), "standard error");
    return interactive;
}

} // namespace lichtest
