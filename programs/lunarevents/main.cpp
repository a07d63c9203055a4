// lunarevents: reads a family's list of lunar dates (death anniversaries,
// lunar birthdays) and prints the solar day of each in every year of a span,
// with the festivals and the solar terms if asked, as text or as an
// iCalendar file that phone and computer calendars import.
//
// The customs: an event falls on its day of the month of that number in
// every lunar year, never in a leap month; day 30 of a month that has only
// 29 days that year is kept on the 29th, and the output says so.
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "day_marks.hpp"
#include "event_list.hpp"
#include "festivals.hpp"
#include "icalendar.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "output_file.hpp"
#include "solar_terms.hpp"

namespace {

constexpr const char* helpText =
    N_("Cach dung: lunarevents [TUY CHON] TU_NAM [DEN_NAM] [TEP]\n"
       "\n"
       "Doc danh sach su kien theo am lich (ngay gio, sinh nhat am lich) tu TEP,\n"
       "hoac tu dau vao chuan khi khong co TEP, va in ngay duong lich cua moi su\n"
       "kien trong tung nam tu 1/1 cua TU_NAM den 31/12 cua DEN_NAM (mac dinh la\n"
       "TU_NAM), ca hai tu 1800 den 2199. Moi dong cua danh sach: ngay (1-30) va\n"
       "thang am lich (1-12), cach nhau bang khoang trang hoac \"/\", roi ten su\n"
       "kien (UTF-8, toi da 200 byte); dong trong va dong bat dau bang \"#\" duoc\n"
       "bo qua.\n"
       "\n"
       "Su kien khong bao gio roi vao thang nhuan; ngay 30 cua thang chi co 29\n"
       "ngay nam do duoc tinh vao ngay 29, kem ghi chu \"(thang thieu, khong co\n"
       "ngay 30)\".\n"
       "\n"
       "Tuy chon:\n"
       "  --festivals        them cac ngay le\n"
       "  --terms            them 24 tiet khi\n"
       "  --ics              viet tep iCalendar (.ics) thay cho van ban\n"
       "  -o, --output TEP   ghi ket qua vao TEP thay cho dau ra chuan\n"
       "  --historical[=VUNG]\n"
       "                     dat su kien theo am lich dung luc do (truoc 1968, o\n"
       "                     mien Nam truoc 1975), tu Tet 1813: mien Bac (north,\n"
       "                     mac dinh) hoac mien Nam (south)\n"
       "  -h, --help         in huong dan nay (tren Windows: ca /?)\n"
       "  -V, --version      in phien ban\n"
       "\n"
       "Trang thai thoat: 0 khi co ket qua, 1 khi danh sach hay nam khong hop le\n"
       "hoac khong doc, ghi duoc, 2 khi sai cach dung.\n"
       "\n"
       "Vi du:\n"
       "  lunarevents 2026 2030 gio.txt\n"
       "  lunarevents --ics --festivals -o gio.ics 2026 2030 gio.txt\n");

enum ProgramOption : int {
    festivalsOption = lich::optionIds::firstOfProgram,
    termsOption,
    icsOption,
    outputOption,
};

constexpr lich::Option options[] = {
    {festivalsOption, '\0', "festivals"},
    {termsOption, '\0', "terms"},
    {icsOption, '\0', "ics"},
    {outputOption, 'o', "output", lich::OptionValue::required},
    lich::historicalOption,
};
constexpr lich::CommandDeclaration command{"lunarevents", options, lich::wordCounts({1, 2, 3}), helpText};
static_assert(lich::isValidDeclaration(command));

constexpr const char* readErrorMessage = N_("Loi: khong doc duoc dau vao");
constexpr const char* writeErrorMessage = N_("Loi: khong ghi duoc ket qua");
// TRANSLATORS: after the lunar date of an event of day 30 kept on the 29th.
constexpr const char* shortMonthNote = N_(" (thang thieu, khong co ngay 30)");

// A whole word that is a decimal integer, one optional sign and digits; a
// number past every year is held at a value past them.
std::optional<int> yearOf(std::string_view word) {
    std::size_t at = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    if (at == word.size()) {
        return std::nullopt;
    }
    int year = 0;
    for (; at < word.size(); ++at) {
        if (word[at] < '0' || word[at] > '9') {
            return std::nullopt;
        }
        year = std::min(year * 10 + (word[at] - '0'), 100000);
    }
    return word[0] == '-' ? -year : year;
}

// Feeds the whole of `descriptor` to the reader; false on a read error.
bool readList(int descriptor, lich::EventListReader& reader) {
    char buffer[1 << 16];
    for (;;) {
#ifdef _WIN32
        const int count = ::_read(descriptor, buffer, sizeof buffer);
#else
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
#endif
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            reader.finish();
            return true;
        }
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        if (reader.failed()) {
            return true;
        }
    }
}

