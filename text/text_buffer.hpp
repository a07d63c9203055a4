// The one writer of text and numbers in the suite. TextBuffer writes into
// room that its caller gives, as snprintf writes: what fits is written,
// always followed by a zero byte, and the size that the whole text needs
// is counted on past it, so that a caller whose room was too small learns
// how much to give. The programs write into room of their own and send it
// to standard output; the web page's module writes into its memory, which
// the page reads. TextCursor, beneath it, appends to room that its caller
// knows to be large enough, checking nothing: the inner loop of the
// iCalendar writer and of fixed fields.
//
// Numbers, the padding of columns and short texts are written here rather
// than by printf's conversions, which would cost the programs more than
// the rest of a run (README.md, "Speed").
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "text_width.hpp"

namespace lich {

// "00", "01", ..., "99": the decimal digits of numbers, two at a time.
inline constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";

// The number of decimal digits of `value`: 1 to 10.
constexpr int decimalLength(std::uint32_t value) {
    int length = 1;
    for (; value >= 10; value /= 10) {
        ++length;
    }
    return length;
}

// The most bytes that TextCursor::number writes: "-2147483648".
inline constexpr std::size_t longestNumber = 11;

class TextCursor {
public:
    constexpr explicit TextCursor(char* at) : at_(at) {}

    // Where the next byte goes.
    constexpr char* at() const { return at_; }

    constexpr TextCursor& text(std::string_view bytes) {
        for (const char c : bytes) {
            *at_++ = c;
        }
        return *this;
    }
    constexpr TextCursor& character(char c) {
        *at_++ = c;
        return *this;
    }
    // `value` in [0, 10^width), with width in [1, 10], as `width` digits
    // with leading zeros: "0312".
    constexpr TextCursor& digits(std::uint32_t value, int width) {
        int at = width;
        for (; at >= 2; at -= 2) {
            const std::uint32_t pair = value % 100 * 2;
            at_[at - 2] = digitPairs[pair];
            at_[at - 1] = digitPairs[pair + 1];
            value /= 100;
        }
        if (at == 1) {
            at_[0] = static_cast<char>('0' + value % 10);
        }
        at_ += width;
        return *this;
    }
    // `value` in decimal, without leading zeros, "-" before a negative one.
    constexpr TextCursor& number(int value) {
        // The magnitude in unsigned arithmetic, which holds INT_MIN's too.
        auto magnitude = static_cast<std::uint32_t>(value);
        if (value < 0) {
            *at_++ = '-';
            magnitude = 0U - magnitude;
        }
        return digits(magnitude, decimalLength(magnitude));
    }
    // `value` as 16 lower-case hexadecimal digits.
    constexpr TextCursor& hex(std::uint64_t value) {
        constexpr std::string_view hexDigits = "0123456789abcdef";
        for (int at = 15; at >= 0; --at) {
            at_[at] = hexDigits[value & 0xFU];
            value >>= 4;
        }
        at_ += 16;
        return *this;
    }

private:
    char* at_;
};

// What is called for each part of a text is inline: the parts are short,
// and most of what the programs do.
class TextBuffer {
public:
    explicit TextBuffer(std::span<char> room)
        : room_(room.empty() ? nullptr : room.data()), last_(room.empty() ? 0 : room.size() - 1) {
        if (room_ != nullptr) {
            room_[0] = '\0';
        }
    }

