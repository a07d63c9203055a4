#include "messages.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "message_catalogue.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#elif defined(__wasi__)
#else
#include <fcntl.h>
#include <sys/mman.h>
#ifdef __linux__
#include <sys/auxv.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <span>
#include <string_view>
#endif

namespace lich {

namespace {

#ifdef __wasi__

} // namespace

// po/vi.po as msgfmt compiles it, put into the module by
// cmake/embed-catalogue.cmake.
extern const unsigned char vietnameseCatalogue[];
extern const std::size_t vietnameseCatalogueSize;

namespace {

// The web page's module has no environment to choose from: the page
// chooses, and changes its mind when the reader does.
Language pageLanguage = Language::vietnamese;

const MessageCatalogue* catalogue() {
    static const MessageCatalogue vietnamese({vietnameseCatalogue, vietnameseCatalogueSize});
    return pageLanguage == Language::vietnamese ? &vietnamese : nullptr;
}

#else

LocaleVariables environment() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

#endif

#ifdef _WIN32

} // namespace

// po/vi.po as msgfmt compiles it, put into the build by
// cmake/embed-catalogue.cmake.
extern const unsigned char vietnameseCatalogue[];
extern const std::size_t vietnameseCatalogueSize;

namespace {

// The console shows what the program writes in its output code page, an
// OEM one (852, 1258, ...) unless the user changed it: UTF-8 for as long as
// the program runs, then the user's again. Standard output is flushed
// first, since the C runtime flushes it only after the destructors of
// static objects have run.
//
// And the C runtime, in text mode, hands a console its text through the
// code page of its own locale, "C", which takes each byte for a character
// of its own: UTF-8 would show as "ThÃ¡ng". In binary mode it passes the
// bytes on as they are, for the console to read as UTF-8; a console ends a
// line at LF alone. Files and pipes keep text mode, and their CRLF.
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP()) {
        // 0: no console at all.
        changed_ = previous_ != 0 && previous_ != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0;
        if (previous_ != 0) {
            passBytesToConsole(stdout, STD_OUTPUT_HANDLE);
            passBytesToConsole(stderr, STD_ERROR_HANDLE);
        }
    }
    ~Utf8Console() {
        if (changed_) {
            (void)std::fflush(stdout);
            (void)SetConsoleOutputCP(previous_);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    // `stream` and the standard handle `handle` are one stream.
    static void passBytesToConsole(std::FILE* stream, DWORD handle) {
        DWORD mode = 0;
        if (GetConsoleMode(GetStdHandle(handle), &mode) != 0) {
            (void)std::fflush(stream);
            (void)_setmode(_fileno(stream), _O_BINARY);
        }
    }

    UINT previous_;
    bool changed_;
};

DefaultLocale interfaceLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_VIETNAMESE ? DefaultLocale::vietnamese
                                                                        : DefaultLocale::otherLanguage;
}

const MessageCatalogue* openCatalogue() {
    if (chooseLanguage(environment(), interfaceLanguage()) != Language::vietnamese) {
        return nullptr;
    }
    static const MessageCatalogue catalogue({vietnameseCatalogue, vietnameseCatalogueSize});
    static const Utf8Console console;
    return &catalogue;
}

#elif !defined(__wasi__)

// Under a locale folder, vi/LC_MESSAGES/lich.mo, where gettext would look
// for the domain lich in Vietnamese.
#define LICH_CATALOGUE_IN_LOCALEDIR "/vi/LC_MESSAGES/lich.mo"

// The catalogue beside a program at `program`, a path `length` bytes
// long: LICH_LOCALE_FROM_BINDIR (../share/locale) from the folder that
// holds it, which finds it both where the programs are installed and where
// the build puts them. Its path is written into `path`; false for a path
// without a folder or too long.
bool catalogueBeside(const char* program, std::size_t length, char (&path)[PATH_MAX]) {
    constexpr char suffix[] = LICH_LOCALE_FROM_BINDIR LICH_CATALOGUE_IN_LOCALEDIR;
    const std::size_t lastSlash = std::string_view(program, length).rfind('/');
    if (lastSlash == std::string_view::npos || lastSlash + 1 + sizeof suffix > PATH_MAX) {
        return false;
    }
    std::memmove(path, program, lastSlash + 1);
    std::memcpy(path + lastSlash + 1, suffix, sizeof suffix);
    return true;
}

int openBeside(const char* program, std::size_t length, char (&path)[PATH_MAX]) {
    return catalogueBeside(program, length, path) ? open(path, O_RDONLY | O_CLOEXEC) : -1;
}

// The catalogue file mapped, or an empty span: the one beside the program
// as it was started (the path given to exec, which the kernel keeps in the
// auxiliary vector and costs nothing to read), else beside the program's
// own file, symbolic links resolved (/proc/self/exe, a system call), else
// the one in LICH_LOCALEDIR, the folder the build was configured to install
// it in, which a program copied out of its folder still finds. Never
// inlined: its path's PATH_MAX bytes on the stack would cost every run, in
// ASCII too, a page fault for a page of stack it otherwise never reaches.
[[gnu::noinline]] std::span<const unsigned char> mapCatalogue() {
    char path[PATH_MAX];
    int file = -1;
#ifdef __linux__
    // getauxval gives the address as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN))) {
        file = openBeside(started, std::strlen(started), path);
    }
#endif
    if (file < 0) {
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
        if (length > 0 && static_cast<std::size_t>(length) < sizeof path) {
            file = openBeside(path, static_cast<std::size_t>(length), path);
        }
    }
    if (file < 0) {
        file = open(LICH_LOCALEDIR LICH_CATALOGUE_IN_LOCALEDIR, O_RDONLY | O_CLOEXEC);
    }
    if (file < 0) {
        return {};
    }
    struct stat status {};
    void* mapped =
        fstat(file, &status) == 0 && status.st_size > 0
            ? mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0)
            : MAP_FAILED;
    (void)close(file);
    if (mapped == MAP_FAILED) {
        return {};
    }
    return {static_cast<const unsigned char*>(mapped), static_cast<std::size_t>(status.st_size)};
}

