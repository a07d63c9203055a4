#include "occurrence_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calendar.hpp"
#include "date_text.hpp"
#include "icalendar.hpp"
#include "lunar_names.hpp"
#include "messages.hpp"
#include "text_buffer.hpp"

namespace lich {

namespace {

// TRANSLATORS: after the lunar date of an event of day 30 kept on the 29th.
constexpr const char* shortMonthNote = N_(" - thang thieu, lam vao ngay 29");
// TRANSLATORS: after the lunar date of an event whose date the list gives in a leap month, "15/2N".
constexpr const char* leapNoteFormat = N_(" (ngay cua thang %d nhuan)");

// For the UID, what tells an occurrence from the others of its year: a
// festival's key or a term's name as the tables write it, in ASCII, so that
// the UID is the same in every locale.
const char* tableNameOf(const Occurrence& occurrence) {
    return occurrence.kind == OccurrenceKind::term ? solarTermNames[occurrence.term]
                                                   : keyOf(*occurrence.festival);
}

bool isPlain(std::string_view text) {
    return !ContentLines::needsEscaping(text);
}

// A TEXT value's part, escaped unless it is known to need nothing.
void appendText(ContentLines& lines, std::string_view text, bool plain) {
    if (plain) {
        lines.plain(text);
    } else {
        lines.text(text);
    }
}

// Whether the UID tells a leap month's date: mung 1 and ram of a leap
// month, or an event (or its eve) whose date the list gives in one.
bool isLeapDated(const Occurrence& occurrence) {
    switch (occurrence.kind) {
    case OccurrenceKind::monthly:
        return occurrence.month->leap;
    case OccurrenceKind::eve:
    case OccurrenceKind::event:
        return occurrence.event->leap;
    case OccurrenceKind::term:
    case OccurrenceKind::festival:
        break;
    }
    return false;
}

// The UID's value but for its domain. Each kind of its own, a leap month's
// date apart from the ordinary month's: "event-2026-0312-" and the name's
// hash, "eve-leap-2026-0215-" and the hash, "monthly-2026-0115",
// "festival-2026-tet-nguyen-dan".
void writeUid(TextCursor& put, const Occurrence& occurrence, int lunarDay) {
    // In the order of OccurrenceKind.
    constexpr const char* kinds[] = {"term-", "festival-", "monthly-", "eve-", "event-"};
    put.text(kinds[static_cast<int>(occurrence.kind)]);
    if (isLeapDated(occurrence)) {
        put.text("leap-");
    }
    put.digits(static_cast<std::uint32_t>(occurrence.year), 4);
    put.text("-");
    switch (occurrence.kind) {
    case OccurrenceKind::monthly:
        put.digits(static_cast<std::uint32_t>(occurrence.month->month * 100 + lunarDay), 4);
        return;
    case OccurrenceKind::eve:
    case OccurrenceKind::event:
        put.digits(static_cast<std::uint32_t>(occurrence.event->month * 100 + occurrence.event->day), 4);
        put.text("-");
        put.hex(occurrence.event->nameHash);
        return;
    case OccurrenceKind::term:
    case OccurrenceKind::festival:
        break;
    }
    // The festivals' and terms' names are ASCII words: "tet-nguyen-dan".
    const std::string_view tableName = tableNameOf(occurrence);
    for (std::size_t at = 0; at < tableName.size() && at < 40; ++at) {
        const char c = tableName[at];
        put.character(c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
}

} // namespace

OccurrenceWriter::OccurrenceWriter(OutputBuffer& out, OccurrenceFormat format,
                                   const IcalendarHeading& heading, const EventList& list)
    : out_(out), format_(format), heading_(heading), list_(list),
      monthWordsAsWritten_(_(lunarMonthFormat) == lunarMonthFormat), note_(_(shortMonthNote)),
      // TRANSLATORS: before the name of a death anniversary on its eve, "Tien thuong: Gio ong noi".
      evePrefix_(_("Tien thuong: ")),
      // TRANSLATORS: after a death anniversary in the year after the death.
      firstAnniversary_(_(" (gio dau)")),
      // TRANSLATORS: after a death anniversary in the year that ends the mourning.
      lastAnniversary_(_(" (gio het)")),
      // TRANSLATORS: after a lunar birthday, the age in lunar years.
      ageFormat_(_(" (%d tuoi)")), evePrefixPlain_(isPlain(evePrefix_)),
      firstAnniversaryPlain_(isPlain(firstAnniversary_)), lastAnniversaryPlain_(isPlain(lastAnniversary_)),
      ageFormatPlain_(isPlain(ageFormat_)) {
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
    // TRANSLATORS: the first day of a lunar month, "Mung 1 thang Gieng", "Mung 1 thang Tu nhuan".
    const char* firstDayFormat = _("Mung 1 thang %s%s");
    // TRANSLATORS: the 15th of a lunar month, "Ram thang Gieng", "Ram thang Tu nhuan".
    const char* fullMoonFormat = _("Ram thang %s%s");
    for (int month = 0; month < monthsPerYear; ++month) {
        for (int leap = 0; leap < 2; ++leap) {
            for (int fullMoon = 0; fullMoon < 2; ++fullMoon) {
                MonthlyName& name = monthlyNames_[fullMoon][leap * monthsPerYear + month];
                (void)std::snprintf(name.text, sizeof name.text,
                                    fullMoon != 0 ? fullMoonFormat : firstDayFormat,
                                    _(lunarMonthNames[month]), leap != 0 ? _(" nhuan") : "");
                name.plain = isPlain(name.text);
            }
        }
        (void)std::snprintf(leapNotes_[month], sizeof leapNotes_[month], _(leapNoteFormat), month + 1);
    }
    // 09:00 DAYS days before an event's start, its midnight; on its day
    // itself, 9 hours after.
    for (int days = 0; days <= maxReminderDays; ++days) {
        (void)std::snprintf(triggers_[days], sizeof triggers_[days],
                            days == 0 ? "TRIGGER:PT%dH\r\n" : "TRIGGER:-PT%dH\r\n",
                            days == 0 ? 9 : days * 24 - 9);
    }
}

void OccurrenceWriter::begin() {
    if (format_ != OccurrenceFormat::icalendar) {
        return;
    }
    // Room for the name twice, every byte escaped, and folded.
    char buffer[2048];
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
    // The calendar's name, as most calendars read it and as RFC 7986 has it.
    for (const char* property : {"X-WR-CALNAME", "NAME"}) {
        lines.begin(property);
        lines.text(heading_.calendarName);
        lines.end();
    }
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
    TextCursor put{monthText_.text};
    put.text("thang ");
    put.text(lunarMonthNames[month.month - 1]);
    put.text(month.leap ? " nhuan nam " : " nam ");
    put.text(stemNames[name.stem]);
    put.text(" ");
    put.text(branchNames[name.branch]);
    put.text(" (");
    put.digits(static_cast<std::uint32_t>(month.year), 4);
    put.text(")");
    *put.at() = '\0';
    monthText_.plain = true;
    return monthText_;
}

void OccurrenceWriter::nameOf(const Occurrence& occurrence, Name& name) const {
    name.after = {};
    name.before = occurrence.kind == OccurrenceKind::eve ? std::string_view(evePrefix_) : std::string_view();
    bool plain = occurrence.kind != OccurrenceKind::eve || evePrefixPlain_;
    switch (occurrence.kind) {
    case OccurrenceKind::term:
        name.name = _(solarTermNames[occurrence.term]);
        plain = false;
        break;
    case OccurrenceKind::festival:
        // The festival's name and its day-off marker.
        name.name = _(occurrence.festival->name);
        name.after = dayOffMarker(occurrence.off);
        plain = false;
        break;
    case OccurrenceKind::monthly: {
        const LunarMonth& month = *occurrence.month;
        const bool fullMoon = occurrence.day - month.firstDay + 1 == 15;
        const MonthlyName& monthly =
            monthlyNames_[fullMoon ? 1 : 0][(month.leap ? monthsPerYear : 0) + month.month - 1];
        name.name = monthly.text;
        plain = monthly.plain;
        break;
    }
    case OccurrenceKind::eve:
    case OccurrenceKind::event:
        name.name = occurrence.event->nameText();
        plain = plain && plainName_[occurrence.event - list_.events];
        break;
    }
    switch (occurrence.mark) {
    case YearMark::none:
        break;
    case YearMark::firstAnniversary:
        name.after = firstAnniversary_;
        plain = plain && firstAnniversaryPlain_;
        break;
    case YearMark::lastAnniversary:
        name.after = lastAnniversary_;
        plain = plain && lastAnniversaryPlain_;
        break;
    case YearMark::age: {
        const int size = std::snprintf(name.afterText, sizeof name.afterText, ageFormat_, occurrence.age);
        name.after = {name.afterText,
                      static_cast<std::size_t>(std::clamp(size, 0, int{sizeof name.afterText} - 1))};
        plain = plain && ageFormatPlain_;
        break;
    }
    }
    name.plain = plain;
}

// " (ngay cua thang 2 nhuan)" after the lunar date of an event whose date
// is in a leap month; nothing for any other.
std::string_view OccurrenceWriter::leapNoteOf(const Occurrence& occurrence) const {
    if (occurrence.kind != OccurrenceKind::event || !occurrence.event->leap) {
        return {};
    }
    return leapNotes_[occurrence.event->month - 1];
}

void OccurrenceWriter::writeText(const Occurrence& occurrence, int lunarDay) {
    const CivilDate date = civilFromDays(occurrence.day);
    Name name;
    nameOf(occurrence, name);
    const std::string_view leapNote = leapNoteOf(occurrence);
    char text[768];
    const int size = std::snprintf(
        text, sizeof text, "%s, %d/%d/%d: %.*s%.*s%.*s\n  %s%s%.*s%s\n",
        weekdayNames_[weekdayOf(date.year, date.month, date.day)], date.day, date.month, date.year,
        static_cast<int>(name.before.size()), name.before.data(), static_cast<int>(name.name.size()),
        name.name.data(), static_cast<int>(name.after.size()), name.after.data(), dayTexts_[lunarDay].text,
        monthText(*occurrence.month).text, static_cast<int>(leapNote.size()), leapNote.data(),
        occurrence.keptOn29th ? note_ : "");
    out_.write(std::string_view(text, static_cast<std::size_t>(std::clamp(size, 0, int{sizeof text} - 1))));
}

void OccurrenceWriter::writeEvent(const Occurrence& occurrence, int lunarDay) {
    // The lines up to SUMMARY are short and plain: written straight, a UID
    // within 75 octets ("UID:festival-2026-" and a slug of 40 at most, then
    // "@lunarevents.lich").
    char head[256];
    TextCursor put{head};
    put.text("BEGIN:VEVENT\r\nUID:");
    writeUid(put, occurrence, lunarDay);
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
    lines.verbatim(std::string_view(head, static_cast<std::size_t>(put.at() - head)));
    Name name;
    nameOf(occurrence, name);
    lines.begin("SUMMARY");
    appendText(lines, name.before, name.plain);
    appendText(lines, name.name, name.plain);
    appendText(lines, name.after, name.plain);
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
    lines.text(leapNoteOf(occurrence));
    if (occurrence.keptOn29th) {
        lines.text(note_);
    }
    lines.end();
    if (heading_.reminderDays == 0) {
        lines.verbatim("TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n");
        out_.commit(lines.written().size());
        return;
    }
    lines.verbatim("TRANSP:TRANSPARENT\r\n");
    out_.commit(lines.written().size());
    writeAlarms(name);
    out_.write("END:VEVENT\r\n");
}

// A display alarm at 09:00 on each day of reminderDays before the event:
// its start, midnight, less DAYS days and plus 9 hours.
void OccurrenceWriter::writeAlarms(const Name& name) {
    for (int days = 0; days <= maxReminderDays; ++days) {
        if ((heading_.reminderDays >> days & 1U) == 0) {
            continue;
        }
        // An alarm holds the name once: it fits the room of an event.
        char* room = out_.reserve(OutputBuffer::reservableBytes);
        if (room == nullptr) {
            return;
        }
        ContentLines lines(room, OutputBuffer::reservableBytes);
        lines.verbatim("BEGIN:VALARM\r\nACTION:DISPLAY\r\n");
        lines.begin("DESCRIPTION");
        appendText(lines, name.before, name.plain);
        appendText(lines, name.name, name.plain);
        appendText(lines, name.after, name.plain);
        lines.end();
        lines.verbatim(triggers_[days]);
        lines.verbatim("END:VALARM\r\n");
        out_.commit(lines.written().size());
    }
}

} // namespace lich
