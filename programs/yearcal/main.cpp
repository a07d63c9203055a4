// yearcal: asks for a year and prints its twelve months, one block after the
// other, each under a one-letter weekday header, Sunday first.
#include <cstdio>
#include <optional>

#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "grid_output.hpp"
#include "messages.hpp"
#include "month_grid.hpp"
#include "program.hpp"
#include "text_buffer.hpp"

namespace {

constexpr const char* usage =
    N_("Cach dung: yearcal [NAM]\n"
       "           yearcal --today\n"
       "\n"
       "In 12 thang duong lich cua mot nam, thang nay tiep thang kia, moi thang\n"
       "duoi mot dong thu trong tuan bang chu cai tieng Anh (S M T W T F S).\n"
       "Khong co doi so, chuong trinh hoi \"Nhap nam: \" va doc nam tu dau vao\n"
       "chuan.\n"
       "\n"
       "NAM: so nguyen bat ky tu -2147483648 den 2147483647, ca nam 0 va nam am.\n");
constexpr lich::CommandDeclaration command{
    "yearcal", lich::todaysYearOptions, lich::wordCounts({0, 1}), {usage, 17, "yearcal 2024"}};

// One letter each, so that Tuesday and Thursday, Saturday and Sunday need a
// context to be told apart; Vietnamese numbers the days instead (CN, T2).
constexpr lich::TextInContext weekdayLabels[lich::daysPerWeek] = {
    NP_("Sunday", "S"),   NP_("Monday", "M"), NP_("Tuesday", "T"),  NP_("Wednesday", "W"),
    NP_("Thursday", "T"), NP_("Friday", "F"), NP_("Saturday", "S"),
};

// The twelve months of the year.
int printYear(const lich::CommandLine& /*line*/, int year, lich::TextBuffer& out) {
    const char* labels[lich::daysPerWeek];
    for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
        labels[cell] = _(weekdayLabels[cell]);
    }

    // Each month begins on the weekday after the last day of the one before.
    int start = lich::weekdayOf(year, 1, 1);
    const char* title = _("Thang %d\n");
    for (int month = 1; month <= 12; ++month) {
        out.format(title, month);
        const int monthLength = lich::daysInMonth(month, year);
        lich::writeLabels(out, labels, 3);
        lich::writeNumberGrid(out, lich::weekRowsGrid(start, monthLength), 3);
        start = (start + monthLength) % lich::daysPerWeek;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap nam: "), lich::TodayAnswer::year, printYear);
}
