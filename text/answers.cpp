#include "answers.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "almanac_text.hpp"
#include "calendar.hpp"
#include "day_marks.hpp"
#include "lunar.hpp"
#include "text_buffer.hpp"

namespace lich {

void writeDayPage(TextBuffer& out, Reckoning reckoning, int days) {
    const LunarCalendar calendar{reckoning};
    const LunarDate lunar = calendar.dateOf(days);
    const CycleName day = dayName(days);
    const CycleName month = monthName(lunar.year, lunar.month);
    const CycleName year = yearName(lunar.year);
    writeSolarDateLine(out, days);
    writeLunarDateLine(out, lunar);
    out.format(_("Ngay %s %s, thang %s %s, nam %s %s\n"), _(stemNames[day.stem]), _(branchNames[day.branch]),
               _(stemNames[month.stem]), _(branchNames[month.branch]), _(stemNames[year.stem]),
               _(branchNames[year.branch]));
    if (const std::optional<Reckoning> compared = comparedCalendar(reckoning, days, days)) {
        writeComparedDateLine(out, *compared, LunarCalendar{*compared}.dateOf(days));
    }
    writeDayMarkLines(out, calendar, days);
    writeAlmanacLines(out, days, lunar);
}

namespace {

// The solar days of a lunar date in one calendar: that of the month of its
// number and that of its leap twin, for those of the two that have the day.
struct SolarDays {
    int days[2];
    bool leap[2];
    int count;
};

bool sameDays(const SolarDays& first, const SolarDays& second) {
    if (first.count != second.count) {
        return false;
    }
    for (int at = 0; at < first.count; ++at) {
        if (first.days[at] != second.days[at] || first.leap[at] != second.leap[at]) {
            return false;
        }
    }
    return true;
}

SolarDays solarDaysIn(const LunarCalendar& calendar, const DateTyped& date) {
    SolarDays found{};
    for (const bool leap : {false, true}) {
        if (const std::optional<int> days = calendar.daysOf({date.year, date.month, leap, date.day})) {
            found.days[found.count] = *days;
            found.leap[found.count] = leap;
            ++found.count;
        }
    }
    return found;
}

void writeSolarDays(TextBuffer& out, const DateTyped& date, const SolarDays& found) {
    for (int at = 0; at < found.count; ++at) {
        writeLunarDateLine(out, {date.year, date.month, found.leap[at], date.day});
        writeSolarDateLine(out, found.days[at]);
    }
}

} // namespace

SolarAnswer writeSolarAnswers(TextBuffer& out, TextBuffer& refusal, Reckoning reckoning,
                              const DateTyped& date) {
    const LunarCalendar calendar{reckoning};
    // A year before the calendar then in use is refused before the length
    // of a month of a calendar that does not apply is looked at.
    if (date.year < calendar.firstYear()) {
        return SolarAnswer::beforeCalendar;
    }
    const int monthLength = calendar.findMonth(date.year, date.month, false)->length;

    // Day 30 may exist in one of the twins only; a day neither has is an
    // error, named after the month of that number.
    const SolarDays solar = solarDaysIn(calendar, date);
    // The other calendar's answers, where they are not the same. Even
    // after a refusal, the other calendar may have the day.
    std::optional<Reckoning> differing;
    SolarDays otherDays{};
    for (const Reckoning compared : comparedCalendars(reckoning)) {
        otherDays = solarDaysIn(LunarCalendar{compared}, date);
        if (!sameDays(solar, otherDays)) {
            differing = compared;
            break;
        }
    }

    const bool refused = solar.count == 0;
    if (refused) {
        // Refused by today's rule while the calendar then in use answers
        // below: in Vietnamese the refusal says whose month is short, so
        // that the two do not read as a contradiction.
        const bool answeredBelow = differing && otherDays.count > 0 && reckoning == Reckoning::today;
        refusal.format(answeredBelow ? P_("refused by today's rule, answered by the calendar then in use",
                                          "Loi: %s chi co %d ngay")
                                     : _("Loi: %s chi co %d ngay"),
                       lunarMonthText(date.year, date.month, false).text, monthLength);
    }
    writeSolarDays(out, date, solar);

    if (differing) {
        if (otherDays.count == 0) {
            out.format(_("%s: %s chi co %d ngay\n"), comparedCalendarName(*differing),
                       lunarMonthText(date.year, date.month, false).text,
                       LunarCalendar{*differing}.findMonth(date.year, date.month, false)->length);
        } else {
            out.format("%s:\n", comparedCalendarName(*differing));
            writeSolarDays(out, date, otherDays);
        }
    }
    return refused ? SolarAnswer::refused : SolarAnswer::answered;
}

void writeMonthHeading(TextBuffer& out, const LunarCalendar& calendar, int year, int month) {
    out.format(_("Duong lich: thang %d nam %d\n"), month, year);
    // The lunar months in order: the one of the 1st, then each that begins
    // within the solar month (three at most, in a 31-day month).
    const int firstDay = daysFromCivil(year, month, 1);
    const int endDay = firstDay + daysInMonth(month, year);
    const LunarMonth first = calendar.monthOf(firstDay);
    out.format(_("Am lich: %s"), lunarMonthText(first.year, first.month, first.leap).text);
    for (int next = first.firstDay + first.length; next < endDay;) {
        const LunarMonth following = calendar.monthOf(next);
        out.format(", %s", lunarMonthText(following.year, following.month, following.leap).text);
        next += following.length;
    }
    out.put('\n');
}

LunarCellText lunarCellText(const LunarDate& date, bool firstOfSolarMonth) {
    LunarCellText cell{};
    TextCursor text(cell.text);
    text.number(date.day);
    if (date.day == 1 || firstOfSolarMonth) {
        text.character('/').number(date.month).text(date.leap ? "N" : "");
    }
    return cell;
}

void writeLinesUnderMonth(TextBuffer& out, Reckoning reckoning, int firstDay, int lastDay) {
    writeMonthMarkLines(out, LunarCalendar{reckoning}, firstDay, lastDay);
    if (const std::optional<Reckoning> compared = comparedCalendar(reckoning, firstDay, lastDay)) {
        writeDifferingDaysLine(out, reckoning, *compared, firstDay, lastDay, false);
    }
}

namespace {

// "10/2/2024" in a column of `width`, a column a digit.
void writeDate(TextBuffer& out, const CivilDate& date, int width) {
    const std::size_t start = out.needed();
    out.write<3 * longestNumber + 2>([&date](TextCursor& text) {
        text.number(date.day).character('/').number(date.month).character('/').number(date.year);
    });
    out.spaces(width - static_cast<int>(out.needed() - start));
}

// The words that the year's lines repeat, translated once for the
// sixty-odd lines rather than on each (README.md, "Speed").
// A translated word and the columns it takes.
struct Word {
    const char* text;
    int columns;
};

Word wordOf(const char* translated) {
    return {translated, displayWidth(translated)};
}

struct YearWords {
    YearWords() {
        for (int weekday = 0; weekday < daysPerWeek; ++weekday) {
            weekdays[weekday] = _(weekdayNames[weekday]);
        }
        for (int month = 0; month < 12; ++month) {
            months[month] = wordOf(_(lunarMonthNames[month]));
        }
    }

