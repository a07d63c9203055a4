// What only the Windows build has: the version resource and the manifest of
// every .exe, and the wait of a program that a double-click started, alone
// in a console of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "program_paths.hpp"

namespace {

using namespace lichtest;

struct Program {
    const char* name;
    const char* path;
};

const Program programs[] = {
    {"monthcal", monthcal},   {"yearcal", yearcal},   {"cycleyear", cycleyear}, {"lunardate", lunardate},
    {"solardate", solardate}, {"lunarcal", lunarcal}, {"lunaryear", lunaryear}, {"lunarevents", lunarevents},
};

// A string of the Vietnamese block of the version resource.
std::string versionString(const std::vector<char>& resource, const char* name) {
    const std::string key = std::string("\\StringFileInfo\\042A04B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(resource.data(), key.c_str(), &value, &length) == 0 || length == 0) {
        return "(none)";
    }
    return std::string(static_cast<const char*>(value), length - 1);
}

// The fixed part of the resource says "application".
void expectApplication(const std::vector<char>& resource, const char* name) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_NE(VerQueryValueA(resource.data(), "\\", reinterpret_cast<void**>(&fixed), &length), 0) << name;
    constexpr DWORD application = 1; // VFT_APP
    EXPECT_EQ(fixed->dwFileType, application) << name;
}

// The strings and the type that Explorer's Properties show.
void expectVersionResource(const Program& program) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.path, &handle);
    ASSERT_GT(size, 0U) << program.name << " has no version resource";
    std::vector<char> resource(size);
    ASSERT_NE(GetFileVersionInfoA(program.path, 0, size, resource.data()), 0) << program.name;
    const std::pair<const char*, std::string> strings[] = {
        {"ProductName", "lich"},
        {"ProductVersion", LICH_VERSION},
        {"FileVersion", LICH_VERSION},
        {"InternalName", program.name},
        {"OriginalFilename", std::string(program.name) + ".exe"},
        {"LegalCopyright", "Copyright (c) 2026 the lich developers; MIT License"},
    };
    for (const auto& [name, value] : strings) {
        EXPECT_EQ(versionString(resource, name), value) << program.name << ", " << name;
    }
    const std::string description = versionString(resource, "FileDescription");
    EXPECT_GT(description.size(), 10U) << program.name << ": " << description;
    expectApplication(resource, program.name);
}

TEST(Windows, EveryProgramCarriesItsVersion) {
    for (const Program& program : programs) {
        expectVersionResource(program);
    }
}

TEST(Windows, EveryProgramCarriesItsManifest) {
    for (const Program& program : programs) {
        const HMODULE module = LoadLibraryExA(program.path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << program.name;
        const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
        ASSERT_NE(found, nullptr) << program.name << " has no manifest";
        const HGLOBAL loaded = LoadResource(module, found);
        const std::string manifest(static_cast<const char*>(LockResource(loaded)),
                                   SizeofResource(module, found));
        EXPECT_NE(manifest.find(std::string("name=\"lich.") + program.name + "\""), std::string::npos)
            << manifest;
        EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos)
            << manifest;
        FreeLibrary(module);
    }
}

// The lines of the console the test is attached to, trailing spaces and
// all; empty when it has none to read.
std::string consoleText() {
    const HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    std::string text;
    if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &screen) != 0) {
        // The characters as the console holds them, in UTF-16, then in
        // UTF-8: the Vietnamese ones too, which no ANSI code page has.
        std::vector<wchar_t> line(static_cast<std::size_t>(screen.dwSize.X));
        std::vector<char> bytes(line.size() * 3);
        for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
            DWORD got = 0;
            (void)ReadConsoleOutputCharacterW(out, line.data(), static_cast<DWORD>(line.size()),
                                              COORD{0, row}, &got);
            const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(got), bytes.data(),
                                                 static_cast<int>(bytes.size()), nullptr, nullptr);
            text.append(bytes.data(), static_cast<std::size_t>(std::max(size, 0)));
            text += '\n';
        }
    }
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
    return text;
}

// Enter, pressed and let go, as the console's keyboard gives it.
void pressEnter() {
    const HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    INPUT_RECORD keys[2] = {};
    for (int at = 0; at < 2; ++at) {
        keys[at].EventType = KEY_EVENT;
        keys[at].Event.KeyEvent.bKeyDown = at == 0 ? TRUE : FALSE;
        keys[at].Event.KeyEvent.wRepeatCount = 1;
        keys[at].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[at].Event.KeyEvent.uChar.AsciiChar = '\r';
    }
    DWORD written = 0;
    EXPECT_NE(WriteConsoleInputA(in, keys, 2, &written), 0);
    EXPECT_EQ(written, 2U);
    CloseHandle(in);
}

struct Started {
    PROCESS_INFORMATION process;
    bool ok;
};