// The catalogue is the file that glibc's gettext would read for these
// texts, po/vi.po compiled by msgfmt, read in place as the Windows build
// reads the copy it carries: mapped, never copied, and searched without a
// call into the C library's gettext, which before its first text reads the
// system's locale.alias and maps the character-set converters' cache,
// besides the catalogue (README.md, "Speed").
//
// The choice is gettext's, made by chooseLanguage; and as in every program
// that uses gettext, it stands only when the C library can set the locale
// of the messages that the environment names: a dynamically linked glibc
// refuses a locale that the system lacks. setlocale for LC_MESSAGES alone:
// the other categories stay C, for nothing that lich writes depends on
// them, and loading them from the locale archive would cost the run
// (README.md, "Speed"). The texts are UTF-8 whatever the locale's own
// character set, as po/vi.po writes them.
const MessageCatalogue* openCatalogue() {
    const LocaleVariables variables = environment();
    if (chooseLanguage(variables, DefaultLocale::c) != Language::vietnamese ||
        std::setlocale(LC_MESSAGES, messagesLocale(variables)) == nullptr) {
        return nullptr;
    }
    const std::span<const unsigned char> file = mapCatalogue();
    if (file.empty()) {
        return nullptr;
    }
    static const MessageCatalogue catalogue(file);
    return &catalogue;
}

#endif

#ifndef __wasi__
// The catalogue of this run, or nullptr for the texts as written.
const MessageCatalogue* catalogue() {
    static const MessageCatalogue* const chosen = openCatalogue();
    return chosen;
}
#endif

// The translation of `key`, or `untranslated` in ASCII or when the
// catalogue lacks it.
const char* lookUp(const char* key, const char* untranslated) {
    const MessageCatalogue* chosen = catalogue();
    const char* translation = chosen != nullptr ? chosen->find(key) : nullptr;
    return translation != nullptr ? translation : untranslated;
}

} // namespace

#ifdef __wasi__
void setLanguage(Language language) {
    pageLanguage = language;
}
#endif

const char* translate(const char* text) {
    return lookUp(text, text);
}

const char* translateInContext(const char* contextAndText, const char* text) {
    return lookUp(contextAndText, text);
}

} // namespace lich
