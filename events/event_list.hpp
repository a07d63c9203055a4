// The list of events that lunarevents reads: one lunar date and a name a
// line, in UTF-8, as a family keeps its death anniversaries (gio) and lunar
// birthdays. Reading is pure: the bytes are fed in one at a time, in fixed
// memory whatever the length of a line, and the list lives in a fixed table
// with an index by lunar day.
//
//   # ngay thang ten
//   12 3 Gio ong noi
//   30/12 Gio ba ngoai
//   15/2N Gio cu            (the 15th of leap month 2)
//   8/4/2024 Gio ba noi     (in lunar year 2024)
//   15 8 2019 Sinh nhat be Na
//
// A line holds the day (1 to 30) and the month (1 to 12), separated by white
// space or one "/"; the month may be followed by "N" or "n", for a date in
// the leap month of that number. Then, after another "/" or white space,
// may come the lunar year of the date (four digits, 1800 to 2199, which
// must have that leap month if the month is one). Then white space and the
// name: the rest of the line, its surrounding white space trimmed, 1 to 200
// bytes of valid UTF-8 without control characters, and not beginning with
// "nhuan" or "nhuận" (in any case), which would be a leap month written as
// a word. A name that begins with "Gio" or "Giỗ" (in any case) is a death
// anniversary. Blank lines and lines whose first non-blank character is "#"
// are skipped; a line may end in CRLF, and the input may begin with a UTF-8
// byte-order mark. A list that begins with the byte-order mark of UTF-16
// (little-endian, as Notepad's "Unicode" and PowerShell 5.1's ">" save it,
// or big-endian) is read as the same list in UTF-8; UTF-16 without its mark,
// which shows as a byte 0, and UTF-16 with a broken surrogate pair are
// refused. Two lines with the same date (its year aside) and name are an
// error, and so is a list of more than 1000 events, or of more than
// maxListLines lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lunar_calendar.hpp"

namespace lich {

inline constexpr int maxEvents = 1000;
// The lines are counted in an int, and a list of more is refused.
inline constexpr int maxListLines = 2147483647;
inline constexpr int maxEventNameBytes = 200;
inline constexpr int lunarDaysPerMonth = 30;
inline constexpr int monthsPerYear = 12;

struct ListedEvent {
    int day;    // [1, 30]
    int month;  // [1, 12]
    bool leap;  // the date was in the leap month `month`
    int year;   // the lunar year of the date, or 0 when the list gives none
    bool death; // a death anniversary: the name begins with "Gio" or "Giỗ"
    int line;   // its line in the list, from 1
    // FNV-1a of the name's bytes: the same on every machine, so that it can
    // go into an identifier that stays the same from run to run.
    std::uint64_t nameHash;
    int nameLength;                   // [1, maxEventNameBytes]
    char name[maxEventNameBytes + 1]; // NUL-terminated
    int nextOnSameDay;                // the next event of the same day and month, or -1
    constexpr std::string_view nameText() const { return {name, static_cast<std::size_t>(nameLength)}; }
};

enum class EventListError {
    none,
    dayOutOfRange,   // a day outside [1, 30]
    monthOutOfRange, // a month outside [1, 12]
    notIntegers,     // no day and month as numbers
    yearOutOfRange,  // a year outside [firstLunarYear, lastLunarYear]
    noLeapMonth,     // a leap month that the year given does not have
    leapInName,      // a name that begins with "nhuan": month `errorMonth` written as a word
    missingName,
    invalidName,      // not UTF-8
    controlCharacter, // a control character in the name (a tab among them)
    nameTooLong,
    utf16WithoutMark, // a byte 0, as in UTF-16 without its byte-order mark
    invalidUtf16,     // a surrogate without its pair, or half a unit at the end
    tooManyLines,     // more than maxListLines lines
    duplicate,        // the same day, month and name as line `duplicateOf`
    tooManyEvents,
};

struct EventList {
    int count;
    ListedEvent events[maxEvents];
    // The first event of each day and month in list order, or -1; a day
    // [1, 30] and month [1, 12] go to firstOnDay[month - 1][day - 1].
    int firstOnDay[monthsPerYear][lunarDaysPerMonth];
    int lastOnDay[monthsPerYear][lunarDaysPerMonth];
    EventListError error;
    int errorLine;   // the line of the error, from 1
    int duplicateOf; // for a duplicate: the earlier line
    int errorMonth;  // for noLeapMonth and leapInName: the month
    int errorYear;   // for noLeapMonth: the year