// The test's environment, as CreateProcess takes it, with the variables
// that choose the language left out and LC_ALL=`locale` put in.
std::string environmentWith(const char* locale) {
    std::string block;
    char* const all = GetEnvironmentStringsA();
    for (const char* entry = all; *entry != '\0'; entry += std::strlen(entry) + 1) {
        const std::string_view variable(entry);
        const bool choosesLanguage = std::ranges::any_of(
            std::initializer_list<std::string_view>{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="},
            [&](std::string_view name) { return variable.starts_with(name); });
        if (!choosesLanguage) {
            block.append(variable).push_back('\0');
        }
    }
    FreeEnvironmentStringsA(all);
    block.append("LC_ALL=").append(locale).push_back('\0');
    block.push_back('\0');
    return block;
}

// Starts `commandLine` in a console of its own, as Explorer does for a
// double-clicked console program; with `output`, its standard output is
// that file instead; with `environment`, that is its environment.
Started startInNewConsole(std::string commandLine, HANDLE output = nullptr,
                          std::string* environment = nullptr) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (output != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    Started started{{}, false};
    started.ok =
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr ? TRUE : FALSE,
                       CREATE_NEW_CONSOLE, environment != nullptr ? environment->data() : nullptr, nullptr,
                       &startup, &started.process) != 0;
    return started;
}

DWORD finish(const Started& started, DWORD waitMs) {
    DWORD status = STILL_ACTIVE;
    if (WaitForSingleObject(started.process.hProcess, waitMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(started.process.hProcess, &status);
    } else {
        TerminateProcess(started.process.hProcess, 99);
        WaitForSingleObject(started.process.hProcess, INFINITE);
    }
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return status;
}

// Wine opens a working console of a program's own only on a display (as
// CI gives it with xvfb-run); without one, the program's writes fail, and
// the tests that look at that console skip, unless LICH_REQUIRE_CONSOLE is
// set.
bool consoleRequired() {
    return GetEnvironmentVariableA("LICH_REQUIRE_CONSOLE", nullptr, 0) != 0;
}

std::string quotedPath(const char* path) {
    return std::string("\"") + path + "\"";
}

// monthcal 2 2024 started by double-click in one language: the locale that
// chooses it, and what its console then shows.
struct Language {
    const char* locale;
    const char* heading; // of the answer
    const char* request; // for Enter, after it
};
constexpr Language ascii{"C", "Thang Hai 2024", "Nhan Enter de dong cua so."};
// The request comes after the program's own end, from the catalogue and
// through the console's UTF-8, which must both still be there.
constexpr Language vietnamese{"vi_VN.UTF-8", "Tháng Hai 2024", "Nhấn Enter để đóng cửa sổ."};

// Attached to the console of the program `started`, reads it until the
// program asks for Enter, for ten seconds at most or until the program ends.
std::string screenOnceItAsks(const Started& started, const Language& language) {
    std::string screen;
    for (int attempt = 0; attempt < 100 && screen.find(language.request) == std::string::npos &&
                          WaitForSingleObject(started.process.hProcess, 0) != WAIT_OBJECT_0;
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = consoleText();
    }
    return screen;
}

// A program that ended by itself had no console that worked, and its
// writes failed: a program that wrote its answer waits.
void expectNoConsole(DWORD status) {
    EXPECT_EQ(status, 1U) << "monthcal exited with status " << status << " without waiting";
    EXPECT_FALSE(consoleRequired()) << "no console of its own to write to";
}

// monthcal's answer on the screen, then the request.
void expectAnswerAndRequest(const std::string& screen, const Language& language) {
    EXPECT_NE(screen.find(language.heading), std::string::npos) << screen;
    EXPECT_NE(screen.find("   25   26   27   28   29"), std::string::npos) << screen;
    EXPECT_NE(screen.find(language.request), std::string::npos) << screen;
}

// Still waiting a while after it asked; Enter closes it, with status 0.
void expectWaitEndsWithEnter(const Started& started, const std::string& screen, const Language& language) {
    expectAnswerAndRequest(screen, language);
    EXPECT_NE(WaitForSingleObject(started.process.hProcess, 500), static_cast<DWORD>(WAIT_OBJECT_0));
    pressEnter();
    FreeConsole();
    EXPECT_EQ(finish(started, 10000), 0U);
}

enum class Attempt { waited, tooEarly, noConsole };

// The test can read the program's console only by attaching to it, and a
// program that finds the test there too no longer counts itself alone:
// the test attaches only once the program has had two seconds to write
// its answer and come to its wait, and it was too early when the program
// never asks.
Attempt startAsByDoubleClick(int attempt, const Language& language) {
    std::string environment = environmentWith(language.locale);
    const Started started = startInNewConsole(quotedPath(monthcal) + " 2 2024", nullptr, &environment);
    if (!started.ok) {
        ADD_FAILURE() << "CreateProcess: Windows error " << GetLastError();
        return Attempt::noConsole;
    }
    if (WaitForSingleObject(started.process.hProcess, 2000) == WAIT_OBJECT_0) {
        expectNoConsole(finish(started, 0));
        return Attempt::noConsole;
    }
    FreeConsole();
    if (AttachConsole(started.process.dwProcessId) == 0) {
        ADD_FAILURE() << "AttachConsole: Windows error " << GetLastError();
        (void)finish(started, 0);
        return Attempt::noConsole;
    }
    const std::string screen = screenOnceItAsks(started, language);
    if (screen.find(language.request) == std::string::npos) {
        FreeConsole();
        std::printf("attempt %d: monthcal had not come to its wait after two seconds\n", attempt);
        (void)finish(started, 10000);
        return Attempt::tooEarly;
    }
    expectWaitEndsWithEnter(started, screen, language);
    return Attempt::waited;
}

void expectWaitForEnter(const Language& language) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const Attempt result = startAsByDoubleClick(attempt, language);
        if (result == Attempt::waited) {
            return;
        }
        if (result == Attempt::noConsole) {
            GTEST_SKIP() << "no console of its own to write to";
        }
    }
    FAIL() << "monthcal in " << language.locale << " never waited for Enter";
}