    void append(std::string_view text) {
        if (text.size() < last_ - std::min(needed_, last_)) {
            std::copy(text.begin(), text.end(), room_ + needed_);
            terminate(needed_ + text.size());
            return;
        }
        appendCut(text);
    }
    // A text that ends at its zero byte, copied as it is read.
    void append(const char* text) {
        for (; *text != '\0'; ++text) {
            keep(*text);
        }
        terminate(needed_);
    }
    void put(char c) {
        keep(c);
        terminate(needed_);
    }
    // Appends what `write` writes through a TextCursor, `most` bytes at
    // the most.
    template <std::size_t most, class Write> void write(Write&& write) {
        // A null room has no bytes left either; said here for the analyzer.
        if (room_ != nullptr && most < last_ - std::min(needed_, last_)) {
            TextCursor cursor(room_ + needed_);
            write(cursor);
            terminate(static_cast<std::size_t>(cursor.at() - room_));
            return;
        }
        char bytes[most];
        TextCursor cursor(bytes);
        write(cursor);
        append({bytes, static_cast<std::size_t>(cursor.at() - bytes)});
    }
    // `value` in decimal, as TextCursor::number writes it.
    void number(int value) {
        write<longestNumber>([value](TextCursor& cursor) { cursor.number(value); });
    }
    // `count` spaces, none when it is 0 or less, widestPadding at the most:
    // the widest column of the suite has 25, and the bound keeps a fault
    // from filling the room.
    void spaces(int count) {
        const auto size = static_cast<std::size_t>(std::clamp(count, 0, widestPadding));
        // With room to spare, all the spaces there can be, in a copy of a
        // fixed size, which the compiler makes a few stores: the line
        // goes on over those past the padding.
        if (widestPadding < last_ - std::min(needed_, last_)) {
            std::memcpy(room_ + needed_, blanks, widestPadding);
            terminate(needed_ + size);
            return;
        }
        appendCut({blanks, size});
    }
    // The parts one after the other, then spaces up to `width` columns of
    // the terminal (text_width.hpp) from where they began, as printf's
    // "%-*s" pads ASCII.
    void left(std::initializer_list<const char*> parts, int width) {
        const std::size_t start = needed_;
        for (const char* part : parts) {
            append(part);
        }
        int columns = 0;
        if (needed_ < last_) {
            columns = displayWidth({room_ + start, needed_ - start});
        } else {
            // What did not fit is measured where it was given.
            for (const char* part : parts) {
                columns += displayWidth(part);
            }
        }
        spaces(width - columns);
    }
    // `text` after the spaces that right-align it in `width` columns of
    // the terminal, as printf's "%*s" does ASCII; a wider text whole.
    void right(std::string_view text, int width) {
        spaces(width - displayWidth(text));
        append(text);
    }

    // Appends what snprintf makes of `format` and `values`, of which there
    // is at least one (a text alone is appended).
    template <class Value, class... Values> void format(const char* format, Value value, Values... values) {
        const std::size_t written = std::min(needed_, last_);
        const int size = std::snprintf(room_ == nullptr ? nullptr : room_ + written,
                                       room_ == nullptr ? 0 : last_ + 1 - written, format, value, values...);
        if (size > 0) {
            needed_ += static_cast<std::size_t>(size);
        }
    }

    // The bytes of the whole text, without the zero after it.
    std::size_t needed() const { return needed_; }
    // Whether the whole text and its zero fit.
    bool fits() const { return room_ != nullptr && needed_ <= last_; }
    // What was written: the whole text when it fits.
    std::string_view text() const { return {room_, std::min(needed_, last_)}; }

    static constexpr int widestPadding = 32;

private:
    static constexpr char blanks[widestPadding + 1] = "                                ";

    // What append and spaces do near the end of the room, or past it: rare,
    // and out of line, so that the code of each call stays short.
    [[gnu::cold, gnu::noinline]] void appendCut(std::string_view text) {
        for (const char c : text) {
            keep(c);
        }
        terminate(needed_);
    }
    // Counts `c`, and keeps it when it fits before the last byte.
    void keep(char c) {
        if (needed_ < last_) {
            // last_ is 0 when room_ is null: never reached then.
            room_[needed_] = c; // NOLINT(clang-analyzer-core.NullDereference)
        }
        ++needed_;
    }
    // The whole text now needs `size` bytes: the zero after what was kept.
    void terminate(std::size_t size) {
        needed_ = size;
        if (room_ != nullptr) {
            room_[std::min(size, last_)] = '\0';
        }
    }

    char* room_;       // nullptr for no room at all
    std::size_t last_; // the index of the room's last byte, which only a zero takes
    std::size_t needed_ = 0;
};

} // namespace lich