bool isTerminal(int descriptor) {
#ifdef _WIN32
    return ::_isatty(descriptor) != 0;
#else
    return ::isatty(descriptor) != 0;
#endif
}

// Opens the named list for reading, as bytes; -1 when it cannot be.
int openList(const char* path) {
#ifdef _WIN32
    return ::_open(path, _O_RDONLY | _O_BINARY);
#else
    return ::open(path, O_RDONLY | O_CLOEXEC);
#endif
}

void closeList(int descriptor) {
#ifdef _WIN32
    (void)::_close(descriptor);
#else
    (void)::close(descriptor);
#endif
}

// "thang Chap nam At Ty (2025)", in the language of the run, made once for
// each month of the span; and whether an iCalendar TEXT value takes it as
// it is.
struct MonthText {
    lich::LunarMonthText words;
    bool plain;
};

// What the output says of one day: a term, a festival or an event of the
// list, with the lunar date of its day.
struct Occurrence {
    int day;               // the solar day, from 1 January 1970
    std::string_view name; // UTF-8, in the language of the run
    const lich::LunarMonth* month;
    const MonthText* monthText;
    bool keptOn29th; // a day-30 event of a 29-day month
    // For the UID: "event-", "festival-" or "term-", the year it repeats
    // by, and what tells it from the others of that year: the list's event,
    // or the festival's or term's name as the tables write it, in ASCII, so
    // that the UID is the same in every locale.
    const char* kind;
    int year;
    const lich::ListedEvent* event; // the list's event, or nullptr
    std::string_view tableName;     // "Tet Nguyen Dan", for a festival or a term
};

// Appends to a character array that the caller has made large enough.
struct Cursor {
    char* at;
    void text(std::string_view bytes) {
        std::memcpy(at, bytes.data(), bytes.size());
        at += bytes.size();
    }
    // `value` in [0, 9999] in four digits.
    void fourDigits(int value) {
        const auto high = static_cast<std::size_t>(value / 100) * 2;
        const auto low = static_cast<std::size_t>(value % 100) * 2;
        at[0] = digitPairs[high];
        at[1] = digitPairs[high + 1];
        at[2] = digitPairs[low];
        at[3] = digitPairs[low + 1];
        at += 4;
    }
    // `value` in 16 lower-case hexadecimal digits, a byte at a time.
    void hex(std::uint64_t value) {
        for (std::size_t pair = 8; pair-- > 0;) {
            const auto byte = static_cast<std::size_t>(value & 0xFFU) * 2;
            at[pair * 2] = hexPairs[byte];
            at[pair * 2 + 1] = hexPairs[byte + 1];
            value >>= 8;
        }
        at += 16;
    }
    static constexpr auto hexPairs = [] {
        std::array<char, 512> pairs{};
        constexpr const char* hexDigits = "0123456789abcdef";
        for (std::size_t byte = 0; byte < 256; ++byte) {
            pairs[byte * 2] = hexDigits[byte >> 4];
            pairs[byte * 2 + 1] = hexDigits[byte & 0xFU];
        }
        return pairs;
    }();
    static constexpr const char* digitPairs =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697989"
        "9";
};

