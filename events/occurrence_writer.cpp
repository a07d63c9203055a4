#include "occurrence_writer.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "calendar.hpp"
#include "date_text.hpp"
#include "icalendar.hpp"
#include "lunar_names.hpp"
#include "messages.hpp"

namespace lich {

namespace {

// TRANSLATORS: after the lunar date of an event of day 30 kept on the 29th.
constexpr const char* shortMonthNote = N_(" (thang thieu, khong co ngay 30)");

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

// For the UID, what tells an occurrence from the others of its year: a
// festival's key or a term's name as the tables write it, in ASCII, so that
// the UID is the same in every locale.
const char* tableNameOf(const Occurrence& occurrence) {
    return occurrence.kind == OccurrenceKind::term ? solarTermNames[occurrence.term]
                                                   : keyOf(*occurrence.festival);
}

} // namespace

OccurrenceWriter::OccurrenceWriter(OutputBuffer& out, OccurrenceFormat format,
                                   const IcalendarHeading& heading, const EventList& list)
    : out_(out), format_(format), heading_(heading), list_(list),
      monthWordsAsWritten_(_(lunarMonthFormat) == lunarMonthFormat), note_(_(shortMonthNote)) {
    std::memcpy(stampLine_ + 8, icalendarStamp(heading.stamp).text, 16);
    // The words of every occurrence, translated once rather than for each
    // of them.
    for (int weekday = 0; weekday < daysPerWeek; ++weekday) {
        weekdayNames_[weekday] = _(weekdayNames[weekday]);
    }
    // TRANSLATORS: before the lunar date of each event, "Am lich: mung 1 thang Gieng nam Binh Ngo
    // (2026)".
    const char* label = _("Am lich: ");
    for (int day = 1; day <= 30; ++day) {
        DayText& text = dayTexts_[day];
        const int size =
            std::snprintf(text.text, sizeof text.text, "%s%s %d ", label, _(lunarDayWord(day)), day);
        text.size = static_cast<std::size_t>(std::clamp(size, 0, int{sizeof text.text} - 1));
        text.plain = !ContentLines::needsEscaping(text.view());
    }
    // Most names have nothing to escape: found once, not every year.
    for (int at = 0; at < list.count; ++at) {
        plainName_[at] = !ContentLines::needsEscaping(list.events[at].nameText());
    }
}

void OccurrenceWriter::begin() {
    if (format_ != OccurrenceFormat::icalendar) {
        return;
    }
    char buffer[256];
    ContentLines lines(buffer, sizeof buffer);
    lines.line("BEGIN:VCALENDAR");
    lines.line("VERSION:2.0");
    lines.begin("PRODID");
    lines.raw("-//lich//lunarevents ");
    lines.raw(heading_.producerVersion);
    lines.raw("//VI");
    lines.end();
    lines.line("CALSCALE:GREGORIAN");
    lines.line("METHOD:PUBLISH");
    out_.write(lines.written());
}

void OccurrenceWriter::end() {
    if (format_ == OccurrenceFormat::icalendar) {
        out_.write("END:VCALENDAR\r\n");
    }
}

void OccurrenceWriter::write(const Occurrence& occurrence) {
    const int lunarDay = occurrence.day - occurrence.month->firstDay + 1;
    if (format_ == OccurrenceFormat::text) {
        writeText(occurrence, lunarDay);
    } else {
        writeEvent(occurrence, lunarDay);
    }
}

// The text of lunarMonthText. As the code writes it, it is put together
// piece by piece; a translation goes through its format.
const OccurrenceWriter::MonthText& OccurrenceWriter::monthText(const LunarMonth& month) {
    if (monthTextMade_ && monthTextOf_ == month.firstDay) {
        return monthText_;
    }
    monthTextMade_ = true;
    monthTextOf_ = month.firstDay;
    if (!monthWordsAsWritten_) {
        const LunarMonthText words = lunarMonthText(month.year, month.month, month.leap);
        std::memcpy(monthText_.text, words.text, sizeof words.text);
        monthText_.plain = !ContentLines::needsEscaping(monthText_.text);
        return monthText_;
    }
    const CycleName name = yearName(month.year);
    Cursor put{monthText_.text};
    put.text("thang ");
    put.text(lunarMonthNames[month.month - 1]);
    put.text(month.leap ? " nhuan nam " : " nam ");
    put.text(stemNames[name.stem]);
    put.text(" ");
    put.text(branchNames[name.branch]);
    put.text(" (");
    put.fourDigits(month.year);
    put.text(")");
    *put.at = '\0';
    monthText_.plain = true;
    return monthText_;
}

std::string_view OccurrenceWriter::nameOf(const Occurrence& occurrence) {
    switch (occurrence.kind) {
    case OccurrenceKind::event:
        return occurrence.event->nameText();
    case OccurrenceKind::term:
        return _(solarTermNames[occurrence.term]);
    case OccurrenceKind::festival:
        break;
    }
    // The festival's name and its day-off marker.
    const int size = std::snprintf(festivalName_, sizeof festivalName_, "%s%s", _(occurrence.festival->name),
                                   dayOffMarker(occurrence.off));
    return {festivalName_, static_cast<std::size_t>(std::clamp(size, 0, int{sizeof festivalName_} - 1))};
}

void OccurrenceWriter::writeText(const Occurrence& occurrence, int lunarDay) {
    const CivilDate date = civilFromDays(occurrence.day);
    const std::string_view name = nameOf(occurrence);
    char text[512];
    const int size =
        std::snprintf(text, sizeof text, "%s, %d/%d/%d: %.*s\n  %s%s%s\n",
                      weekdayNames_[weekdayOf(date.year, date.month, date.day)], date.day, date.month,
                      date.year, static_cast<int>(name.size()), name.data(), dayTexts_[lunarDay].text,
                      monthText(*occurrence.month).text, occurrence.keptOn29th ? note_ : "");
    out_.write(std::string_view(text, static_cast<std::size_t>(std::clamp(size, 0, int{sizeof text} - 1))));
}

void OccurrenceWriter::writeEvent(const Occurrence& occurrence, int lunarDay) {
    // The lines up to SUMMARY are short and plain: written straight, a UID
    // within 75 octets ("UID:festival-2026-" and a slug of 40 at most, then
    // "@lunarevents.lich").
    char head[256];
    Cursor put{head};
    put.text("BEGIN:VEVENT\r\nUID:");
    switch (occurrence.kind) {
    case OccurrenceKind::term:
        put.text("term-");
        break;
    case OccurrenceKind::festival:
        put.text("festival-");
        break;
    case OccurrenceKind::event:
        put.text("event-");
        break;
    }
    put.fourDigits(occurrence.year);
    put.text("-");
    if (occurrence.kind == OccurrenceKind::event) {
        put.fourDigits(occurrence.event->month * 100 + occurrence.event->day);
        put.text("-");
        put.hex(occurrence.event->nameHash);
    } else {
        // The festivals' and terms' names are ASCII words: "tet-nguyen-dan".
        const std::string_view tableName = tableNameOf(occurrence);
        for (std::size_t at = 0; at < tableName.size() && at < 40; ++at) {
            const char c = tableName[at];
            *put.at++ = c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    put.text("@lunarevents.lich\r\n");
    put.text(std::string_view(stampLine_, sizeof stampLine_ - 1));
    // An all-day event: its day, and the day after as the end, which
    // iCalendar leaves out.
    const CivilDate date = civilFromDays(occurrence.day);
    put.text("DTSTART;VALUE=DATE:");
    put.text(std::string_view(icalendarDate(date).text, 8));
    put.text("\r\nDTEND;VALUE=DATE:");
    put.text(std::string_view(icalendarDate(nextCivilDay(date)).text, 8));
    put.text("\r\n");

    const MonthText& month = monthText(*occurrence.month);
    char* room = out_.reserve(OutputBuffer::reservableBytes);
    if (room == nullptr) {
        return;
    }
    ContentLines lines(room, OutputBuffer::reservableBytes);
    lines.verbatim(std::string_view(head, static_cast<std::size_t>(put.at - head)));
    lines.begin("SUMMARY");
    if (occurrence.kind == OccurrenceKind::event && plainName_[occurrence.event - list_.events]) {
        lines.plain(occurrence.event->nameText());
    } else {
        lines.text(nameOf(occurrence));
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
    if (month.plain) {
        lines.plain(month.text);
    } else {
        lines.text(month.text);
    }
    if (occurrence.keptOn29th) {
        lines.text(note_);
    }
    lines.end();
    lines.verbatim("TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n");
    out_.commit(lines.written().size());
}

} // namespace lich
