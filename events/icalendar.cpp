/*
 * Builds iCalendar text in a buffer that the caller owns, and turns solar days and UTC seconds
 * into the fixed-width values that go into it. A content line is opened with begin(), filled by
 * raw(), text() or plain(), and closed by end(); these share one write position and one column,
 * which decides where a line folds. Running out of room sets a flag that is never cleared, and
 * every later append is then refused, so the output has no gap in its middle. The caller checks
 * that flag once, after the last append.
 */
#include "icalendar.hpp"

#include <algorithm>
#include <cstring>

#include "calendar.hpp"
#include "text_buffer.hpp"

namespace lich {

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The bytes a TEXT value escapes, as a table: the scan for them is the
// writer's inner loop.
constexpr auto escapedBytes = [] {
    // Indexed through unsigned char, since a byte of a UTF-8 sequence would be a negative index
    // where char is signed.
    struct Table {
        bool escaped[256];
    } table{};
    for (const char c : {'\\', ';', ',', '\n'}) {
        table.escaped[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

bool needsEscape(char c) {
    return escapedBytes.escaped[static_cast<unsigned char>(c)];
}

} // namespace

// A fold takes 3 bytes and the CRLF 2, so a unit that was accepted leaves room for end().
void ContentLines::unit(const char* bytes, int octets) {
    // Room for a fold, the unit and the line's CRLF.
    const auto needed = static_cast<std::size_t>(octets) + 5;
    if (overflowed_ || capacity_ - size_ < needed) {
        overflowed_ = true;
        return;
    }
    // The CRLF is not counted: a line may fill all 75 octets. An escape pair at column 74 would
    // reach 76, so it folds first.
    if (column_ + octets > icalendarLineOctets) {
        fold();
    }
    std::memcpy(buffer_ + size_, bytes, static_cast<std::size_t>(octets));
    size_ += static_cast<std::size_t>(octets);
    column_ += octets;
}

void ContentLines::begin(std::string_view nameAndParameters) {
    column_ = 0;
    raw(nameAndParameters);
    unit(":", 1);
}

void ContentLines::raw(std::string_view ascii) {
    // Most values fit the line as they are: one copy.
    const auto length = static_cast<int>(ascii.size());
    if (column_ + length <= icalendarLineOctets && capacity_ - size_ >= ascii.size() + 5 && !overflowed_) {
        std::memcpy(buffer_ + size_, ascii.data(), ascii.size());
        size_ += ascii.size();
        column_ += length;
        return;
    }
    // Folds may fall between any two bytes here, hence ASCII only; plainRun() passes only pieces
    // that fit the line.
    for (const char c : ascii) {
        unit(&c, 1);
    }
}

void ContentLines::text(std::string_view utf8) {
    std::size_t at = 0;
    for (;;) {
        // The bytes up to the next one to escape go in as one run.
        std::size_t runEnd = at;
        while (runEnd < utf8.size() && !needsEscape(utf8[runEnd])) {
            ++runEnd;
        }
        plainRun(utf8.data() + at, runEnd - at);
        if (runEnd == utf8.size()) {
            return;
        }
        const char c = utf8[runEnd];
        const char escaped[2] = {'\\', c == '\n' ? 'n' : c};
        unit(escaped, 2);
        at = runEnd + 1;
    }
}

bool ContentLines::needsEscaping(std::string_view utf8) {
    // std::ranges::any_of is not in every C++ library yet (libc++ 14).
    return std::any_of(utf8.begin(), utf8.end(), needsEscape);
}

void ContentLines::plain(std::string_view utf8) {
    plainRun(utf8.data(), utf8.size());
}

void ContentLines::plainRun(const char* bytes, std::size_t size) {
    while (size > 0 && !overflowed_) {
        const auto room = static_cast<std::size_t>(icalendarLineOctets - column_);
        if (size <= room) {
            raw({bytes, size});
            return;
        }
        // As much as fits and ends between two characters, then a fold; a
        // fresh continuation line has room for every UTF-8 sequence.
        std::size_t fits = room;
        // There are more than `room` bytes left, so bytes[fits] exists. With one octet of room and
        // a three-byte character next, this steps back to 0 and the whole character goes after the
        // fold.
        while (fits > 0 && isContinuationByte(bytes[fits])) {
            --fits;
        }
        raw({bytes, fits});
        fold();
        bytes += fits;
        size -= fits;
    }
}

void ContentLines::fold() {
    if (overflowed_ || capacity_ - size_ < 5) {
        overflowed_ = true;
        return;
    }
    std::memcpy(buffer_ + size_, "\r\n ", 3);
    size_ += 3;
    // The leading space counts towards the 75 octets, which leaves 74 for content.
    column_ = 1;
}

void ContentLines::verbatim(std::string_view lines) {
    if (overflowed_ || capacity_ - size_ < lines.size()) {
        overflowed_ = true;
        return;
    }
    std::memcpy(buffer_ + size_, lines.data(), lines.size());
    size_ += lines.size();
    column_ = 0;
}

void ContentLines::end() {
    if (overflowed_ || capacity_ - size_ < 2) {
        overflowed_ = true;
        return;
    }
    std::memcpy(buffer_ + size_, "\r\n", 2);
    size_ += 2;
    column_ = 0;
}

void ContentLines::line(std::string_view ascii) {
    column_ = 0;
    raw(ascii);
    end();
}

IcalendarDate icalendarDate(int days) {
    return icalendarDate(civilFromDays(days));
}

IcalendarDate icalendarDate(const CivilDate& date) {
    IcalendarDate written{};
    // 16 February 2026 becomes 20260216; the width of 8 keeps the leading zeros of years before
    // 1000.
    TextCursor(written.text)
        .digits(static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day), 8);
    return written;
}

IcalendarStamp icalendarStamp(std::int64_t seconds) {
    constexpr std::int64_t secondsPerDay = 86400;
    const IcalendarDate date = icalendarDate(static_cast<int>(seconds / secondsPerDay));
    const std::int64_t ofDay = seconds % secondsPerDay;
    IcalendarStamp written{};
    std::memcpy(written.text, date.text, 8);
    written.text[8] = 'T';
    // Second 45296 of a day gives 120000 + 3400 + 56 = 123456, for 12:34:56. `seconds` must not be
    // negative, as division and remainder round towards zero.
    const auto clock = static_cast<std::uint32_t>(ofDay / 3600 * 10000 + ofDay / 60 % 60 * 100 + ofDay % 60);
    TextCursor(written.text + 9).digits(clock, 6);
    written.text[15] = 'Z';
    return written;
}

std::optional<std::int64_t> parseSourceDateEpoch(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        seconds = seconds * 10 + (c - '0');
        // Checked after each digit, so the next multiplication by ten cannot overflow, however
        // long the text; leading zeros are accepted.
        if (seconds > latestIcalendarSecond) {
            return std::nullopt;
        }
    }
    return seconds;
}

} // namespace lich