// Writes the occurrences as text or as iCalendar VEVENTs.
class Writer {
public:
    Writer(lich::OutputBuffer& out, bool icalendar, std::int64_t stamp, const lich::EventList& list)
        : out_(out), icalendar_(icalendar), list_(list) {
        std::memcpy(stampLine_ + 8, lich::icalendarStamp(stamp).text, 16);
        // The words of every occurrence, translated once rather than for
        // each of them.
        for (int weekday = 0; weekday < lich::daysPerWeek; ++weekday) {
            weekdayNames_[weekday] = _(lich::weekdayNames[weekday]);
        }
        // TRANSLATORS: before the lunar date of each event, "Am lich: mung 1 thang Gieng nam Binh Ngo
        // (2026)".
        const char* label = _("Am lich: ");
        for (int day = 1; day <= 30; ++day) {
            DayText& text = dayTexts_[day];
            const int size = std::snprintf(text.text, sizeof text.text, "%s%s %d ", label,
                                           _(lich::lunarDayWord(day)), day);
            text.size = static_cast<std::size_t>(std::clamp(size, 0, int{sizeof text.text} - 1));
            text.plain = !lich::ContentLines::needsEscaping(text.view());
        }
        // Most names have nothing to escape: found once, not every year.
        for (int at = 0; at < list.count; ++at) {
            plainName_[at] = !lich::ContentLines::needsEscaping(list.events[at].nameText());
        }
    }

    void begin() {
        if (!icalendar_) {
            return;
        }
        char buffer[256];
        lich::ContentLines lines(buffer, sizeof buffer);
        lines.line("BEGIN:VCALENDAR");
        lines.line("VERSION:2.0");
        lines.begin("PRODID");
        lines.raw("-//lich//lunarevents ");
        lines.raw(lich::suiteVersion());
        lines.raw("//VI");
        lines.end();
        lines.line("CALSCALE:GREGORIAN");
        lines.line("METHOD:PUBLISH");
        out_.write(lines.written());
    }

    void end() {
        if (icalendar_) {
            out_.write("END:VCALENDAR\r\n");
        }
    }

    void write(const Occurrence& occurrence) {
        const int lunarDay = occurrence.day - occurrence.month->firstDay + 1;
        if (!icalendar_) {
            writeText(occurrence, lunarDay);
        } else {
            writeEvent(occurrence, lunarDay);
        }
    }

private:
    void writeText(const Occurrence& occurrence, int lunarDay) {
        const lich::CivilDate date = lich::civilFromDays(occurrence.day);
        char text[512];
        const int size = std::snprintf(
            text, sizeof text, "%s, %d/%d/%d: %.*s\n  %s%s%s\n",
            weekdayNames_[lich::weekdayOf(date.year, date.month, date.day)], date.day, date.month, date.year,
            static_cast<int>(occurrence.name.size()), occurrence.name.data(), dayTexts_[lunarDay].text,
            occurrence.monthText->words.text, occurrence.keptOn29th ? note_ : "");
        out_.write(
            std::string_view(text, static_cast<std::size_t>(std::clamp(size, 0, int{sizeof text} - 1))));
    }

