// Console helpers shared by the lich programs: reading the numbers of an
// answer, typed or given on the command line, and reporting errors with an
// exit status instead of failing silently.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "calendar.hpp"
#include "command_line.hpp"
#include "messages.hpp"
#include "text_buffer.hpp"

namespace lich {

// The characters of an answer, wherever it comes from: a stream as typed,
// or the words of the command line, read as though typed with one space
// between each. It reads what Windows editors save, too: a stream that
// begins with a UTF-8 byte-order mark (Notepad's) is read without it, and
// one that begins with the UTF-16LE mark (what PowerShell 5.1's > writes)
// is read as UTF-16LE, each character below 128 as that character and
// every other as nonAscii. Any other start is read as it is.
class AnswerReader {
public:
    static constexpr int nonAscii = 0xFFFD;

    explicit AnswerReader(std::FILE* in) : file_(in) {}
    explicit AnswerReader(std::span<const char* const> words) : words_(words) {}

    // The next character, or EOF at the end and after a failed read.
    int get();
    // Gives back the character just taken: the next get returns it again.
    void unget(int c);
    // Whether the stream failed to read; the end of the input is no failure.
    bool failed() const { return file_ != nullptr && std::ferror(file_) != 0; }

private:
    enum class Encoding { unknown, bytes, utf16le };
    int getFromWords();

