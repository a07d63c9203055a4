// Writing iCalendar (RFC 5545): content lines built in a caller's buffer,
// pure and in fixed memory. Every line ends in CRLF and is folded before it
// passes 75 octets, the continuation starting with a space (section 3.1);
// a fold never falls inside a UTF-8 sequence, nor between the backslash of
// an escape and its character, which some readers cannot join again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar.hpp"

namespace lich {

inline constexpr int icalendarLineOctets = 75;

class ContentLines {
public:
    ContentLines(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    // Starts a content line with its name and parameters, such as
    // "DTSTART;VALUE=DATE", and writes the colon before the value.
    void begin(std::string_view nameAndParameters);
    // Appends ASCII that needs no escaping, as it is.
    void raw(std::string_view ascii);
    // Appends a TEXT value (section 3.3.11), valid UTF-8, with backslash,
    // ";", "," and newlines escaped.
    void text(std::string_view utf8);
    // Appends valid UTF-8 that holds nothing to escape, as it is.
    void plain(std::string_view utf8);
    // Whether text() would escape any of `utf8`.
    static bool needsEscaping(std::string_view utf8);
    // Ends the content line.
    void end();
    // A whole line of ASCII: begin, raw and end in one.
    void line(std::string_view ascii);
    // Whole content lines as they are, each with its CRLF and within 75
    // octets: the parts of an object that are the same every time.
    void verbatim(std::string_view lines);

    std::string_view written() const { return {buffer_, size_}; }
    // Whether something did not fit; what did is whole up to the last unit.
    bool overflowed() const { return overflowed_; }

private:
    // Appends `octets` bytes that stay together on one physical line.
    void unit(const char* bytes, int octets);
    // Appends bytes with nothing to escape, folded between characters.
    void plainRun(const char* bytes, std::size_t size);
    // Ends the physical line; the next begins with a space.
    void fold();

    char* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    int column_ = 0; // octets on the current physical line
    bool overflowed_ = false;
};

// "20260216": the DATE value (section 3.3.4) of the solar day `days` from
// 1 January 1970, in the years 1 to 9999.
struct IcalendarDate {
    char text[9];
};
IcalendarDate icalendarDate(int days);
IcalendarDate icalendarDate(const CivilDate& date);

// "20260101T000000Z": the DATE-TIME value in UTC (section 3.3.5) of
// `seconds` since 1970-01-01T00:00:00Z, in [0, latestIcalendarSecond].
struct IcalendarStamp {
    char text[17];
};
inline constexpr std::int64_t latestIcalendarSecond = 253402300799; // 9999-12-31T23:59:59Z
IcalendarStamp icalendarStamp(std::int64_t seconds);

// The value of SOURCE_DATE_EPOCH: decimal digits alone, at most
// latestIcalendarSecond; nothing for any other text.
std::optional<std::int64_t> parseSourceDateEpoch(std::string_view text);

} // namespace lich