    void writeEvent(const Occurrence& occurrence, int lunarDay) {
        // The lines up to SUMMARY are short and plain: written straight, a
        // UID within 75 octets ("UID:festival-2026-" and a slug of 40 at
        // most, then "@lunarevents.lich").
        char head[256];
        Cursor put{head};
        put.text("BEGIN:VEVENT\r\nUID:");
        put.text(occurrence.kind);
        put.fourDigits(occurrence.year);
        put.text("-");
        if (occurrence.event != nullptr) {
            put.fourDigits(occurrence.event->month * 100 + occurrence.event->day);
            put.text("-");
            put.hex(occurrence.event->nameHash);
        } else {
            // The festivals' and terms' names are ASCII words: "tet-nguyen-dan".
            for (std::size_t at = 0; at < occurrence.tableName.size() && at < 40; ++at) {
                const char c = occurrence.tableName[at];
                *put.at++ = c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
        }
        put.text("@lunarevents.lich\r\n");
        put.text(std::string_view(stampLine_, sizeof stampLine_ - 1));
        // An all-day event: its day, and the day after as the end, which
        // iCalendar leaves out.
        const lich::CivilDate date = lich::civilFromDays(occurrence.day);
        put.text("DTSTART;VALUE=DATE:");
        put.text(std::string_view(lich::icalendarDate(date).text, 8));
        put.text("\r\nDTEND;VALUE=DATE:");
        put.text(std::string_view(lich::icalendarDate(lich::nextCivilDay(date)).text, 8));
        put.text("\r\n");

        char* room = out_.reserve(lich::OutputBuffer::reservableBytes);
        if (room == nullptr) {
            return;
        }
        lich::ContentLines lines(room, lich::OutputBuffer::reservableBytes);
        lines.verbatim(std::string_view(head, static_cast<std::size_t>(put.at - head)));
        lines.begin("SUMMARY");
        if (occurrence.event != nullptr && plainName_[occurrence.event - list_.events]) {
            lines.plain(occurrence.name);
        } else {
            lines.text(occurrence.name);
        }
        lines.end();
        lines.begin("DESCRIPTION");
        // The text's second line without its indent: "Am lich: mung 1 thang ...".
        const DayText& dayText = dayTexts_[lunarDay];
        if (dayText.plain) {
            lines.plain(dayText.view());
        } else {
            lines.text(dayText.view());
        }
        if (occurrence.monthText->plain) {
            lines.plain(occurrence.monthText->words.text);
        } else {
            lines.text(occurrence.monthText->words.text);
        }
        if (occurrence.keptOn29th) {
            lines.text(note_);
        }
        lines.end();
        lines.verbatim("TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n");
        out_.commit(lines.written().size());
    }

    lich::OutputBuffer& out_;
    bool icalendar_;
    const lich::EventList& list_;
    char stampLine_[27] = "DTSTAMP:YYYYMMDDTHHMMSSZ\r\n";
    bool plainName_[lich::maxEvents] = {};
    const char* weekdayNames_[lich::daysPerWeek] = {};
    // "Am lich: mung 1 " for each lunar day, and whether a TEXT value takes
    // it as it is.
    struct DayText {
        char text[64];
        std::size_t size;
        bool plain;
        std::string_view view() const { return {text, size}; }
    };
    DayText dayTexts_[31] = {};
    const char* note_ = _(shortMonthNote);
};

struct Span {
    lich::LunarCalendar calendar; // the one that places the events and the lunar festivals
    int firstDay;
    int lastDay;
    bool festivals;
    bool terms;
};

// The events of the list on lunar day `lunarDay` of `month`, in list order:
// those of that day and, on the 29th of a 29-day month, those of the 30th.
void writeListedEvents(const lich::EventList& list, const lich::LunarMonth& month, const MonthText& monthText,
                       int day, Writer& writer) {
    const int lunarDay = day - month.firstDay + 1;
    int onDay = list.firstEventOn(lunarDay, month.month);
    int on30th = (lunarDay == 29 && month.length == 29) ? list.firstEventOn(30, month.month) : -1;
    while (onDay >= 0 || on30th >= 0) {
        const bool takeThirtieth = onDay < 0 || (on30th >= 0 && on30th < onDay);
        int& taken = takeThirtieth ? on30th : onDay;
        const lich::ListedEvent& event = list.events[taken];
        writer.write(
            {day, event.nameText(), &month, &monthText, takeThirtieth, "event-", month.year, &event, {}});
        taken = event.nextOnSameDay;
    }
}

// What one lunar month holds within the span, day by day: its terms and
// festivals when they are asked for, and the days that have events of the
// list, as bits from the month's first day.
class MonthMarks {
public:
    MonthMarks(const lich::EventList& list, const Span& span, const lich::LunarMonth& month)
        : first_(std::max(month.firstDay, span.firstDay)),
          last_(std::min(month.firstDay + month.length - 1, span.lastDay)), monthStart_(month.firstDay),
          marks_((span.festivals || span.terms) ? lich::dayMarks(span.calendar, first_, last_)
                                                : lich::DayMarks{}),
          termCount_(span.terms ? marks_.termCount : 0),
          festivalCount_(span.festivals ? marks_.festivalCount : 0),
          eventDays_(month.leap ? 0 : list.daysWithEvents(month.month)) {
        // A day-30 event of a 29-day month is kept on the 29th.
        if (month.length == 29 && (eventDays_ >> 29 & 1U) != 0) {
            eventDays_ |= 1U << 28;
        }
        eventDays_ &= (~0U << (first_ - monthStart_)) & (~0U >> (31 - (last_ - monthStart_)));
    }

    // The next day that has something, or nothing once the month is done.
    std::optional<int> nextDay() const {
        int day = last_ + 1;
        if (nextTerm_ < termCount_) {
            day = marks_.terms[nextTerm_].day;
        }
        if (nextFestival_ < festivalCount_) {
            day = std::min(day, marks_.festivals[nextFestival_].day);
        }
        if (eventDays_ != 0) {
            day = std::min(day, monthStart_ + std::countr_zero(eventDays_));
        }
        return day <= last_ ? std::optional<int>(day) : std::nullopt;
    }

