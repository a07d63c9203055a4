#include "output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
// beside the target, so that the rename stays within one file system.
// False if it does not fit.
bool temporaryNameFor(const char* target, const char* suffix, char* out) {
    const char* base = target;
    for (const char* at = target; *at != '\0'; ++at) {
        if (isSeparator(*at)) {
            base = at + 1;
        }
    }
    const int written =
        std::snprintf(out, maxPathBytes, "%.*s.%s%s", static_cast<int>(base - target), target, base, suffix);
    return written > 0 && static_cast<std::size_t>(written) < maxPathBytes;
}

} // namespace

#ifdef _WIN32

void setBinaryMode(int descriptor) {
    (void)::_setmode(descriptor, _O_BINARY);
}

bool ReplacementFile::open(const char* path, bool binary) {
    const DWORD attributes = GetFileAttributesA(path);
    targetExists_ = attributes != INVALID_FILE_ATTRIBUTES;
    if (targetExists_ && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    if (std::snprintf(target_, sizeof target_, "%s", path) >= static_cast<int>(sizeof target_)) {
        return false;
    }
    const int textMode = binary ? _O_BINARY : _O_TEXT;
    // Windows has no mkstemp: numbered names from the process and the
    // clock, each tried with _O_EXCL until one is free.
    const unsigned long seed = GetCurrentProcessId() * 2654435761UL ^ GetTickCount();
    for (unsigned long attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        (void)std::snprintf(suffix, sizeof suffix, ".%08lx.tmp", (seed + attempt * 7919UL) & 0xFFFFFFFFUL);
        if (!temporaryNameFor(target_, suffix, temporary_)) {
            return false;
        }
        descriptor_ = ::_open(temporary_, _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT | textMode,
                              _S_IREAD | _S_IWRITE);
        if (descriptor_ >= 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool ReplacementFile::commit() {
    if (descriptor_ < 0) {
        return false;
    }
    const bool flushed = ::_commit(descriptor_) == 0;
    const bool closed = ::_close(descriptor_) == 0;
    descriptor_ = -1;
    // ReplaceFile keeps the replaced file's attributes and access rights; a
    // new file takes those of its folder, as any file created there does.
    const bool renamed =
        flushed && closed &&
        (targetExists_
             ? ReplaceFileA(target_, temporary_, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr) != 0
             : MoveFileExA(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0);
    if (!renamed) {
        (void)DeleteFileA(temporary_);
    }
    temporary_[0] = '\0';
    return renamed;
}

void ReplacementFile::abandon() {
    if (descriptor_ >= 0) {
        (void)::_close(descriptor_);
        descriptor_ = -1;
    }
    if (temporary_[0] != '\0') {
        (void)DeleteFileA(temporary_);
        temporary_[0] = '\0';
    }
}

#else

void setBinaryMode(int /*descriptor*/) {}

bool ReplacementFile::open(const char* path, bool /*binary*/) {
    struct stat status {};
    targetExists_ = ::stat(path, &status) == 0;
    if (targetExists_ && !S_ISREG(status.st_mode)) {
        // A device or a pipe is no file to replace: "-o /dev/stdout" writes
        // to it, as the shell's ">" would.
        inPlace_ = true;
        descriptor_ = ::open(path, O_WRONLY | O_CLOEXEC);
        return descriptor_ >= 0;
    }
    struct stat link {};
    if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        // The file a link points to is replaced, not the link; a link to
        // nothing is refused.
        static_assert(maxPathBytes >= PATH_MAX);
        if (!targetExists_ || ::realpath(path, target_) == nullptr) {
            return false;
        }
    } else if (std::snprintf(target_, sizeof target_, "%s", path) >= static_cast<int>(sizeof target_)) {
        return false;
    }
    if (targetExists_) {
        mode_ = status.st_mode & 07777U;
        owner_ = static_cast<long>(status.st_uid);
        group_ = static_cast<long>(status.st_gid);
    } else {
        // The umask can only be read by setting it: put straight back.
        const mode_t mask = ::umask(0);
        (void)::umask(mask);
        mode_ = 0666U & ~static_cast<unsigned>(mask);
    }
    if (!temporaryNameFor(target_, ".XXXXXX", temporary_)) {
        return false;
    }
    // mkstemp creates the name with O_EXCL: it never opens what is there.
    descriptor_ = ::mkstemp(temporary_);
    if (descriptor_ < 0) {
        temporary_[0] = '\0';
        return false;
    }
    return true;
}

bool ReplacementFile::commit() {
    if (descriptor_ < 0) {
        return false;
    }
    if (inPlace_) {
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        return closed;
    }
    if (targetExists_) {
        // Only root may give a file away; anyone else keeps it as theirs.
        const bool givenAway =
            ::fchown(descriptor_, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) == 0;
        (void)givenAway;
    }
    const bool ready = ::fchmod(descriptor_, static_cast<mode_t>(mode_)) == 0 && ::fsync(descriptor_) == 0;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (!ready || !closed || ::rename(temporary_, target_) != 0) {
        abandon();
        return false;
    }
    temporary_[0] = '\0';
    return true;
}

void ReplacementFile::abandon() {
    if (descriptor_ >= 0) {
        (void)::close(descriptor_);
        descriptor_ = -1;
    }
    if (temporary_[0] != '\0') {
        (void)::unlink(temporary_);
        temporary_[0] = '\0';
    }
}

#endif

} // namespace lich
