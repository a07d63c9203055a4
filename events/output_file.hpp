// A file that replaces another only once it is whole.
//
// A result file named on the command line is written as install(1) and
// editors write theirs: under a temporary name in the same folder, created
// exclusively (never a name that already exists, nor the file a link points
// to), and renamed into place only when everything is written and flushed
// to the disk. A failed run leaves the old file as it was and no half file
// beside it, nor does one ended by a signal that ends a program (Ctrl-C,
// kill, a closed terminal or pipe, a file size limit). The new file ends
// with the permissions of the file it replaces, set-group-ID and sticky bits
// too (and, where the system allows, its owner), or with those of any new
// file, 0666 less the umask; not the 0600 of a temporary file. A file that
// the user could not overwrite with the shell's ">" is not replaced.
#pragma once

#include <cstddef>

namespace lich {

// Puts a standard descriptor (0, 1 or 2) in binary mode where the system
// has a text mode (Windows), so that a CRLF written stays one CRLF.
void setBinaryMode(int descriptor);

inline constexpr std::size_t maxPathBytes = 4096;

// A file whatever its names: its device and its number there (on Windows,
// its volume's serial number and its file index); `regular` is false for
// anything that is no regular file, or nothing.
struct FileIdentity {
    bool regular = false;
    unsigned long long device = 0;
    unsigned long long file = 0;
};
// What `descriptor` has open.
FileIdentity identityOf(int descriptor);
// What `path` names, through links.
FileIdentity identityOf(const char* path);
// Whether both are one regular file.
inline bool isSameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.regular && b.regular && a.device == b.device && a.file == b.file;
}

// Once open, a ReplacementFile is committed or abandoned by its owner: it
// has no destructor, so that a program that keeps one on its stack needs no
// unwinding code.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file for `path`; `binary` keeps the bytes as
    // they are on Windows, else LF becomes CRLF there. A name that exists
    // and is no regular file (a device, a pipe) is written in place. False
    // when nothing could be created, or `path` is a file the user may not
    // write; error() is the cause then.
    bool open(const char* path, bool binary);
    int descriptor() const { return descriptor_; }
    // Flushes the file to the disk, gives it its permissions and renames it
    // into place; on failure the temporary file is removed. False then,
    // with error() the cause.
    bool commit();
    // The errno of the failure.
    int error() const { return error_; }
    // Removes the temporary file, if any.
    void abandon();

private:
    int descriptor_ = -1;
    int error_ = 0;
    bool inPlace_ = false;
    bool targetExists_ = false;
    unsigned mode_ = 0;
    long owner_ = -1;
    long group_ = -1;
    char target_[maxPathBytes] = {};
    char temporary_[maxPathBytes] = {};
};

} // namespace lich
