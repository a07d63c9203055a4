#include "console.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "lunar.hpp"
#include "messages.hpp"

namespace lich {

namespace {

// The white space that scanf skips in the C locale; spelled out so that the
// result does not depend on the locale.
bool isScanSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// The status of input that stopped at `c` where a number was due: EOF is
// the end of the input unless the stream reports a failed read.
ReadStatus notANumber(int c, const AnswerReader& in) {
    return (c == EOF && in.failed()) ? ReadStatus::readError : ReadStatus::notInteger;
}

bool endsNumber(int c, const AnswerReader& in, const NumberForm& form) {
    if (form.endsAtSpace && (isScanSpace(c) || (c == EOF && !in.failed()))) {
        return true;
    }
    return c > 0 && c < UCHAR_MAX && std::strchr(form.endsAt, c) != nullptr;
}

// The lunar year that holds `date`; outside the solar years the table
// covers, the solar year, which the lunar year's range then refuses.
int lunarYearOf(const CivilDate& date) {
    if (date.year < firstSolarYear || date.year > lastSolarYear) {
        return date.year;
    }
    return lunarFromDays(daysFromCivil(date.year, date.month, date.day)).year;
}

} // namespace

int AnswerReader::get() {
    if (pendingCount_ > 0) {
        return pending_[--pendingCount_];
    }
    if (file_ == nullptr) {
        return getFromWords();
    }
    if (encoding_ == Encoding::utf16le) {
        const int low = std::getc(file_);
        if (low == EOF) {
            return EOF;
        }
        const int high = std::getc(file_);
        if (high == EOF) {
            return nonAscii; // half a character
        }
        const int unit = low | high << 8;
        return unit < 0x80 ? unit : nonAscii;
    }
    if (encoding_ == Encoding::bytes) {
        return std::getc(file_);
    }
    // The first character: a byte-order mark is looked for here only. What
    // turns out to be no mark is given back byte for byte.
    encoding_ = Encoding::bytes;
    const int first = std::getc(file_);
    if (first == 0xEF) {
        const int second = std::getc(file_);
        if (second == 0xBB) {
            const int third = std::getc(file_);
            if (third == 0xBF) {
                return get();
            }
            pending_[pendingCount_++] = third;
        }
        pending_[pendingCount_++] = second;
    } else if (first == 0xFF) {
        const int second = std::getc(file_);
        if (second == 0xFE) {
            encoding_ = Encoding::utf16le;
            return get();
        }
        pending_[pendingCount_++] = second;
    }
    return first;
}

void AnswerReader::unget(int c) {
    pending_[pendingCount_++] = c;
}

// The words in a row, one space between each. White space within a word
// is no separator: it reads as a character that no answer has, so that
// each answer is one whole word ("2 2024" is no month).
int AnswerReader::getFromWords() {
    if (word_ >= words_.size()) {
        return EOF;
    }
    const char c = words_[word_][inWord_];
    if (c != '\0') {
        ++inWord_;
        return isScanSpace(c) ? nonAscii : static_cast<unsigned char>(c);
    }
    ++word_;
    inWord_ = 0;
    return word_ < words_.size() ? ' ' : EOF;
}

ReadResult readInt(AnswerReader& in, const NumberForm& form) {
    int c = in.get();
    bool negative = false;
    if (form.spaceAndSignBefore) {
        while (isScanSpace(c)) {
            c = in.get();
        }
        negative = (c == '-');
        if (c == '-' || c == '+') {
            c = in.get();
        }
    }
    if (!isDigit(c)) {
        in.unget(c);
        return {notANumber(c, in), 0};
    }
    // The magnitude stops growing once it is past every int, so that any
    // number of digits (leading zeros too) is read without overflow.
    constexpr std::int64_t pastRange = std::int64_t{INT_MAX} + 2;
    std::int64_t magnitude = 0;
    while (isDigit(c)) {
        if (magnitude < pastRange) {
            magnitude = magnitude * 10 + (c - '0');
        }
        c = in.get();
    }
    in.unget(c);
    if (!endsNumber(c, in, form)) {
        return {notANumber(c, in), 0};
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX) {
        return {ReadStatus::outOfRange, 0};
    }
    return {ReadStatus::ok, static_cast<int>(value)};
}

void writeError(const char* lines) {
    // One write, the whole message: standard error has no buffer, and the
    // Windows C runtime hands an unbuffered stream's fprintf to the system
    // a byte at a time, so that no UTF-8 letter reached the console whole.
    // Nothing is left to tell if standard error fails too.
    (void)std::fwrite(lines, 1, std::strlen(lines), stderr);
}

int reportError(const char* message) {
    char line[4608];
    (void)std::snprintf(line, sizeof line, "%s\n", message);
    writeError(line);
    return 1;
}

std::optional<int> checkNumber(const ReadResult& read, int lowest, int highest, const char* notIntegerMessage,
                               const char* outOfRangeMessage) {
    switch (read.status) {
    case ReadStatus::ok:
        if (read.value >= lowest && read.value <= highest) {
            return read.value;
        }
        [[fallthrough]];
    case ReadStatus::outOfRange:
        reportError(_(outOfRangeMessage));
        break;
    case ReadStatus::notInteger:
        reportError(_(notIntegerMessage));
        break;
    case ReadStatus::readError:
        reportError(_(readErrorMessage));
        break;
    }
    return std::nullopt;
}

std::optional<int> readNumber(AnswerReader& in, int lowest, int highest, const char* notIntegerMessage,
                              const char* outOfRangeMessage) {
    return checkNumber(readInt(in), lowest, highest, notIntegerMessage, outOfRangeMessage);
}

std::optional<int> readYear(AnswerReader& in, const char* notIntegerMessage) {
    return readNumber(in, INT_MIN, INT_MAX, notIntegerMessage, anyYearRangeMessage);
}

std::optional<MonthOfYear> readMonthAndYear(AnswerReader& in, int firstYear, int lastYear,
                                            const char* yearRangeMessage) {
    constexpr const char* notIntegersMessage = N_("Loi: thang va nam phai la so nguyen");
    const std::optional<int> month = readNumber(in, 1, 12, notIntegersMessage, monthRangeMessage);
    if (!month) {
        return std::nullopt;
    }
    const std::optional<int> year = readNumber(in, firstYear, lastYear, notIntegersMessage, yearRangeMessage);
    if (!year) {
        return std::nullopt;
    }
    return MonthOfYear{*month, *year};
}

// Every page of memory that a run writes costs it a page fault (README.md,
// "Speed"). x86-64 ELF linkers place .lbss after
// every other zeroed variable, so that the stream buffers there leave the
// C library's own variables packed in as few pages as in a program without
// them. GCC gives the section no room in the file; clang 14 would.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define LICH_AFTER_OTHER_VARIABLES __attribute__((section(".lbss")))
#else
#define LICH_AFTER_OTHER_VARIABLES
#endif

namespace {

// One object, with a little room for the answer, a few numbers, just
// before the result's, so that the two share a page; a longer input only
// takes more reads.
LICH_AFTER_OTHER_VARIABLES struct {
    char input[256];
    char output[outputRoomSize];
} buffers;

} // namespace

void prepareStreams() {
    (void)std::setvbuf(stdin, buffers.input, _IOFBF, sizeof buffers.input);
    (void)std::setvbuf(stdout, nullptr, _IONBF, 0);
}

std::span<char> outputRoom() {
    return buffers.output;
}

// A failed write leaves the error flag of stdout set, for finishOutput.
void prompt(const char* text) {
    (void)std::fputs(text, stdout);
    (void)std::fflush(stdout);
}

bool isRuntimeTimeZone(std::string_view zone) {
    const auto letters = [&zone](std::size_t count) {
        for (std::size_t at = 0; at < count; ++at) {
            if (at >= zone.size() ||
                !((zone[at] >= 'A' && zone[at] <= 'Z') || (zone[at] >= 'a' && zone[at] <= 'z'))) {
                return false;
            }
        }
        zone.remove_prefix(count);
        return true;
    };
    const auto digits = [&zone](std::size_t most) {
        std::size_t count = 0;
        while (count < zone.size() && count < most && zone[count] >= '0' && zone[count] <= '9') {
            ++count;
        }
        zone.remove_prefix(count);
        return count > 0;
    };
    if (!letters(3)) {
        return false;
    }
    if (zone.empty()) {
        return true;
    }
    if (zone[0] == '+' || zone[0] == '-') {
        zone.remove_prefix(1);
    }
    if (!digits(2)) {
        return false;
    }
    for (int part = 0; part < 2 && !zone.empty() && zone[0] == ':'; ++part) {
        zone.remove_prefix(1);
        if (!digits(2)) {
            return false;
        }
    }
    return zone.empty() || (letters(3) && zone.empty());
}

std::optional<CivilDate> localToday() {
    // localtime_r, unlike localtime, need not read TZ by itself.
#ifdef _WIN32
    // A TZ that the C runtime cannot read, "Asia/Ho_Chi_Minh", it would take
    // for UTC without a word: dropped, for the system's own zone.
    if (const char* zone = std::getenv("TZ"); zone != nullptr && !isRuntimeTimeZone(zone)) {
        (void)_putenv("TZ=");
    }
    _tzset();
#else
    tzset();
#endif
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    const bool converted = now != static_cast<std::time_t>(-1) && localtime_s(&local, &now) == 0;
#else
    const bool converted = now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr;
#endif
    if (!converted) {
        return std::nullopt;
    }
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CivilDate> localTodayWithin(int firstDay, int lastDay) {
    constexpr std::int64_t secondsPerDay = 86400;
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // POSIX allows zones up to 25 hours from UTC; two days cover them all.
    const std::int64_t utcDay = floorDiv(static_cast<std::int64_t>(now), secondsPerDay);
    if (utcDay + 2 < firstDay || utcDay - 2 > lastDay) {
        return std::nullopt;
    }
    return localToday();
}

Answers::Answers(const CommandLine& line, const char* promptText) : reader_(stdin) {
    takeWordsOrPrompt(line, promptText);
}

Answers::Answers(const CommandLine& line, const char* promptText, TodayAnswer today) : reader_(stdin) {
    if (!line.has(optionIds::today)) {
        takeWordsOrPrompt(line, promptText);
        return;
    }
    const std::optional<CivilDate> date = localToday();
    if (!date) {
        reportError(_("Loi: khong doc duoc ngay hom nay"));
        ready_ = false;
        return;
    }
    int numbers[3] = {};
    int count = 0;
    switch (today) {
    case TodayAnswer::dayMonthAndYear:
        numbers[count++] = date->day;
        [[fallthrough]];
    case TodayAnswer::monthAndYear:
        numbers[count++] = date->month;
        [[fallthrough]];
    case TodayAnswer::year:
        numbers[count++] = date->year;
        break;
    case TodayAnswer::lunarYear:
        numbers[count++] = lunarYearOf(*date);
        break;
    }
    for (int at = 0; at < count; ++at) {
        (void)std::snprintf(todayText_[at], sizeof todayText_[at], "%d", numbers[at]);
        todayWords_[at] = todayText_[at];
    }
    reader_ = AnswerReader(std::span<const char* const>(todayWords_, static_cast<std::size_t>(count)));
}

void Answers::takeWordsOrPrompt(const CommandLine& line, const char* promptText) {
    if (line.wordCount > 0) {
        reader_ =
            AnswerReader(std::span<const char* const>(line.words, static_cast<std::size_t>(line.wordCount)));
    } else {
        prompt(promptText);
    }
}

int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return reportError(_(writeErrorMessage));
    }
    return 0;
}

int finishOutput(const TextBuffer& out) {
    const std::string_view text = out.text();
    (void)std::fwrite(text.data(), 1, text.size(), stdout);
    const int status = finishOutput();
    return status == 0 && !out.fits() ? reportError(_(writeErrorMessage)) : status;
}

} // namespace lich
