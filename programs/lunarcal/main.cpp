// lunarcal: asks for a solar month and a year and prints that month as
// Vietnamese wall calendars do, each day with its lunar day beneath, and
// the month's solar terms and festivals under it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

#include "answers.hpp"
#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "day_marks.hpp"
#include "grid_output.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "month_grid.hpp"
#include "names.hpp"
#include "program.hpp"
#include "terminal.hpp"

namespace {

constexpr int cellWidth = 7;

constexpr const char* usage = N_("Cach dung: lunarcal [TUY CHON] [THANG NAM]\n"
                                 "           lunarcal --today\n"
                                 "\n"
                                 "In lich mot thang duong lich nhu to lich treo tuong: duoi moi ngay la\n"
                                 "ngay am lich, kem thang am lich vao ngay dau thang am lich va ngay 1 cua\n"
                                 "thang duong lich (N sau so thang: thang nhuan); duoi luoi lich la cac\n"
                                 "tiet khi va ngay le trong thang. Khong co doi so, chuong trinh hoi\n"
                                 "\"Nhap thang, nam: \" va doc thang roi nam tu dau vao chuan.\n"
                                 "\n"
                                 "THANG: 1 den 12. NAM: 1800 den 2199.\n");
constexpr const char* notes =
    N_("Khi to mau: hom nay in dao mau; Chu Nhat va ngay nghi le ca ngay mau do,\n"
       "ngay le khac gach chan; ngay am lich in mo, tru mung 1 va ngay ram (15) in\n"
       "dam.\n"
       "\n"
       "Thang co ngay ma am lich dung luc do (truoc 1968, o mien Nam truoc 1975)\n"
       "khac cach tinh hien nay co them dong \"Lich dung luc do khac vao ngay: \";\n"
       "voi --historical, trang lich la cua lich luc do, va dong \"Theo cach tinh\n"
       "hien nay khac vao ngay: \".\n");
constexpr lich::Option options[] = {
    lich::todaysMonthOption,
    lich::withHelp(lich::colorOption, N_("to mau: auto (mac dinh: khi in ra man hinh, NO_COLOR\n"
                                         "khong dat va TERM khac dumb), always hoac never")),
    lich::historicalOption};
constexpr lich::CommandDeclaration command{
    "lunarcal", options, lich::wordCounts({0, 2}), {usage, 22, "lunarcal 5 2020", notes}};

// What the grid shows of a day's festivals: a whole day off by law that
// year, or festivals that are not.
enum class FestivalLook : std::uint8_t { none, festival, dayOff };

// The solar day's cell: red on a Sunday and on a whole day off, as wall
// calendars keep red for the days off; underlined on any other festival
// day; in reverse video today.
lich::Cell solarCell(int day, int weekday, FestivalLook festival, bool today) {
    std::uint8_t style = lich::plainCell;
    if (weekday == lich::sunday || festival == FestivalLook::dayOff) {
        style |= lich::redCell;
    }
    if (festival == FestivalLook::festival) {
        style |= lich::underlineCell;
    }
    if (today) {
        style |= lich::reverseCell;
    }
    return lich::numberCell(day, style);
}

// The lunar day of the solar day `days` in `calendar` as a cell, its text
// as lunarCellText writes it. Dimmed, but mung 1 and ram (the 15th) bold;
// in reverse video today.
lich::Cell lunarCell(const lich::LunarCalendar& calendar, int days, bool firstOfSolarMonth, bool today) {
    const lich::LunarDate date = calendar.dateOf(days);
    std::uint8_t style = date.day == 1 || date.day == 15 ? lich::boldCell : lich::dimCell;
    if (today) {
        style |= lich::reverseCell;
    }
    lich::Cell cell{{}, style};
    const lich::LunarCellText text = lich::lunarCellText(date, firstOfSolarMonth);
    std::copy(std::begin(text.text), std::end(text.text), cell.text);
    return cell;
}

// The solar month with its lunar days, terms and festivals.
int printLunarMonth(const lich::CommandLine& line, lich::AnswerReader& in, lich::TextBuffer& out) {
    const std::optional<lich::MonthOfYear> read =
        lich::readMonthAndYear(in, lich::firstSolarYear, lich::lastSolarYear, lich::lunarYearRangeMessage);
    if (!read) {
        return 1;
    }
    const auto [month, year] = *read;

    const int firstDay = lich::daysFromCivil(year, month, 1);
    const int monthLength = lich::daysInMonth(month, year);
    const int lastDay = firstDay + monthLength - 1;
    const std::optional<lich::LunarCalendar> asked = lich::calendarFor(line, firstDay);
    if (!asked) {
        return 1;
    }
    const lich::LunarCalendar& calendar = *asked;
    lich::writeMonthHeading(out, calendar, year, month);

    const bool colour = lich::colourOutput(lich::colorWhen(line));
    // Today's day of this month, or 0; only colour shows it.
    int today = 0;
    if (colour) {
        const std::optional<lich::CivilDate> date = lich::localTodayWithin(firstDay, lastDay);
        if (date && date->year == year && date->month == month) {
            today = date->day;
        }
    }

    // The festival days of the month, by day of the month; only colour
    // shows them in the grid. A day with a whole day off among its
    // festivals is a day off.
    FestivalLook festival[32] = {};
    if (colour) {
        const lich::DayMarks marks = lich::dayMarks(calendar, firstDay, lastDay);
        for (int at = 0; at < marks.festivalCount; ++at) {
            FestivalLook& look = festival[marks.festivals[at].day - firstDay + 1];
            look = marks.festivals[at].off == lich::DayOff::whole ? FestivalLook::dayOff
                                                                  : std::max(look, FestivalLook::festival);
        }
    }

    const char* labels[lich::daysPerWeek];
    for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
        labels[cell] = _(lich::weekdayLabels[cell]);
    }
    lich::writeLabels(out, labels, cellWidth);
    const int firstWeekday = lich::weekdayOf(year, month, 1);
    const lich::MonthGrid grid = lich::weekRowsGrid(firstWeekday, monthLength);
    for (int row = 0; row < grid.rowCount; ++row) {
        lich::writeGridRow(out, grid, row, cellWidth, colour, [&](int day) {
            return solarCell(day, (firstWeekday + day - 1) % lich::daysPerWeek, festival[day], day == today);
        });
        lich::writeGridRow(out, grid, row, cellWidth, colour, [&](int day) {
            return lunarCell(calendar, firstDay + day - 1, day == 1, day == today);
        });
    }
    lich::writeLinesUnderMonth(out, calendar.reckoning(), firstDay, lastDay);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap thang, nam: "), lich::TodayAnswer::monthAndYear,
                                     printLunarMonth);
}
