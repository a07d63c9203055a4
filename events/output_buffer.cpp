/*
 * Small pieces collect in buffer_ and leave through deliver_, in the order they came, since
 * write() and reserve() flush first when room is short. Once failed_ is set nothing here clears
 * it, so a caller may write on and ask flush() at the end. That last flush() is needed: no
 * destructor sends what remains.
 */
#include "output_buffer.hpp"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lich {

namespace {

// Writes everything, as many calls as it takes; false on a failure.
bool writeAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
#ifdef _WIN32
        // In text mode the count is of the caller's bytes, the CRs added not
        // included.
        const unsigned chunk = size > (1U << 30) ? (1U << 30) : static_cast<unsigned>(size);
        const int written = ::_write(descriptor, bytes, chunk);
#else
        const ssize_t written = ::write(descriptor, bytes, size);
#endif
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A count of zero sets no errno, so error() is given one to report.
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void OutputBuffer::write(std::string_view bytes) {
    if (failed_) {
        return;
    }
    if (bytes.size() > sizeof buffer_ - size_) {
        if (!flush()) {
            return;
        }
        // The buffer is empty now, so a piece of 65536 bytes or more skips it. With 65000 held,
        // 600 bytes exceed the 536 free: flushed, then copied below.
        if (bytes.size() >= sizeof buffer_) {
            failed_ = !deliver_(*this, bytes);
            return;
        }
    }
    std::memcpy(buffer_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

// size_ moves only at commit(), so a write() in between would overwrite the reserved bytes.
char* OutputBuffer::reserve(std::size_t size) {
    if (size > sizeof buffer_ - size_ && !flush()) {
        return nullptr;
    }
    return failed_ || size > reservableBytes ? nullptr : buffer_ + size_;
}

bool OutputBuffer::writeToDescriptor(OutputBuffer& out, std::string_view bytes) {
    const bool written = writeAll(out.descriptor_, bytes.data(), bytes.size());
    out.error_ = written ? 0 : errno;
    return written;
}

bool OutputBuffer::appendToText(OutputBuffer& out, std::string_view bytes) {
    out.text_->append(bytes);
    return true;
}

bool OutputBuffer::flush() {
    if (!failed_ && size_ > 0) {
        failed_ = !deliver_(*this, {buffer_, size_});
    }
    // Emptied after a failure too: those bytes are not tried again.
    size_ = 0;
    return !failed_;
}

} // namespace lich
