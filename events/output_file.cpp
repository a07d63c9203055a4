#include "output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cwchar>
#include <string_view>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#endif

namespace lich {

namespace {

bool isSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// "DIR/.NAME" and `suffix` for the file DIR/NAME, in `out`: a hidden name
// beside the target, so that the rename stays within one file system. NAME
// is cut short, at a whole UTF-8 character, where the whole would be longer
// than `nameMax` bytes, the longest name that the folder takes, so that the
// temporary name fits wherever the target's name does. False if the path
// does not fit.
bool temporaryNameFor(const char* target, std::string_view suffix, std::size_t nameMax, char* out) {
    const char* base = target;
    for (const char* at = target; *at != '\0'; ++at) {
        if (isSeparator(*at)) {
            base = at + 1;
        }
    }
    std::size_t kept = std::strlen(base);
    const std::size_t room = nameMax > suffix.size() + 1 ? nameMax - suffix.size() - 1 : 0;
    if (kept > room) {
        kept = room;
        while (kept > 0 && (static_cast<unsigned char>(base[kept]) & 0xC0U) == 0x80U) {
            --kept;
        }
    }
    const int written =
        std::snprintf(out, maxPathBytes, "%.*s.%.*s%.*s", static_cast<int>(base - target), target,
                      static_cast<int>(kept), base, static_cast<int>(suffix.size()), suffix.data());
    return written > 0 && static_cast<std::size_t>(written) < maxPathBytes;
}

} // namespace

#ifdef _WIN32

void setBinaryMode(int descriptor) {
    (void)::_setmode(descriptor, _O_BINARY);
}

namespace {

// A path as the wide calls take it: 32767 UTF-16 units at most.
constexpr std::size_t maxWidePath = 32768;

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return EISDIR;
    default:
        return EIO;
    }
}

// `path`, UTF-8, as the wide calls take it, into `out`: made whole by
// GetFullPathNameW, for which "gio.ics" is a file of the current folder
// (ReplaceFile takes no relative name), and given the prefix "\\?\" that
// lifts MAX_PATH's 260 characters; a device ("NUL", "CON") comes back as
// "\\.\NUL", and `device` says so. False for a path that is no UTF-8 or
// does not fit.
bool systemPath(const char* path, wchar_t (&out)[maxWidePath], bool& device) {
    wchar_t given[maxWidePath];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, given, static_cast<int>(maxWidePath)) <=
        0) {
        return false;
    }
    constexpr std::wstring_view longPrefix = L"\\\\?\\";
    const DWORD length = GetFullPathNameW(given, static_cast<DWORD>(maxWidePath - longPrefix.size()),
                                          out + longPrefix.size(), nullptr);
    if (length == 0 || length >= maxWidePath - longPrefix.size()) {
        return false;
    }
    const std::wstring_view full(out + longPrefix.size(), length);
    device = full.starts_with(L"\\\\.\\");
    if (full.starts_with(L"\\\\")) {
        // A device, or a share (\\server\share), as it is.
        std::wmemmove(out, out + longPrefix.size(), length + 1);
    } else {
        std::wmemcpy(out, longPrefix.data(), longPrefix.size());
    }
    return true;
}

// The same for a path already whole (target_, temporary_).
bool systemPath(const char* path, wchar_t (&out)[maxWidePath]) {
    bool device = false;
    return systemPath(path, out, device);
}

FileIdentity identityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    return {true, information.dwVolumeSerialNumber,
            (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

} // namespace

FileIdentity identityOf(int descriptor) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime keeps handles as intptr_t.
    return identityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
}

