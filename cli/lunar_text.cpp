#include "lunar_text.hpp"

#include <cstdio>

#include "day_marks.hpp"
#include "messages.hpp"

namespace lich {

// lunardate reads solar years, solardate lunar ones: the same numbers.
static_assert(firstSolarYear == firstLunarYear && lastSolarYear == lastLunarYear);

std::optional<DateTyped> readDate(AnswerReader& in, int lastDay, const char* dayRangeMessage) {
    constexpr const char* notNumbersMessage = N_("Loi: ngay, thang va nam phai la so nguyen");
    constexpr const char* monthRangeMessage = N_("Loi: thang phai tu 1 den 12");
    const std::optional<int> day =
        checkNumber(readInt(in, {.endsAt = "/-."}), 1, lastDay, notNumbersMessage, dayRangeMessage);
    if (!day) {
        return std::nullopt;
    }
    const int next = in.get();
    const bool inOneWord = next == '/' || next == '-' || next == '.';
    std::optional<int> month;
    std::optional<int> year;
    if (inOneWord) {
        const char separator[2] = {static_cast<char>(next), '\0'};
        month =
            checkNumber(readInt(in, {.spaceAndSignBefore = false, .endsAtSpace = false, .endsAt = separator}),
                        1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        (void)in.get(); // the second separator, which ended the month
        year = checkNumber(readInt(in, {.spaceAndSignBefore = false}), firstLunarYear, lastLunarYear,
                           notNumbersMessage, lunarYearRangeMessage);
    } else {
        in.unget(next);
        month = readNumber(in, 1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        year = readNumber(in, firstLunarYear, lastLunarYear, notNumbersMessage, lunarYearRangeMessage);
    }
    if (!year) {
        return std::nullopt;
    }
    return DateTyped{*day, *month, *year};
}

void printLunarDateLine(const LunarDate& date) {
    std::printf(_("Am lich: %s %d %s\n"), _(lunarDayWord(date.day)), date.day,
                lunarMonthText(date.year, date.month, date.leap).text);
}

void printSolarDateLine(int days) {
    const CivilDate date = civilFromDays(days);
    std::printf(_("Duong lich: %s, %d/%d/%d\n"), _(weekdayNames[weekdayOf(date.year, date.month, date.day)]),
                date.day, date.month, date.year);
}

SolarDateText solarDateText(int days) {
    const CivilDate date = civilFromDays(days);
    SolarDateText written{};
    (void)std::snprintf(written.text, sizeof written.text, "%d/%d/%d", date.day, date.month, date.year);
    return written;
}

void printDayMarkLines(const LunarCalendar& calendar, int days) {
    const DayMarks marks = dayMarks(calendar, days, days);
    std::printf(_("Tiet khi: %s (tu %s)\n"), _(solarTermNames[marks.termInForce.term]),
                solarDateText(marks.termInForce.day).text);
    for (int at = 0; at < marks.festivalCount; ++at) {
        std::printf("%s%s", at == 0 ? _("Ngay le: ") : ", ", _(marks.festivals[at].festival->name));
    }
    if (marks.festivalCount > 0) {
        std::putchar('\n');
    }
}

void printMonthMarkLines(const LunarCalendar& calendar, int firstDay, int lastDay) {
    const DayMarks marks = dayMarks(calendar, firstDay, lastDay);
    for (int at = 0; at < marks.termCount; ++at) {
        std::printf("%s%d %s", at == 0 ? _("Tiet khi: ") : ", ", civilFromDays(marks.terms[at].day).day,
                    _(solarTermNames[marks.terms[at].term]));
    }
    std::putchar('\n');
    for (int at = 0; at < marks.festivalCount; ++at) {
        std::printf("%s%d %s", at == 0 ? _("Ngay le: ") : ", ", civilFromDays(marks.festivals[at].day).day,
                    _(marks.festivals[at].festival->name));
    }
    if (marks.festivalCount > 0) {
        std::putchar('\n');
    }
}

std::optional<Reckoning> comparedCalendar(Reckoning shown, int first, int last) {
    if (shown == Reckoning::today) {
        return differingCalendarThenInUse(first, last);
    }
    return differWithin(LunarCalendar{shown}, todaysRule, first, last) ? std::optional{Reckoning::today}
                                                                       : std::nullopt;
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

void printComparedDateLine(Reckoning compared, const LunarDate& date) {
    std::printf("%s: %s %d %s\n", comparedCalendarName(compared), _(lunarDayWord(date.day)), date.day,
                lunarMonthText(date.year, date.month, date.leap).text);
}

void printDifferingDaysLine(Reckoning shown, Reckoning compared, int first, int last, bool fullDates) {
    std::printf(_("%s khac vao ngay: "), comparedCalendarName(compared));
    const auto dayText = [fullDates](int days) {
        SolarDateText written = solarDateText(days);
        if (!fullDates) {
            (void)std::snprintf(written.text, sizeof written.text, "%d", civilFromDays(days).day);
        }
        return written;
    };
    const char* separator = "";
    forEachDifferingRun(LunarCalendar{shown}, LunarCalendar{compared}, first, last, [&](int from, int to) {
        std::printf("%s%s", separator, dayText(from).text);
        if (to > from) {
            std::printf("-%s", dayText(to).text);
        }
        separator = ", ";
    });
    std::putchar('\n');
}

} // namespace lich
