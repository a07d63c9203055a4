// Text written into room that its caller gives, as snprintf writes: what
// fits is written, always followed by a zero byte, and the size that the
// whole text needs is counted on past it, so that a caller whose room was
// too small learns how much to give. The programs write into room of their
// own and send it to standard output; the web page's module writes into
// its memory, which the page reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

namespace lich {

class TextBuffer {
public:
    explicit TextBuffer(std::span<char> room) : room_(room) {
        if (!room_.empty()) {
            room_[0] = '\0';
        }
    }

    void append(std::string_view text) {
        const std::size_t start = written();
        const std::size_t copied = std::min(text.size(), roomLeft() == 0 ? 0 : roomLeft() - 1);
        std::copy_n(text.data(), copied, room_.data() + start);
        if (!room_.empty()) {
            room_[start + copied] = '\0';
        }
        needed_ += text.size();
    }
    void put(char c) { append({&c, 1}); }

    // Appends what snprintf makes of `format` and `values`, of which there
    // is at least one (a text alone is appended).
    template <class Value, class... Values> void format(const char* format, Value value, Values... values) {
        const int size = std::snprintf(roomLeft() == 0 ? nullptr : room_.data() + written(), roomLeft(),
                                       format, value, values...);
        if (size > 0) {
            needed_ += static_cast<std::size_t>(size);
        }
    }

    // The bytes of the whole text, without the zero after it.
    std::size_t needed() const { return needed_; }
    // Whether the whole text and its zero fit.
    bool fits() const { return needed_ < room_.size(); }
    // What was written: the whole text when it fits.
    std::string_view text() const { return {room_.data(), written()}; }

private:
    std::size_t written() const { return std::min(needed_, room_.empty() ? 0 : room_.size() - 1); }
    std::size_t roomLeft() const { return room_.size() - written(); }

    std::span<char> room_;
    std::size_t needed_ = 0;
};

} // namespace lich
