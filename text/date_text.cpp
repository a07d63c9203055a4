/*
 * Turns day numbers and lunar dates into translated lines appended to a TextBuffer. civilFromDays
 * makes a solar date of a day number, and dayMarks gathers the terms and festivals of a span of
 * days. Table entries are kept untranslated, so each goes through _ where it is printed. Short
 * texts come back by value in fixed arrays; a temporary's text lives until its full expression
 * ends, long enough for format to read it.
 */
#include "date_text.hpp"

#include <cstdio>

#include "day_marks.hpp"
#include "messages.hpp"
#include "text_buffer.hpp"

namespace lich {

void writeLunarDateLine(TextBuffer& out, const LunarDate& date) {
    out.format(_("Am lich: %s %d %s\n"), _(lunarDayWord(date.day)), date.day,
               lunarMonthText(date.year, date.month, date.leap).text);
}

void writeSolarDateLine(TextBuffer& out, int days) {
    const CivilDate date = civilFromDays(days);
    out.format(_("Duong lich: %s, %d/%d/%d\n"), _(weekdayNames[weekdayOf(date.year, date.month, date.day)]),
               date.day, date.month, date.year);
}

SolarDateText solarDateText(int days) {
    const CivilDate date = civilFromDays(days);
    // Starts as all zeros, so the bytes after the written text stay zero.
    SolarDateText written{};
    (void)TextCursor(written.text)
        .number(date.day)
        .character('/')
        .number(date.month)
        .character('/')
        .number(date.year);
    return written;
}

const char* dayOffMarker(DayOff off) {
    switch (off) {
    case DayOff::whole:
        return _(" (nghi)");
    case DayOff::afternoon:
        return _(" (nghi buoi chieu)");
    case DayOff::none:
        break;
    }
    return "";
}

void writeDayMarkLines(TextBuffer& out, const LunarCalendar& calendar, int days) {
    // Both ends are the same day, so the festivals are those of this day alone.
    const DayMarks marks = dayMarks(calendar, days, days);
    out.format(_("Tiet khi: %s (tu %s)\n"), _(solarTermNames[marks.termInForce.term]),
               solarDateText(marks.termInForce.day).text);
    // The label goes before the first festival and a comma before each later one, so a day without
    // festivals gets neither label nor newline.
    for (int at = 0; at < marks.festivalCount; ++at) {
        out.format("%s%s%s", at == 0 ? _("Ngay le: ") : ", ", _(marks.festivals[at].festival->name),
                   dayOffMarker(marks.festivals[at].off));
    }
    if (marks.festivalCount > 0) {
        out.put('\n');
    }
}

void writeMonthMarkLines(TextBuffer& out, const LunarCalendar& calendar, int firstDay, int lastDay) {
    const DayMarks marks = dayMarks(calendar, firstDay, lastDay);
    for (int at = 0; at < marks.termCount; ++at) {
        out.format("%s%d %s", at == 0 ? _("Tiet khi: ") : ", ", civilFromDays(marks.terms[at].day).day,
                   _(solarTermNames[marks.terms[at].term]));
    }
    // Unconditional, unlike the festivals' newline below: a whole solar month has terms, but a
    // span without any would leave an empty line here.
    out.put('\n');
    for (int at = 0; at < marks.festivalCount; ++at) {
        out.format("%s%d %s%s", at == 0 ? _("Ngay le: ") : ", ", civilFromDays(marks.festivals[at].day).day,
                   _(marks.festivals[at].festival->name), dayOffMarker(marks.festivals[at].off));
    }
    if (marks.festivalCount > 0) {
        out.put('\n');
    }
}

const char* comparedCalendarName(Reckoning compared) {
    switch (compared) {
    case Reckoning::north:
        return _("Lich dung luc do");
    case Reckoning::south:
        return _("Lich mien Nam luc do");
    case Reckoning::today:
        break;
    }
    return _("Theo cach tinh hien nay");
}

void writeComparedDateLine(TextBuffer& out, Reckoning compared, const LunarDate& date) {
    out.format("%s: %s %d %s\n", comparedCalendarName(compared), _(lunarDayWord(date.day)), date.day,
               lunarMonthText(date.year, date.month, date.leap).text);
}

void writeDifferingDaysLine(TextBuffer& out, Reckoning shown, Reckoning compared, int first, int last,
                            bool fullDates) {
    // Written before any run is known, so a span without differences still gets the label and a
    // newline.
    out.format(_("%s khac vao ngay: "), comparedCalendarName(compared));
    const auto dayText = [fullDates](int days) {
        if (fullDates) {
            return solarDateText(days);
        }
        // The day alone is clear only while first and last lie in one solar month; a longer span
        // needs fullDates.
        SolarDateText written{};
        (void)TextCursor(written.text).number(civilFromDays(days).day);
        return written;
    };
    // TRANSLATORS: between the first and the last day of a run of days,
    // "5/10/1964-3/11/1964" or "5-9".
    const char* through = P_("run of days", "-");
    const char* separator = "";
    // The separator is captured by reference to carry over between runs: 3 to 3 writes "3", then 5
    // to 9 writes ", 5-9".
    forEachDifferingRun(LunarCalendar{shown}, LunarCalendar{compared}, first, last,
                        [&out, &separator, &dayText, through](int from, int to) {
                            out.format("%s%s", separator, dayText(from).text);
                            if (to > from) {
                                out.format("%s%s", through, dayText(to).text);
                            }
                            separator = ", ";
                        });
    out.put('\n');
}

} // namespace lich
