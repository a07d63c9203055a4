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
#include "text_buffer.hpp"

namespace {

constexpr const char* monthNames[12] = {
    N_("Gieng"), N_("Hai"), N_("Ba"),   N_("Tu"),   N_("Nam"),      N_("Sau"),
    N_("Bay"),   N_("Tam"), N_("Chin"), N_("Muoi"), N_("Muoi Mot"), N_("Muoi Hai"),
};

constexpr const char* notIntegersMessage = N_("Loi: thang va nam phai la so nguyen");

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
constexpr lich::OptionHelp optionHelp[] = {
    {"-t, --today", N_("thang hom nay (theo mui gio TZ)")},
};
constexpr const char* example = N_("Vi du: monthcal 2 2024\n");
constexpr lich::HelpText help{.usage = usage, .options = optionHelp, .column = 17, .example = example};

constexpr lich::Option options[] = {lich::todayOption};
constexpr lich::CommandDeclaration command{"monthcal", options, lich::wordCounts({0, 2}), help};
static_assert(lich::isValidDeclaration(command));

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine line;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, line)) {
        return *status;
    }
    lich::Answers answers(line, _("Nhap thang, nam (sau 1900): "), lich::TodayAnswer::monthAndYear);
    if (!answers.ready()) {
        return 1;
    }

    const std::optional<int> monthRead =
        lich::readNumber(answers.reader(), 1, 12, notIntegersMessage, N_("Loi: thang phai tu 1 den 12"));
    if (!monthRead) {
        return 1;
    }
    const int month = *monthRead;
    const std::optional<int> yearRead = lich::readYear(answers.reader(), notIntegersMessage);
    if (!yearRead) {
        return 1;
    }
    const int year = *yearRead;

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

    // Some 200 bytes, 300 in Vietnamese.
    char text[1024];
    lich::TextBuffer out(text);
    out.format(_("Thang %s %d\n"), _(monthNames[month - 1]), year);
    const char* labels[lich::daysPerWeek];
    for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
        labels[cell] = _(lich::weekdayLabels[cell]);
    }
    lich::writeLabels(out, labels, 5);
    lich::writeNumberGrid(out, lich::fiveRowGrid(firstWeekday, lich::daysInMonth(month, year)), 5);
    return lich::finishOutput(out);
}
