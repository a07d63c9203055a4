// Output that a program writes in large amounts: a fixed buffer over a file
// descriptor, or over a caller's TextBuffer.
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
    // The errno of the write to a descriptor that failed.
    int error() const { return error_; }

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
    int error_ = 0;
    char buffer_[1 << 16];
};

} // namespace lich