    const char* weekdays[daysPerWeek];
    Word months[12];
    Word firstDays = wordOf(_(lunarDayWord(1)));  // "mung" of days 1 to 10
    Word otherDays = wordOf(_(lunarDayWord(11))); // "ngay" of the others
    Word ofMonth = wordOf(_(" thang "));
    Word leap = wordOf(_(" nhuan"));
    const char* dayOff[3] = {dayOffMarker(DayOff::none), dayOffMarker(DayOff::afternoon),
                             dayOffMarker(DayOff::whole)}; // by DayOff
};

// "  Thu Hai  19/2/2024  ": the weekday and the date of the solar day.
void writeSolarDay(TextBuffer& out, const YearWords& words, const CivilDate& solar) {
    out.append("  ");
    out.left({words.weekdays[weekdayOf(solar.year, solar.month, solar.day)]}, 8);
    out.append(" ");
    writeDate(out, solar, 11);
    out.append(" ");
}

// The columns of "mung 10 thang Gieng", "ngay 16 thang Tu nhuan": the
// lunar day and month, with a space and a number of one or two digits.
int lunarDateWidth(const YearWords& words, const LunarDate& lunar) {
    const Word& dayWord = lunar.day <= 10 ? words.firstDays : words.otherDays;
    return dayWord.columns + (lunar.day < 10 ? 2 : 3) + words.ofMonth.columns +
           words.months[lunar.month - 1].columns + (lunar.leap ? words.leap.columns : 0);
}

// The lunar day and month, then spaces up to `width` columns.
void writeLunarDate(TextBuffer& out, const YearWords& words, const LunarDate& lunar, int width = 0) {
    out.append(lunar.day <= 10 ? words.firstDays.text : words.otherDays.text);
    out.put(' ');
    out.number(lunar.day);
    out.append(words.ofMonth.text);
    out.append(words.months[lunar.month - 1].text);
    out.append(lunar.leap ? words.leap.text : "");
    out.spaces(width - lunarDateWidth(words, lunar));
}

// "  Thu Hai  19/2/2024   Vu Thuy      mung 10 thang Gieng": the weekday and
// the date of the solar day `days`, the term's name in a column of
// `width`, and the lunar day and month in `calendar`.
void writeTermDay(TextBuffer& out, const YearWords& words, const LunarCalendar& calendar, int days, int width,
                  const char* name) {
    writeSolarDay(out, words, civilFromDays(days));
    out.left({_(name)}, width);
    out.append(" ");
    writeLunarDate(out, words, calendar.dateOf(days));
    out.append("\n");
}

// "  Thu Bay  10/2/2024   mung 1 thang Gieng   Tet Nguyen Dan (nghi)": the
// weekday and the date of the festival's day, its lunar date in a column of
// `width`, then its name and its day-off marker, which need no column.
void writeFestivalDay(TextBuffer& out, const YearWords& words, const LunarCalendar& calendar,
                      const FestivalDay& festival, int width) {
    writeSolarDay(out, words, civilFromDays(festival.day));
    writeLunarDate(out, words, calendar.dateOf(festival.day), width);
    out.append(" ");
    out.append(_(festival.festival->name));
    out.append(words.dayOff[static_cast<int>(festival.off)]);
    out.append("\n");
}

} // namespace

void writeLunarYear(TextBuffer& out, Reckoning reckoning, int year) {
    const LunarCalendar calendar{reckoning};
    const LunarYear lunar = calendar.year(year);
    int dayCount = 0;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        dayCount += lunar.lengthAt(index);
    }
    const int lastDay = lunar.firstDay + dayCount - 1;
    const CycleName name = yearName(year);
    out.format(_("Am lich nam %s %s (%d): tu %s den %s, %d thang, %d ngay\n"), _(stemNames[name.stem]),
               _(branchNames[name.branch]), year, solarDateText(lunar.firstDay).text,
               solarDateText(lastDay).text, lunar.monthCount(), dayCount);

