// monthcal: asks for a month and a year and prints that month as a grid of
// five week rows, Sunday first, as on a wall calendar.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "grid_output.hpp"
#include "messages.hpp"
#include "month_grid.hpp"
#include "names.hpp"
#include "program.hpp"
#include "text_buffer.hpp"

namespace {

constexpr const char* usage = N_("Cach dung: monthcal [THANG NAM]\n"
                                 "           monthcal --today\n"
                                 "\n"
                                 "In lich mot thang duong lich: 5 hang, moi hang mot tuan tu Chu Nhat (CN)\n"
                                 "den thu Bay; nhung ngay khong vua 5 hang duoc dua len dau hang thu nhat.\n"
                                 "Khong co doi so, chuong trinh hoi \"Nhap thang, nam (sau 1900): \" va doc\n"
                                 "thang roi nam tu dau vao chuan.\n"
                                 "\n"
                                 "THANG: 1 den 12. NAM: so nguyen bat ky tu -2147483648 den 2147483647, ca\n"
                                 "nam 0 va nam am; \"(sau 1900)\" trong loi nhac khong phai la gioi han.\n");
constexpr lich::CommandDeclaration command{
    "monthcal", lich::todaysMonthOptions, lich::wordCounts({0, 2}), {usage, 17, "monthcal 2 2024"}};

// The month in five week rows.
int printMonth(const lich::CommandLine& /*line*/, lich::AnswerReader& in, lich::TextBuffer& out) {

    const std::optional<lich::MonthOfYear> read =
        lich::readMonthAndYear(in, INT_MIN, INT_MAX, lich::anyYearRangeMessage);
    if (!read) {
        return 1;
    }
    const auto [month, year] = *read;

    // Noon rather than midnight: in a few zones midnight of the 1st did not
    // exist (Europe/Vilnius on 1 August 1944 went from 23:59:59 straight to
    // 01:00), and mktime then lands on the evening before. The conversion's
    // weekday is taken only when it kept the date; otherwise, and for years
    // the broken-down time cannot hold, the arithmetic gives it.
    int firstWeekday = lich::weekdayOf(year, month, 1);
    const std::int64_t yearsSince1900 = std::int64_t{year} - 1900;
    if (yearsSince1900 >= INT_MIN) {
        std::tm firstDay{};
        firstDay.tm_hour = 12;
        firstDay.tm_mday = 1;
        firstDay.tm_mon = month - 1;
        firstDay.tm_year = static_cast<int>(yearsSince1900);
        firstDay.tm_isdst = -1;
        firstDay.tm_wday = -1; // a failed conversion need not set it
        const bool converted = std::mktime(&firstDay) != static_cast<std::time_t>(-1);
        if (converted && firstDay.tm_mday == 1 && firstDay.tm_mon == month - 1 &&
            firstDay.tm_year == yearsSince1900 && firstDay.tm_wday >= lich::sunday &&
            firstDay.tm_wday <= lich::saturday) {
            firstWeekday = firstDay.tm_wday;
        }
    }

    out.format(_("Thang %s %d\n"), _(lich::solarMonthName(month)), year);
    const char* labels[lich::daysPerWeek];
    for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
        labels[cell] = _(lich::weekdayLabels[cell]);
    }
    lich::writeLabels(out, labels, 5);
    lich::writeNumberGrid(out, lich::fiveRowGrid(firstWeekday, lich::daysInMonth(month, year)), 5);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap thang, nam (sau 1900): "),
                                     lich::TodayAnswer::monthAndYear, printMonth);
}
