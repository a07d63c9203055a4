// lunardate: asks for a solar date and prints its lunar date (am lich), with
// the names of its day, month and year in the sixty-name cycle, its solar
// term, its festivals, and the auspicious hours, truc and lunar mansion of
// its day page.
#include <cstdio>
#include <optional>

#include "answers.hpp"
#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "program.hpp"

namespace {

constexpr const char* usage = N_("Cach dung: lunardate [NGAY THANG NAM | NGAY/THANG/NAM]\n"
                                 "           lunardate --today\n"
                                 "\n"
                                 "Doi mot ngay duong lich ra am lich, va in ten can chi cua ngay, thang va\n"
                                 "nam, tiet khi va ngay le cua ngay ay, cung to lich ngay: gio hoang dao,\n"
                                 "truc, sao, ngay hoang dao hay hac dao, nap am, tuoi xung, ngay ky va\n"
                                 "huong xuat hanh. Khong co doi so, chuong trinh hoi\n"
                                 "\"Nhap ngay, thang, nam: \" va doc ngay tu dau vao chuan.\n"
                                 "\n"
                                 "Ngay viet thanh ba so (10 2 2024) hoac mot chu voi cung mot dau phan cach\n"
                                 "hai lan, khong co khoang trang: 10/2/2024, 10-2-2024 hoac 10.2.2024.\n"
                                 "NGAY: 1 den so ngay cua thang. THANG: 1 den 12. NAM: 1800 den 2199.\n");
constexpr const char* notes = N_("Ngay ma am lich dung luc do (truoc 1968, o mien Nam truoc 1975) khac cach\n"
                                 "tinh hien nay co them dong \"Lich dung luc do: \"; voi --historical, lich\n"
                                 "luc do la cau tra loi, va dong \"Theo cach tinh hien nay: \".\n");
constexpr lich::Option options[] = {lich::withHelp(lich::todayOption, N_("ngay hom nay (theo mui gio TZ)")),
                                    lich::historicalOption};
constexpr lich::CommandDeclaration command{
    "lunardate", options, lich::wordCounts({0, 1, 2, 3}), {usage, 23, "lunardate 10/2/2024", notes}};

// The solar date's lunar date and its day page.
int printLunarDate(const lich::CommandLine& line, lich::AnswerReader& in, lich::TextBuffer& out) {
    if (const std::optional<int> status = lich::checkDateWords(line, command)) {
        return *status;
    }
    const std::optional<lich::DateTyped> typed = lich::readDate(in, 31, N_("Loi: ngay phai tu 1 den 31"));
    if (!typed) {
        return 1;
    }
    const auto [day, month, year] = *typed;
    const int monthLength = lich::daysInMonth(month, year);
    if (day > monthLength) {
        char message[96];
        (void)std::snprintf(message, sizeof message, _("Loi: thang %d nam %d chi co %d ngay"), month, year,
                            monthLength);
        return lich::reportError(message);
    }

    const int days = lich::daysFromCivil(year, month, day);
    const std::optional<lich::LunarCalendar> calendar = lich::calendarFor(line, days);
    if (!calendar) {
        return 1;
    }
    lich::writeDayPage(out, calendar->reckoning(), days);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap ngay, thang, nam: "),
                                     lich::TodayAnswer::dayMonthAndYear, printLunarDate);
}
