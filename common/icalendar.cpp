#include "icalendar.hpp"

#include <cstring>

#include "calendar.hpp"

namespace lich {

namespace {

// The length of the UTF-8 sequence that `lead` begins; a stray
// continuation byte counts as one, so that no input stops the writer.
int sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

void writeDigits(char* out, std::int64_t value, int width) {
    for (int at = width - 1; at >= 0; --at) {
        out[at] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

void ContentLines::unit(const char* bytes, int octets) {
    // Room for a fold, the unit and the line's CRLF.
    const auto needed = static_cast<std::size_t>(octets) + 5;
    if (overflowed_ || capacity_ - size_ < needed) {
        overflowed_ = true;
        return;
    }
    if (column_ + octets > icalendarLineOctets) {
        std::memcpy(buffer_ + size_, "\r\n ", 3);
        size_ += 3;
        column_ = 1;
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
    for (const char c : ascii) {
        unit(&c, 1);
    }
}

void ContentLines::text(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const char c = utf8[at];
        if (c == '\\' || c == ';' || c == ',') {
            const char escaped[2] = {'\\', c};
            unit(escaped, 2);
            ++at;
        } else if (c == '\n') {
            unit("\\n", 2);
            ++at;
        } else {
            const auto length = static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(c)));
            const std::size_t whole = length < utf8.size() - at ? length : utf8.size() - at;
            unit(utf8.data() + at, static_cast<int>(whole));
            at += whole;
        }
    }
}

void ContentLines::decimal(std::int64_t value, int width) {
    char digits[20];
    int count = 1;
    for (std::int64_t rest = value / 10; rest > 0; rest /= 10) {
        ++count;
    }
    count = count > width ? count : width;
    writeDigits(digits, value, count);
    raw({digits, static_cast<std::size_t>(count)});
}

void ContentLines::hex(std::uint64_t value) {
    constexpr const char* hexDigits = "0123456789abcdef";
    char digits[16];
    for (int at = 15; at >= 0; --at) {
        digits[at] = hexDigits[value & 0xFU];
        value >>= 4;
    }
    raw({digits, sizeof digits});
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
    const CivilDate date = civilFromDays(days);
    IcalendarDate written{};
    writeDigits(written.text, date.year, 4);
    writeDigits(written.text + 4, date.month, 2);
    writeDigits(written.text + 6, date.day, 2);
    return written;
}

IcalendarStamp icalendarStamp(std::int64_t seconds) {
    constexpr std::int64_t secondsPerDay = 86400;
    const IcalendarDate date = icalendarDate(static_cast<int>(seconds / secondsPerDay));
    const std::int64_t ofDay = seconds % secondsPerDay;
    IcalendarStamp written{};
    std::memcpy(written.text, date.text, 8);
    written.text[8] = 'T';
    writeDigits(written.text + 9, ofDay / 3600, 2);
    writeDigits(written.text + 11, ofDay / 60 % 60, 2);
    writeDigits(written.text + 13, ofDay % 60, 2);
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
        if (seconds > latestIcalendarSecond) {
            return std::nullopt;
        }
    }
    return seconds;
}

} // namespace lich