TEST(DoubleClick, AProgramAloneInANewConsoleWaitsForEnter) {
    expectWaitForEnter(ascii);
}

TEST(DoubleClick, AProgramInVietnameseAsksForEnterInVietnamese) {
    expectWaitForEnter(vietnamese);
}

// Started from cmd, the program shares cmd's console and never waits.
TEST(DoubleClick, AProgramStartedFromCmdDoesNotWait) {
    const Started started = startInNewConsole("cmd.exe /c " + quotedPath(monthcal) + " 2 2024");
    ASSERT_TRUE(started.ok) << GetLastError();
    const DWORD status = finish(started, 20000);
    if (status == 1 && !consoleRequired()) {
        GTEST_SKIP() << "no console of its own to write to";
    }
    EXPECT_EQ(status, 0U) << "monthcal under cmd did not end by itself";
}

// Alone in a console of its own, but with its output going to a file: no
// wait, and nothing of the request in the file.
TEST(DoubleClick, AProgramWithItsOutputRedirectedDoesNotWait) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    char directory[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    ASSERT_GT(GetTempPathA(sizeof directory, directory), 0U);
    ASSERT_NE(GetTempFileNameA(directory, "dc", 0, name), 0U);
    const HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const Started started = startInNewConsole(quotedPath(monthcal) + " 2 2024", file);
    ASSERT_TRUE(started.ok) << GetLastError();
    EXPECT_EQ(finish(started, 20000), 0U) << "monthcal with its output in a file did not end by itself";
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char written[4096];
    DWORD got = 0;
    ASSERT_NE(ReadFile(file, written, sizeof written, &got, nullptr), 0);
    const std::string output(written, got);
    EXPECT_EQ(output.rfind("Thang Hai 2024\r\n", 0), 0U) << output;
    EXPECT_EQ(output.find("Nhan Enter"), std::string::npos) << output;
    CloseHandle(file);
}

} // namespace

namespace {

// The writes that a program makes to its standard error, each as it was
// made: its standard error is a pipe in message mode, which keeps every
// WriteFile a message of its own.
std::vector<std::string> errorWritesOf(std::string commandLine, const char* locale) {
    const std::string name = "\\\\.\\pipe\\lich-stderr-" + std::to_string(GetCurrentProcessId());
    const HANDLE server =
        CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 0,
                         1 << 16, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "CreateNamedPipe: Windows error " << GetLastError();
        return {};
    }
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE client =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
    const HANDLE nothing =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                    OPEN_EXISTING, 0, nullptr);
    std::string environment = environmentWith(locale);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = nothing;
    startup.hStdError = client;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        environment.data(), nullptr, &startup, &process) != 0;
    CloseHandle(client);
    CloseHandle(nothing);
    std::vector<std::string> writes;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        for (DWORD available = 0;
             PeekNamedPipe(server, nullptr, 0, nullptr, &available, nullptr) != 0 && available > 0;) {
            char message[1 << 16];
            DWORD size = 0;
            if (ReadFile(server, message, sizeof message, &size, nullptr) == 0) {
                break;
            }
            writes.emplace_back(message, size);
        }
    } else {
        ADD_FAILURE() << "CreateProcess: Windows error " << GetLastError();
    }
    CloseHandle(server);
    return writes;
}

} // namespace

// An error leaves in one write, in both languages, so that a console gets
// every UTF-8 letter of it whole; a usage error, with its pointer to the
// help, too.
TEST(Windows, AnErrorLeavesInOneWrite) {
    const struct {
        std::string commandLine;
        const char* locale;
        std::string message;
    } cases[] = {
        {std::string("\"") + lunardate + "\" 10 13 2024", "C", "Loi: thang phai tu 1 den 12\r\n"},
        {std::string("\"") + lunardate + "\" 10 13 2024", "vi_VN.UTF-8",
         "L\xE1\xBB\x97i: th\xC3\xA1ng ph\xE1\xBA\xA3i t\xE1\xBB\xAB 1 \xC4\x91\xE1\xBA\xBFn 12\r\n"},
        {std::string("\"") + monthcal + "\" 2", "vi_VN.UTF-8",
         "L\xE1\xBB\x97i: thi\xE1\xBA\xBFu \xC4\x91\xE1\xBB\x91i s\xE1\xBB\x91\r\nXem th\xC3\xAAm: monthcal "
         "--help\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorWritesOf(c.commandLine, c.locale), std::vector<std::string>{c.message})
            << c.commandLine;
    }
}
