// The programs' answers as text, whole, each written into a TextBuffer:
// lunardate's day page, solardate's answers, lunarcal's headings, cells
// and lines under the grid, lunaryear's year. The programs send them to
// standard output, and the web page shows the same texts.
#pragma once

#include "date_text.hpp"
#include "lunar_calendar.hpp"
#include "messages.hpp"
#include "text_buffer.hpp"

namespace lich {

// lunardate's lines for the solar day `days` (from 1 January 1970) in the
// calendar `reckoning`, whose range holds it: the solar and the lunar
// date, the cycle names of the day, month and year, the other calendar's
// date where it differs, the term and festivals, the almanac's lines.
void writeDayPage(TextBuffer& out, Reckoning reckoning, int days);

// What solardate answers for a lunar date.
enum class SolarAnswer {
    answered,
    refused,        // neither the month nor its leap twin has the day
    beforeCalendar, // the year lies before the calendar then in use; nothing written
};

// solardate's answer for the lunar date `date` in the calendar `reckoning`:
// the solar days of the month of that number and of its leap twin, then
// those of the other calendar where they are not the same. Refused, the
// error "Loi: thang Hai nam Giap Thin (2024) chi co 29 ngay" goes into
// `refusal`, and `out` still has the other calendar's answer, which may
// have the day.
SolarAnswer writeSolarAnswers(TextBuffer& out, TextBuffer& refusal, Reckoning reckoning,
                              const DateTyped& date);

// lunarcal's two lines above the grid of the solar month `month` of
// `year`: "Duong lich: thang 2 nam 2024" and "Am lich: " with the lunar
// months of the solar month in order, the one of its 1st first.
void writeMonthHeading(TextBuffer& out, const LunarCalendar& calendar, int year, int month);

// The text of the lunar day under the solar day `days` in lunarcal's grid:
// its number, or "day/month" (with N after a leap month's number) on the
// first day of a lunar month and on the first day of the solar month.
struct LunarCellText {
    char text[8]; // "30/12N"
};
LunarCellText lunarCellText(const LunarDate& date, bool firstOfSolarMonth);

// lunarcal's lines under the grid of the solar days [firstDay, lastDay] in
// the calendar `reckoning`: the terms and festivals, and the days on which
// the other calendar differs, when there are any.
void writeLinesUnderMonth(TextBuffer& out, Reckoning reckoning, int firstDay, int lastDay);

// lunaryear's page of the lunar year `year` in the calendar `reckoning`,
// whose range holds it: the year's days, its months, its terms and its
// festivals, and the days on which the other calendar differs.
void writeLunarYear(TextBuffer& out, Reckoning reckoning, int year);

} // namespace lich
