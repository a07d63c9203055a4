// How the lunar programs write dates, with the names of names.hpp and the
// words of lunar_names.hpp: the lines they share, each written into a
// TextBuffer.
#pragma once

#include "days_off.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "lunar_names.hpp"
#include "messages.hpp"
#include "names.hpp"
#include "solar_terms.hpp"
#include "text_buffer.hpp"

namespace lich {

// A date as typed, day, month and year: solar in lunardate, lunar in
// solardate.
struct DateTyped {
    int day;
    int month;
    int year;
};

inline constexpr const char* lunarYearRangeMessage = N_("Loi: am lich chi tinh cho nam 1800 den 2199");

// Writes "Am lich: mung 1 thang Gieng nam Giap Thin (2024)" and a newline:
// days 1 to 10 read "mung N", the others "ngay N".
void writeLunarDateLine(TextBuffer& out, const LunarDate& date);

// Writes "Duong lich: Thu Bay, 10/2/2024" and a newline for the solar day
// `days` from 1 January 1970.
void writeSolarDateLine(TextBuffer& out, int days);

// "10/2/2024": the solar day `days` from 1 January 1970, without leading
// zeros.
struct SolarDateText {
    char text[40]; // room for any three ints, which the compiler cannot rule out
};
SolarDateText solarDateText(int days);

// What follows a festival's name on a day off, translated: " (nghi)" for a
// whole day, " (nghi buoi chieu)" for the afternoon, "" for none.
const char* dayOffMarker(DayOff off);

// Writes the lines under a day of lunardate: the term whose period holds
// the day, with the day it began ("Tiet khi: Lap Xuan (tu 4/2/2024)"), and
// on a festival day "Ngay le: " and its festivals, each with its day-off
// marker, separated by ", ", the lunar ones those of `calendar`.
void writeDayMarkLines(TextBuffer& out, const LunarCalendar& calendar, int days);

// Writes the lines under a solar month, from firstDay to lastDay, of
// lunarcal: "Tiet khi: " and the terms that begin in it, and, when it has
// festivals, "Ngay le: " and each of them with its day-off marker, every one
// after its day of the month ("10 Tet Nguyen Dan (nghi)"), separated by ", ",
// the lunar ones those of `calendar`.
void writeMonthMarkLines(TextBuffer& out, const LunarCalendar& calendar, int firstDay, int lastDay);

// The calendar then in use beside the one a program answers in.

inline constexpr const char* historicalRangeMessage =
    N_("Loi: lich dung luc do chi tinh tu Tet nam Quy Dau (1/2/1813)");

// What the lines call the calendar compared with, translated: "Lich dung
// luc do" (the North's, the whole country's before 1954), "Lich mien Nam luc
// do" or, for today's rule, "Theo cach tinh hien nay".
const char* comparedCalendarName(Reckoning compared);

// Writes "Lich dung luc do: ngay 30 thang Chap nam Giap Thin (1964)" and a
// newline: the lunar date `date` of the calendar `compared`.
void writeComparedDateLine(TextBuffer& out, Reckoning compared, const LunarDate& date);

// Writes "Lich dung luc do khac vao ngay: " and the days of [first, last]
// on which the calendars `shown` and `compared` differ, each run of them
// as "5-9" and the runs separated by ", "; the days as days of the solar
// month ("3, 5-9") or, with `fullDates`, whole ("5/10/1964-3/11/1964"); and
// a newline.
void writeDifferingDaysLine(TextBuffer& out, Reckoning shown, Reckoning compared, int first, int last,
                            bool fullDates);

} // namespace lich