    std::FILE* file_ = nullptr;
    std::span<const char* const> words_{};
    std::size_t word_ = 0;
    std::size_t inWord_ = 0;
    Encoding encoding_ = Encoding::unknown;
    // Characters read ahead and given back, the next one last: a mark that
    // turns out to be none gives back up to two bytes, unget one more.
    int pending_[3] = {};
    int pendingCount_ = 0;
};

enum class ReadStatus {
    ok,
    notInteger, // no number where one was due, end of input included
    outOfRange, // a well-formed number that does not fit a 32-bit int
    readError,  // the input could not be read at all
};

struct ReadResult {
    ReadStatus status;
    int value; // meaningful only when status is ok
};

// How a number is written: as an answer of its own, or within a date word
// such as "10/2/2024".
struct NumberForm {
    // White space and one sign may come before the digits.
    bool spaceAndSignBefore = true;
    // The number may end at white space or at the end of the input...
    bool endsAtSpace = true;
    // ...or at one of these characters.
    const char* endsAt = "";
};

// Reads one decimal integer: white space (the six characters scanf skips,
// line breaks included) is skipped, then one optional sign and one or more
// digits are taken. The number must end at white space or at the end of the
// input: "2024abc", "3.5" or "2-2024" are no numbers at all, where scanf
// would take their leading digits. Exactly one character past the digits is
// read, and given back; nothing after it is. A well-formed number too large
// for int is reported as out of range, and a failing stream as a read error.
// `form` changes what may stand before and after the digits.
ReadResult readInt(AnswerReader& in, const NumberForm& form = {});

// Writes `message` and a newline to standard error; returns the exit status
// of a failed run.
int reportError(const char* message);
// Whether the Windows C runtime reads `zone` as TZ: three letters, then
// the hours west of UTC ("-7", "5:30", "+08:00:00") and three letters of
// a daylight time, each after the name optional ("ICT-7", "EST5EDT",
// "UTC"). The names of the zone database ("Asia/Ho_Chi_Minh") it does not.
bool isRuntimeTimeZone(std::string_view zone);

// Writes `lines`, whole, to standard error in one write.
void writeError(const char* lines);

// Checks a number read and reports what is wrong with it: for input that is
// no integer `notIntegerMessage`, for one outside [lowest, highest]
// `outOfRangeMessage`, each translated as it is written (marked N_ where it
// is given); nothing is returned then.
std::optional<int> checkNumber(const ReadResult& read, int lowest, int highest, const char* notIntegerMessage,
                               const char* outOfRangeMessage);

// Reads an integer and checks it as checkNumber does.
std::optional<int> readNumber(AnswerReader& in, int lowest, int highest, const char* notIntegerMessage,
                              const char* outOfRangeMessage);

// Reads a year, any int, reporting bad input as readNumber does.
std::optional<int> readYear(AnswerReader& in, const char* notIntegerMessage);

// The messages of bad answers and failed input and output that more than
// one program gives, marked N_.
inline constexpr const char* yearNotIntegerMessage = N_("Loi: nam phai la so nguyen");
inline constexpr const char* monthRangeMessage = N_("Loi: thang phai tu 1 den 12");
inline constexpr const char* anyYearRangeMessage = N_("Loi: nam phai tu -2147483648 den 2147483647");
inline constexpr const char* readErrorMessage = N_("Loi: khong doc duoc dau vao");
inline constexpr const char* writeErrorMessage = N_("Loi: khong ghi duoc ket qua");

struct MonthOfYear {
    int month;
    int year;
};

// Reads a month in [1, 12] and then a year in [firstYear, lastYear], each
// checked as readNumber does, with "Loi: thang va nam phai la so nguyen"
// for input that is no integer and `yearRangeMessage` for a year outside
// the range.
std::optional<MonthOfYear> readMonthAndYear(AnswerReader& in, int firstYear, int lastYear,
                                            const char* yearRangeMessage);

// Room for the largest text a program writes at once, its result or its
// help (a year of lunaryear, some 5 KB in Vietnamese, is the longest).
inline constexpr std::size_t outputRoomSize = 8192;

// The first use of standard input and output in every program, before
// anything is read or written (startProgram does it): gives standard input
// a static buffer, so that stdio allocates nothing, and leaves standard
// output unbuffered. What a program writes there is made up whole first,
// the result and the help in outputRoom(), and leaves in one write on a
// terminal as on a pipe, without a copy into a buffer of stdio's.
void prepareStreams();

// The room in which a program makes up its result or its help: static,
// beside standard input's buffer, in pages that a run writes anyway; on
// the stack it would take the run's calls a page or two deeper (README.md,
// "Speed").
std::span<char> outputRoom();

// Writes the prompt and flushes it, so that it is seen before the program
// waits for input.
void prompt(const char* text);

// Today's date in the local time zone (TZ, or the system's); nothing when
// the clock cannot be read.
std::optional<CivilDate> localToday();

// Today's local date as localToday gives it, but only when it may lie
// within [firstDay, lastDay] (days from 1 January 1970): a local date lies
// within two days of the UTC one in any zone, so that the zone, which costs
// a file to read, is looked at only then.
std::optional<CivilDate> localTodayWithin(int firstDay, int lastDay);

// Which numbers of today's date a program's --today stands for.
enum class TodayAnswer {
    monthAndYear,    // "2 2024"
    year,            // "2024"
    dayMonthAndYear, // "10 2 2024"
    lunarYear,       // "2023" on 1 February 2024, before Tet
};

// Where a program's answer comes from, decided once from its command line:
// the words given; with --today, the numbers of today's date, as words; or
// else standard input, after `promptText`. Holds the words of today's date.
class Answers {
public:
    // Writes the prompt when the answer is to be typed. ready() tells
    // whether today's date, if asked for, could be had. A program without
    // --today takes the first form, which leaves the time zone code, a
    // seventh of a static program, out of it.
    Answers(const CommandLine& line, const char* promptText);
    Answers(const CommandLine& line, const char* promptText, TodayAnswer today);
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    Answers(Answers&&) = delete;
    Answers& operator=(Answers&&) = delete;
    ~Answers() = default;

    bool ready() const { return ready_; }
    AnswerReader& reader() { return reader_; }

private:
    void takeWordsOrPrompt(const CommandLine& line, const char* promptText);

    // "10 2 2024" and the words of it.
    char todayText_[3][12] = {};
    const char* todayWords_[3] = {};
    bool ready_ = true;
    AnswerReader reader_;
};

// Flushes standard output and returns the exit status: 0 when everything
// written reached it, otherwise 1 after reporting the write error.
int finishOutput();

// Writes the text of `out` to standard output, then finishes as above. A
// text that did not fit its room, which the program sizes for its longest
// answer, fails as a write does: nothing is cut short unseen.
int finishOutput(const TextBuffer& out);

} // namespace lich
