#include "answers.hpp"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "almanac_text.hpp"
#include "calendar.hpp"
#include "day_marks.hpp"
#include "lunar.hpp"
#include "text_width.hpp"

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
    writeAlmanacLines(out, days);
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
    const int monthLength = calendar.findMonth(date.year, date.month, false)->length;

    // Day 30 may exist in one of the twins only; a day neither has is an
    // error, named after the month of that number.
    const SolarDays solar = solarDaysIn(calendar, date);
    const bool refused = solar.count == 0;
    if (refused) {
        refusal.format(_("Loi: %s chi co %d ngay"), lunarMonthText(date.year, date.month, false).text,
                       monthLength);
    } else if (date.year < calendar.firstYear()) {
        return SolarAnswer::beforeCalendar;
    }
    writeSolarDays(out, date, solar);

    // The other calendar's answers, where they are not the same: today's
    // rule's, or the calendar then in use first of the North, then of the
    // South. Even after a refusal, the other calendar may have the day.
    constexpr Reckoning thenInUse[] = {Reckoning::north, Reckoning::south};
    constexpr Reckoning todayOnly[] = {Reckoning::today};
    const std::span<const Reckoning> candidates = reckoning == Reckoning::today
                                                      ? std::span<const Reckoning>{thenInUse}
                                                      : std::span<const Reckoning>{todayOnly};
    for (const Reckoning compared : candidates) {
        const LunarCalendar other{compared};
        const SolarDays otherDays = solarDaysIn(other, date);
        if (!sameDays(solar, otherDays)) {
            if (otherDays.count == 0) {
                out.format(_("%s: %s chi co %d ngay\n"), comparedCalendarName(compared),
                           lunarMonthText(date.year, date.month, false).text,
                           other.findMonth(date.year, date.month, false)->length);
            } else {
                out.format("%s:\n", comparedCalendarName(compared));
                writeSolarDays(out, date, otherDays);
            }
            break;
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
    char* end = cell.text;
    // A lunar day (1 to 30) or month (1 to 12).
    const auto putNumber = [&end](int number) {
        if (number >= 10) {
            *end++ = static_cast<char>('0' + number / 10);
        }
        *end++ = static_cast<char>('0' + number % 10);
    };
    putNumber(date.day);
    if (date.day == 1 || firstOfSolarMonth) {
        *end++ = '/';
        putNumber(date.month);
        if (date.leap) {
            *end++ = 'N';
        }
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

// One line of the lists, built in place and written whole. The year has
// sixty-odd of them, and through printf's conversions, ten a line, they
// would cost more than the rest of the run together.
class Line {
public:
    // The parts one after the other, then spaces up to `width` columns of
    // the terminal from where they began, as printf's "%-*s" pads ASCII.
    Line& left(std::initializer_list<const char*> parts, int width) {
        const int start = length;
        for (const char* part : parts) {
            append(part);
        }
        return padFrom(start, width);
    }
    // "10/2/2024", padded in the same way.
    Line& date(const CivilDate& date, int width) {
        const int start = length;
        number(date.day).append("/").number(date.month).append("/").number(date.year);
        return padFrom(start, width);
    }
    Line& append(const char* text) {
        while (*text != '\0') {
            put(*text++);
        }
        return *this;
    }
    // A number in [0, 99999], in decimal.
    Line& number(int value) {
        char digits[5];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 5);
        while (count > 0) {
            put(digits[--count]);
        }
        return *this;
    }
    // Ends the line and appends it to `out`.
    void print(TextBuffer& out) {
        put('\n');
        out.append({buffer, static_cast<std::size_t>(length)});
        length = 0;
    }

private:
    Line& padFrom(int start, int width) {
        const int columns =
            displayWidth(std::string_view(buffer + start, static_cast<std::size_t>(length - start)));
        for (int column = columns; column < width; ++column) {
            put(' ');
        }
        return *this;
    }
    void put(char c) {
        if (length < static_cast<int>(sizeof buffer)) {
            buffer[length++] = c;
        }
    }
    // The longest line, of a festival, has 70 characters, 94 bytes in
    // Vietnamese.
    char buffer[128] = {};
    int length = 0;
};

// "  Thu Hai  19/2/2024   Vu Thuy      mung 10 thang Gieng": the weekday and
// the date of the solar day `days`, `name` in a column of `width`, and the
// lunar day and month in `calendar`.
void writeMarkedDay(TextBuffer& out, Line& line, const LunarCalendar& calendar, int days, int width,
                    const char* name) {
    const CivilDate solar = civilFromDays(days);
    const LunarDate lunar = calendar.dateOf(days);
    line.append("  ")
        .left({_(weekdayNames[weekdayOf(solar.year, solar.month, solar.day)])}, 8)
        .append(" ")
        .date(solar, 11)
        .append(" ")
        .left({_(name)}, width)
        .append(" ")
        .append(_(lunarDayWord(lunar.day)))
        .append(" ")
        .number(lunar.day)
        .append(_(" thang "))
        .append(_(lunarMonthNames[lunar.month - 1]))
        .append(lunar.leap ? _(" nhuan") : "")
        .print(out);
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
    Line line;
    out.append(_("Cac thang:\n"));
    int firstDay = lunar.firstDay;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        const int month = lunar.monthAt(index);
        const CycleName cycle = monthName(year, month);
        line.append("  ")
            .left({_(lunarMonthNames[month - 1]), lunar.isLeapAt(index) ? _(" nhuan") : ""}, 15)
            .append(" ")
            .left({_(stemNames[cycle.stem]), " ", _(branchNames[cycle.branch])}, 10)
            .append(" ")
            .date(civilFromDays(firstDay), 11)
            .append(" ")
            .number(lunar.lengthAt(index))
            .append(_(" ngay"))
            .print(out);
        firstDay += lunar.lengthAt(index);
    }

    // The longest term is Suong Giang, the longest festival Ngay Giai Phong
    // Mien Nam.
    const DayMarks marks = dayMarks(calendar, lunar.firstDay, lastDay);
    out.append(_("Tiet khi:\n"));
    for (int at = 0; at < marks.termCount; ++at) {
        writeMarkedDay(out, line, calendar, marks.terms[at].day, 12, solarTermNames[marks.terms[at].term]);
    }
    out.append(_("Ngay le:\n"));
    for (int at = 0; at < marks.festivalCount; ++at) {
        writeMarkedDay(out, line, calendar, marks.festivals[at].day, 25, marks.festivals[at].festival->name);
    }
    if (const std::optional<Reckoning> compared = comparedCalendar(reckoning, lunar.firstDay, lastDay)) {
        writeDifferingDaysLine(out, reckoning, *compared, lunar.firstDay, lastDay, true);
    }
}

} // namespace lich