FileIdentity identityOf(const char* path) {
    wchar_t wide[maxWidePath];
    if (!systemPath(path, wide)) {
        return {};
    }
    const HANDLE handle = CreateFileW(wide, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    const FileIdentity identity = identityOfHandle(handle);
    (void)CloseHandle(handle);
    return identity;
}

// The wide forms of target_ and temporary_ are made on the stack at each
// call: kept, paths of this size would double the object.
bool ReplacementFile::open(const char* path, bool binary) {
    const int textMode = binary ? _O_BINARY : _O_TEXT;
    wchar_t wideTarget[maxWidePath];
    wchar_t wideTemporary[maxWidePath];
    bool device = false;
    if (!systemPath(path, wideTarget, device)) {
        error_ = ENOENT;
        return false;
    }
    if (device) {
        // NUL, CON: written straight, as "> NUL" is; no file to replace.
        inPlace_ = true;
        descriptor_ = ::_wopen(wideTarget, _O_WRONLY | textMode);
        error_ = descriptor_ < 0 ? errno : 0;
        return descriptor_ >= 0;
    }
    const DWORD attributes = GetFileAttributesW(wideTarget);
    targetExists_ = attributes != INVALID_FILE_ATTRIBUTES;
    if (targetExists_ && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error_ = EISDIR;
        return false;
    }
    if (targetExists_ && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        error_ = EACCES;
        return false;
    }
    // The whole path, in UTF-8, without its prefix: the temporary name is
    // made beside it.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wideTarget + 4, -1, target_,
                                         static_cast<int>(sizeof target_), nullptr, nullptr);
    if (size <= 0) {
        error_ = ENAMETOOLONG;
        return false;
    }
    // Windows has no mkstemp: numbered names from the process and the
    // clock, each tried with _O_EXCL until one is free.
    const unsigned long seed = GetCurrentProcessId() * 2654435761UL ^ GetTickCount();
    for (unsigned long attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        (void)std::snprintf(suffix, sizeof suffix, ".%08lx.tmp", (seed + attempt * 7919UL) & 0xFFFFFFFFUL);
        // NTFS takes names of 255 UTF-16 units, never more than their UTF-8 bytes.
        if (!temporaryNameFor(target_, suffix, 255, temporary_) || !systemPath(temporary_, wideTemporary)) {
            error_ = ENAMETOOLONG;
            temporary_[0] = '\0';
            return false;
        }
        descriptor_ = ::_wopen(wideTemporary, _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT | textMode,
                               _S_IREAD | _S_IWRITE);
        if (descriptor_ >= 0) {
            return true;
        }
        error_ = errno;
        if (errno != EEXIST) {
            break;
        }
    }
    temporary_[0] = '\0';
    return false;
}

bool ReplacementFile::commit() {
    if (descriptor_ < 0) {
        return false;
    }
    const bool flushed = ::_commit(descriptor_) == 0;
    const bool closed = ::_close(descriptor_) == 0;
    descriptor_ = -1;
    wchar_t wideTarget[maxWidePath];
    wchar_t wideTemporary[maxWidePath];
    if (inPlace_) {
        error_ = closed ? 0 : errno;
        return closed;
    }
    if (!systemPath(target_, wideTarget) || !systemPath(temporary_, wideTemporary)) {
        error_ = ENAMETOOLONG;
        abandon();
        return false;
    }
    // ReplaceFile keeps the replaced file's attributes and access rights; a
    // new file takes those of its folder, as any file created there does.
    const bool renamed =
        flushed && closed &&
        (targetExists_ ? ReplaceFileW(wideTarget, wideTemporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                      nullptr, nullptr) != 0
                       : MoveFileExW(wideTemporary, wideTarget,
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0);
    if (!renamed) {
        error_ = flushed && closed ? errnoOf(GetLastError()) : EIO;
        (void)DeleteFileW(wideTemporary);
    }
    temporary_[0] = '\0';
    return renamed;
}

void ReplacementFile::abandon() {
    if (descriptor_ >= 0) {
        (void)::_close(descriptor_);
        descriptor_ = -1;
    }
    wchar_t wideTemporary[maxWidePath];
    if (temporary_[0] != '\0' && systemPath(temporary_, wideTemporary)) {
        (void)DeleteFileW(wideTemporary);
    }
    temporary_[0] = '\0';
}

#else

void setBinaryMode(int /*descriptor*/) {}

FileIdentity identityOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return {true, static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino)};
}

FileIdentity identityOf(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return {true, static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino)};
}

namespace {

// The temporary file of this process, for the signal handler to remove:
// the path of the open ReplacementFile, which outlives the store, or
// nullptr. A handler can reach nothing but what is global, and a lock-free
// atomic is one of the few things it may read; it is the program's one
// piece of mutable global state, set while the temporary file exists.
std::atomic<const char*> temporaryToRemove{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// The signals whose usual action ends the program; each leaves no
// temporary file behind.
constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXCPU, SIGXFSZ};

// Removes the temporary file, then lets the signal take its usual course:
// the action is the default again, and the signal raised here, blocked
// while the handler runs, arrives as it returns, so that the program ends
// with the signal's own status.
extern "C" void removeTemporaryFile(int signal) {
    const int savedErrno = errno;
    const char* path = temporaryToRemove.load();
    if (path != nullptr) {
        (void)::unlink(path);
    }
    (void)std::signal(signal, SIG_DFL);
    (void)::raise(signal);
    errno = savedErrno;
}

void catchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryFile;
    (void)sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals) {
        struct sigaction previous {};
        // A signal ignored from the start (nohup, a background job) stays
        // ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            (void)::sigaction(signal, &action, nullptr);
        }
    }
}

