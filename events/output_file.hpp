// Output that a program writes in large amounts: a fixed buffer over a file
// descriptor, and a file that replaces another only once it is whole.
//
// A result file named on the command line is written as install(1) and
// editors write theirs: under a temporary name in the same folder, created
// exclusively (never a name that already exists, nor the file a link points
// to), and renamed into place only when everything is written and flushed
// to the disk. A failed run leaves the old file as it was and no half file
// beside it. The new file ends with the permissions of the file it replaces
// (and, where the system allows, its owner), or with those of any new file,
// 0666 less the umask; not the 0600 of a temporary file.
#pragma once

#include <cstddef>
#include <string_view>

#include "text_buffer.hpp"

namespace lich {

// Bytes gathered in a fixed buffer and handed on when it is full: written
// to a descriptor, or appended to a caller's TextBuffer, which counts what
// does not fit its room. A failed write is remembered and everything after
// it dropped.
class OutputBuffer {
public:
    explicit OutputBuffer(int descriptor) : deliver_(writeToDescriptor), descriptor_(descriptor) {}
    explicit OutputBuffer(TextBuffer& text) : deliver_(appendToText), text_(&text) {}
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void write(std::string_view bytes);
    // Room for `size` bytes, at most reservableBytes, at the end of what is
    // buffered, for the caller to fill; then commit() takes the bytes used.
    // Nothing after a failed write.
    static constexpr std::size_t reservableBytes = 1 << 12;
    char* reserve(std::size_t size);
    void commit(std::size_t used) { size_ += used; }
    // Hands on what is buffered; false if anything written so far failed.
    bool flush();
    bool failed() const { return failed_; }

private:
    // Where the bytes go, chosen by the constructor: a caller that never
    // writes to a descriptor links no code that does.
    static bool writeToDescriptor(OutputBuffer& out, std::string_view bytes);
    static bool appendToText(OutputBuffer& out, std::string_view bytes);

    bool (*deliver_)(OutputBuffer& out, std::string_view bytes);
    int descriptor_ = -1;
    TextBuffer* text_ = nullptr;
    std::size_t size_ = 0;
    bool failed_ = false;
    char buffer_[1 << 16];
};

// Puts a standard descriptor (0, 1 or 2) in binary mode where the system
// has a text mode (Windows), so that a CRLF written stays one CRLF.
void setBinaryMode(int descriptor);

inline constexpr std::size_t maxPathBytes = 4096;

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
    // when nothing could be created.
    bool open(const char* path, bool binary);
    int descriptor() const { return descriptor_; }
    // Flushes the file to the disk, gives it its permissions and renames it
    // into place; on failure the temporary file is removed. False then.
    bool commit();
    // Removes the temporary file, if any.
    void abandon();

private:
    int descriptor_ = -1;
    bool inPlace_ = false;
    bool targetExists_ = false;
    unsigned mode_ = 0;
    long owner_ = -1;
    long group_ = -1;
    char target_[maxPathBytes] = {};
    char temporary_[maxPathBytes] = {};
};

} // namespace lich