    // The index of the first event of `day` `month` in list order, or -1;
    // each event names the next in nextOnSameDay.
    constexpr int firstEventOn(int day, int month) const { return firstOnDay[month - 1][day - 1]; }
    // The days of `month` that have events: bit day - 1 for each.
    constexpr std::uint32_t daysWithEvents(int month) const {
        std::uint32_t days = 0;
        for (int day = 0; day < lunarDaysPerMonth; ++day) {
            days |= firstOnDay[month - 1][day] >= 0 ? std::uint32_t{1} << day : 0U;
        }
        return days;
    }
};

// The characters of a name, a byte at a time: UTF-8 as RFC 3629 has it (no
// overlong forms, no surrogates, nothing past U+10FFFF), without control
// characters, C0, DEL or C1.
class NameCharacters {
public:
    enum class Verdict { accepted, notUtf8, control };
    // Whether `byte` may come next, and if not, why.
    Verdict take(unsigned char byte);
    bool accepts(unsigned char byte) { return take(byte) == Verdict::accepted; }
    // Whether the bytes so far end a character.
    bool atCharacterEnd() const { return continuationBytes_ == 0; }
    void reset() { continuationBytes_ = 0; }

private:
    int continuationBytes_ = 0; // still due in the current UTF-8 sequence
    unsigned char lowestNext_ = 0x80;
    unsigned char highestNext_ = 0xBF;
    bool afterC2_ = false; // U+0080 to U+009F, the C1 controls, follow C2
};

// Whether `name` is a name as the list takes one: 1 to maxEventNameBytes
// bytes of valid UTF-8 without control characters.
bool isValidName(std::string_view name);

// Fills an EventList from the bytes of the list, fed one at a time, and then
// finish(). After the first error the rest of the input is ignored.
class EventListReader {
public:
    // The leap months of the years given are those of `calendar`.
    explicit EventListReader(EventList& list, const LunarCalendar& calendar = todaysRule);
    void feed(unsigned char byte);
    void feed(std::string_view bytes);
    // The end of the input: ends a last line that has no line break.
    void finish();
    bool failed() const { return list_.error != EventListError::none; }

private:
    enum class State {
        lineStart,
        comment,
        numberStart, // after the "/" of "12/3"
        numberSign,
        numberDigits,
        afterDay,
        afterLeapMark, // after the "N" of "2N"
        yearDigits,    // after the "/" of "12/3/"
        beforeName,
        name,
        skipLine, // after an error
    };

    enum class Encoding { undecided, utf8, utf16le, utf16be };
    void decide(Encoding encoding);
    void feedUtf8(unsigned char byte);
    void feedUtf16(unsigned char byte);
    void feedCodePoint(std::uint32_t codePoint);
    void feedLine(unsigned char byte);
    void endLine();
    void fail(EventListError error);
    void beginNumber(unsigned char byte);
    void numberByte(unsigned char byte);
    void endMonth(int month);
    void leapMarkEnd(unsigned char byte);
    void yearByte(unsigned char byte);
    void endYear(int year);
    bool takeYearFromName();
    void nameByte(unsigned char byte);
    void appendNameByte(unsigned char byte);
    void addEvent();

    EventList& list_;
    const LunarCalendar& calendar_;
    State state_ = State::lineStart;
    int line_ = 1;
    // The bytes at the start, held until they are a byte-order mark or not.
    Encoding encoding_ = Encoding::undecided;
    unsigned char start_[3] = {};
    int startBytes_ = 0;
    // In UTF-16: the first byte of a unit, and a high surrogate awaiting
    // its low one.
    int unitByte_ = -1;
    std::uint32_t highSurrogate_ = 0;
    // Numbers past every valid day and month stop growing, so that any
    // number of digits is read without overflow.
    int number_ = 0;
    bool negative_ = false;
    bool readingMonth_ = false;
    bool yearMayFollow_ = false; // the name's first word may be the year
    int day_ = 0;
    // The name so far, and the white space after it that is kept only if
    // more of the name follows.
    int pendingSpaces_ = 0;
    bool pendingControl_ = false; // a tab or CR among them
    NameCharacters characters_;
    ListedEvent current_{};
};

// The message for the list's error, without a newline: "Loi: dong 3: thieu
// ten". `out` must hold at least 160 bytes.
void formatEventListError(const EventList& list, char* out, std::size_t size);

} // namespace lich