    // "  Gieng           Binh Dan   10/2/2024   29 ngay"
    const YearWords words;
    out.append(_("Cac thang:\n"));
    int firstDay = lunar.firstDay;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        const int month = lunar.monthAt(index);
        const CycleName cycle = monthName(year, month);
        out.append("  ");
        out.left({words.months[month - 1].text, lunar.isLeapAt(index) ? words.leap.text : ""}, 15);
        out.append(" ");
        out.left({_(stemNames[cycle.stem]), " ", _(branchNames[cycle.branch])}, 10);
        out.append(" ");
        writeDate(out, civilFromDays(firstDay), 11);
        out.append(" ");
        out.number(lunar.lengthAt(index));
        out.append(_(" ngay"));
        out.append("\n");
        firstDay += lunar.lengthAt(index);
    }

    // The longest term is Suong Giang. The festivals' lunar dates in a
    // column as wide as the widest of the year's.
    const DayMarks marks = dayMarks(calendar, lunar.firstDay, lastDay);
    out.append(_("Tiet khi:\n"));
    for (int at = 0; at < marks.termCount; ++at) {
        writeTermDay(out, words, calendar, marks.terms[at].day, 12, solarTermNames[marks.terms[at].term]);
    }
    int lunarColumn = 0;
    for (int at = 0; at < marks.festivalCount; ++at) {
        lunarColumn = std::max(lunarColumn, lunarDateWidth(words, calendar.dateOf(marks.festivals[at].day)));
    }
    out.append(_("Ngay le:\n"));
    for (int at = 0; at < marks.festivalCount; ++at) {
        writeFestivalDay(out, words, calendar, marks.festivals[at], lunarColumn);
    }
    if (const std::optional<Reckoning> compared = comparedCalendar(reckoning, lunar.firstDay, lastDay)) {
        writeDifferingDaysLine(out, reckoning, *compared, lunar.firstDay, lastDay, true);
    }
}

} // namespace lich
