#include "list_file.hpp"

#include <cerrno>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <iterator>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lich {

namespace {

// Feeds the whole of `descriptor` to the reader; false on a read error.
bool readList(int descriptor, EventListReader& reader) {
    char buffer[1 << 16];
    for (;;) {
#ifdef _WIN32
        const int count = ::_read(descriptor, buffer, sizeof buffer);
#else
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
#endif
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            reader.finish();
            return true;
        }
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        if (reader.failed()) {
            return true;
        }
    }
}

bool isTerminal(int descriptor) {
#ifdef _WIN32
    return ::_isatty(descriptor) != 0;
#else
    return ::isatty(descriptor) != 0;
#endif
}

// Opens the named list for reading, as bytes; -1 when it cannot be. On
// Windows the name is UTF-8, as the arguments are, and opened by its wide
// form, whatever characters it holds.
int openList(const char* path) {
#ifdef _WIN32
    wchar_t wide[32768];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide,
                            static_cast<int>(std::size(wide))) <= 0) {
        errno = ENOENT;
        return -1;
    }
    return ::_wopen(wide, _O_RDONLY | _O_BINARY);
#else
    return ::open(path, O_RDONLY | O_CLOEXEC);
#endif
}

void closeList(int descriptor) {
#ifdef _WIN32
    (void)::_close(descriptor);
#else
    (void)::close(descriptor);
#endif
}

} // namespace

ListFileRead readListFile(const char* path, EventListReader& reader) {
    ListFileRead result{};
    const bool fromStandardInput = path == nullptr || std::string_view(path) == "-";
    if (fromStandardInput && isTerminal(0)) {
        return result;
    }
    result.attempted = true;
    const int descriptor = fromStandardInput ? 0 : openList(path);
    result.read = descriptor >= 0 && readList(descriptor, reader);
    result.error = errno;
    if (descriptor >= 0) {
        result.identity = identityOf(descriptor);
    }
    if (descriptor > 0) {
        closeList(descriptor);
    }
    return result;
}

} // namespace lich