// The ending signals held back for as long as it lives: the temporary file
// and the path the handler reads change together, so that the handler
// never removes a name that another process may have taken.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        (void)sigemptyset(&held);
        for (const int signal : endingSignals) {
            (void)sigaddset(&held, signal);
        }
        (void)::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { (void)::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// The longest name that the folder of `path` takes; `scratch` is a
// buffer of maxPathBytes for the folder's name.
std::size_t nameMaxOfFolder(const char* path, char* scratch) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        scratch[0] = '.';
        scratch[1] = '\0';
    } else {
        const auto length = static_cast<std::size_t>(slash - path);
        std::memcpy(scratch, path, length == 0 ? 1 : length);
        scratch[length == 0 ? 1 : length] = '\0';
    }
    const long nameMax = ::pathconf(scratch, _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
}

} // namespace

bool ReplacementFile::open(const char* path, bool /*binary*/) {
    struct stat status {};
    targetExists_ = ::stat(path, &status) == 0;
    if (!targetExists_ && errno != ENOENT) {
        error_ = errno;
        return false;
    }
    if (targetExists_ && !S_ISREG(status.st_mode)) {
        // A device or a pipe is no file to replace: "-o /dev/stdout" writes
        // to it, as the shell's ">" would.
        inPlace_ = true;
        descriptor_ = ::open(path, O_WRONLY | O_CLOEXEC);
        error_ = descriptor_ < 0 ? errno : 0;
        return descriptor_ >= 0;
    }
    struct stat link {};
    if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        // The file a link points to is replaced, not the link; a link to
        // nothing is refused.
        static_assert(maxPathBytes >= PATH_MAX);
        if (!targetExists_ || ::realpath(path, target_) == nullptr) {
            error_ = targetExists_ ? errno : ENOENT;
            return false;
        }
    } else if (std::snprintf(target_, sizeof target_, "%s", path) >= static_cast<int>(sizeof target_)) {
        error_ = ENAMETOOLONG;
        return false;
    }
    if (targetExists_) {
        // Only a file that the user could overwrite with the shell's ">" is
        // replaced: the rename needs no right to the file itself, only to
        // its folder.
        if (::faccessat(AT_FDCWD, target_, W_OK, AT_EACCESS) != 0) {
            error_ = errno;
            return false;
        }
        mode_ = status.st_mode & 07777U;
        owner_ = static_cast<long>(status.st_uid);
        group_ = static_cast<long>(status.st_gid);
    } else {
        // The umask can only be read by setting it: put straight back.
        const mode_t mask = ::umask(0);
        (void)::umask(mask);
        mode_ = 0666U & ~static_cast<unsigned>(mask);
    }
    if (!temporaryNameFor(target_, ".XXXXXX", nameMaxOfFolder(target_, temporary_), temporary_)) {
        error_ = ENAMETOOLONG;
        return false;
    }
    catchEndingSignals();
    const EndingSignalsHeld held;
    // mkstemp creates the name with O_EXCL: it never opens what is there.
    descriptor_ = ::mkstemp(temporary_);
    if (descriptor_ < 0) {
        error_ = errno;
        temporary_[0] = '\0';
        return false;
    }
    temporaryToRemove.store(temporary_);
    return true;
}

bool ReplacementFile::commit() {
    if (descriptor_ < 0) {
        return false;
    }
    if (inPlace_) {
        const bool closed = ::close(descriptor_) == 0;
        error_ = closed ? 0 : errno;
        descriptor_ = -1;
        return closed;
    }
    if (targetExists_) {
        // Only root may give a file away; anyone else keeps it as theirs.
        // Before the mode: a change of owner clears the set-ID bits.
        const bool givenAway =
            ::fchown(descriptor_, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) == 0;
        (void)givenAway;
    }
    bool done = ::fchmod(descriptor_, static_cast<mode_t>(mode_)) == 0 && ::fsync(descriptor_) == 0;
    error_ = done ? 0 : errno;
    const bool closed = ::close(descriptor_) == 0;
    if (done && !closed) {
        error_ = errno;
    }
    descriptor_ = -1;
    if (done && closed) {
        const EndingSignalsHeld held;
        done = ::rename(temporary_, target_) == 0;
        if (done) {
            temporaryToRemove.store(nullptr);
            temporary_[0] = '\0';
            return true;
        }
        error_ = errno;
    }
    abandon();
    return false;
}

void ReplacementFile::abandon() {
    if (descriptor_ >= 0) {
        (void)::close(descriptor_);
        descriptor_ = -1;
    }
    if (temporary_[0] != '\0') {
        const EndingSignalsHeld held;
        (void)::unlink(temporary_);
        temporaryToRemove.store(nullptr);
        temporary_[0] = '\0';
    }
}

#endif

} // namespace lich