    // The term of `day` still to write, if any, and so on; each is taken.
    const lich::SolarTerm* takeTerm(int day) {
        return nextTerm_ < termCount_ && marks_.terms[nextTerm_].day == day ? &marks_.terms[nextTerm_++]
                                                                            : nullptr;
    }
    const lich::Festival* takeFestival(int day) {
        return nextFestival_ < festivalCount_ && marks_.festivals[nextFestival_].day == day
                   ? marks_.festivals[nextFestival_++].festival
                   : nullptr;
    }
    bool takeEvents(int day) {
        const std::uint32_t dayBit = 1U << (day - monthStart_);
        const bool has = (eventDays_ & dayBit) != 0;
        eventDays_ &= ~dayBit;
        return has;
    }

private:
    int first_;
    int last_;
    int monthStart_;
    lich::DayMarks marks_;
    int termCount_;
    int festivalCount_;
    std::uint32_t eventDays_;
    int nextTerm_ = 0;
    int nextFestival_ = 0;
};

// The text of lunarMonthText. As the code writes it, it is put together
// piece by piece, for printf would be a tenth of the run; a translation
// goes through its format.
MonthText monthTextOf(const lich::LunarMonth& month, bool asWritten) {
    if (!asWritten) {
        MonthText written{lich::lunarMonthText(month.year, month.month, month.leap), false};
        written.plain = !lich::ContentLines::needsEscaping(written.words.text);
        return written;
    }
    const lich::CycleName name = lich::yearName(month.year);
    MonthText written{{}, true};
    Cursor put{written.words.text};
    put.text("thang ");
    put.text(lich::lunarMonthNames[month.month - 1]);
    put.text(month.leap ? " nhuan nam " : " nam ");
    put.text(lich::stemNames[name.stem]);
    put.text(" ");
    put.text(lich::branchNames[name.branch]);
    put.text(" (");
    put.fourDigits(month.year);
    put.text(")");
    return written;
}

// Every occurrence in the span, in date order; on one day the terms, then
// the festivals, then the list's events in their order.
void writeSpan(const lich::EventList& list, const Span& span, Writer& writer) {
    lich::LunarMonth month = span.calendar.monthOf(span.firstDay);
    const bool asWritten = _(lich::lunarMonthFormat) == lich::lunarMonthFormat;
    for (;;) {
        const MonthText monthText = monthTextOf(month, asWritten);
        MonthMarks marks(list, span, month);
        for (std::optional<int> day = marks.nextDay(); day; day = marks.nextDay()) {
            while (const lich::SolarTerm* term = marks.takeTerm(*day)) {
                const char* name = lich::solarTermNames[term->term];
                writer.write({*day, _(name), &month, &monthText, false, "term-",
                              lich::civilFromDays(*day).year, nullptr, name});
            }
            while (const lich::Festival* festival = marks.takeFestival(*day)) {
                // A lunar festival repeats by the lunar year, a solar one by
                // the solar year.
                writer.write({*day, _(festival->name), &month, &monthText, false, "festival-",
                              festival->lunar ? month.year : lich::civilFromDays(*day).year, nullptr,
                              festival->name});
            }
            if (marks.takeEvents(*day)) {
                writeListedEvents(list, month, monthText, *day, writer);
            }
        }
        // The month after the span's end may lie past the table.
        const int next = month.firstDay + month.length;
        if (next > span.lastDay) {
            return;
        }
        month = span.calendar.monthOf(next);
    }
}

// The DTSTAMP of every VEVENT: SOURCE_DATE_EPOCH when it is set, so that
// the same input gives the same file, else the time of the run.
std::optional<std::int64_t> stampSeconds() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr) {
        return lich::parseSourceDateEpoch(epoch);
    }
    const std::time_t now = std::time(nullptr);
    return std::clamp(static_cast<std::int64_t>(now), std::int64_t{0}, lich::latestIcalendarSecond);
}

// A word too many, found once the words are read as years.
int tooManyWords(const char* word) {
    char message[160];
    (void)std::snprintf(message, sizeof message, _("Loi: thua doi so: %s"), word);
    return lich::reportUsageError(command, message);
}

// FROM [TO] [FILE]: a second word that is a number is TO. Returns the
// exit status of a refusal.
struct Request {
    int from;
    int to;
    const char* listPath; // nullptr for standard input
    lich::Reckoning reckoning;
};
std::optional<int> readRequest(const lich::CommandLine& line, Request& request) {
    const std::optional<int> from = yearOf(line.words[0]);
    const std::optional<int> secondYear = line.wordCount > 1 ? yearOf(line.words[1]) : std::nullopt;
    request.listPath = line.wordCount == 3 ? line.words[2] : nullptr;
    if (line.wordCount > 1 && !secondYear) {
        if (line.wordCount == 3) {
            return tooManyWords(line.words[2]);
        }
        request.listPath = line.words[1];
    }
    if (!from) {
        return lich::reportError(_(lich::yearNotIntegerMessage));
    }
    request.from = *from;
    request.to = secondYear.value_or(*from);
    const auto inRange = [](int year) { return year >= lich::firstSolarYear && year <= lich::lastSolarYear; };
    if (!inRange(request.from) || !inRange(request.to)) {
        return lich::reportError(_(lich::lunarYearRangeMessage));
    }
    if (request.from > request.to) {
        return lich::reportError(_("Loi: nam dau lon hon nam cuoi"));
    }
    request.reckoning = lich::reckoningOf(line);
    if (request.reckoning != lich::Reckoning::today && request.from < lich::firstHistoricalYear) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    return std::nullopt;
}

// The list, checked whole before anything is written. Without a file the
// list comes from standard input, unless that is a terminal: then nobody
// is about to type one. Returns the exit status of a refusal.
std::optional<int> readEvents(const char* listPath, lich::EventList& list) {
    lich::EventListReader reader(list);
    const bool fromStandardInput = listPath == nullptr || std::string_view(listPath) == "-";
    if (!fromStandardInput || !isTerminal(0)) {
        const int descriptor = fromStandardInput ? 0 : openList(listPath);
        const bool read = descriptor >= 0 && readList(descriptor, reader);
        if (descriptor > 0) {
            closeList(descriptor);
        }
        if (!read) {
            return lich::reportError(_(readErrorMessage));
        }
    }
    if (reader.failed()) {
        char message[96];
        lich::formatEventListError(list, message, sizeof message);
        return lich::reportError(message);
    }
    return std::nullopt;
}

// Writes the span to standard output or to the file of -o.
int writeOutput(const lich::EventList& list, const Span& span, const char* outputPath, bool icalendar,
                std::int64_t stamp) {
    lich::ReplacementFile file;
    if (outputPath != nullptr && !file.open(outputPath, icalendar)) {
        return lich::reportError(_(writeErrorMessage));
    }
    if (outputPath == nullptr && icalendar) {
        // iCalendar's CRLF is written as it is, not as CR CR LF.
        lich::setBinaryMode(1);
    }
    lich::OutputBuffer out(outputPath != nullptr ? file.descriptor() : 1);
    Writer writer(out, icalendar, stamp, list);
    writer.begin();
    writeSpan(list, span, writer);
    writer.end();
    if (!out.flush()) {
        file.abandon();
        return lich::reportError(_(writeErrorMessage));
    }
    // A failed commit removes the temporary file itself.
    if (outputPath != nullptr && !file.commit()) {
        return lich::reportError(_(writeErrorMessage));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine line;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, line)) {
        return *status;
    }
    Request request{};
    if (const std::optional<int> status = readRequest(line, request)) {
        return *status;
    }
    const bool icalendar = line.has(icsOption);
    const std::optional<std::int64_t> stamp = icalendar ? stampSeconds() : std::optional<std::int64_t>(0);
    if (!stamp) {
        return lich::reportError(_("Loi: SOURCE_DATE_EPOCH phai la so giay tu 1/1/1970, den nam 9999"));
    }
    lich::EventList list;
    if (const std::optional<int> status = readEvents(request.listPath, list)) {
        return *status;
    }
    // The calendar then in use begins on Tet 1813, within the year 1813.
    const lich::LunarCalendar calendar{request.reckoning};
    const Span span{calendar, std::max(lich::daysFromCivil(request.from, 1, 1), calendar.firstDay()),
                    lich::daysFromCivil(request.to, 12, 31), line.has(festivalsOption),
                    line.has(termsOption)};
    if (list.count == 0 && !span.festivals && !span.terms) {
        return lich::reportError(_("Loi: khong co su kien nao"));
    }
    return writeOutput(list, span, line.valueOf(outputOption), icalendar, *stamp);
}
