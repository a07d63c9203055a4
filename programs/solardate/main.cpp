// solardate: asks for a lunar date (am lich) and prints its solar date, for
// the month of that number and for its leap twin when the year has one.
#include <cstdio>
#include <optional>
#include <span>

#include "command_line.hpp"
#include "console.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"

namespace {

constexpr const char* helpText =
    N_("Cach dung: solardate [NGAY THANG NAM | NGAY/THANG/NAM]\n"
       "\n"
       "Doi mot ngay am lich ra duong lich: ngay cua thang mang so ay, va ngay\n"
       "cua thang nhuan cung so khi nam co thang nhuan ay. Khong co doi so,\n"
       "chuong trinh hoi \"Nhap ngay, thang, nam am lich: \" va doc ngay tu dau\n"
       "vao chuan.\n"
       "\n"
       "Ngay viet thanh ba so (1 4 2020) hoac mot chu voi cung mot dau phan cach\n"
       "hai lan, khong co khoang trang: 1/4/2020, 1-4-2020 hoac 1.4.2020.\n"
       "NGAY: 1 den 30 (29 hay 30 tuy thang). THANG: 1 den 12. NAM am lich: 1800\n"
       "den 2199.\n"
       "\n"
       "Tuy chon:\n"
       "  --historical[=VUNG]  am lich dung luc do, tu Tet 1813: mien Bac (north,\n"
       "                       mac dinh) hoac mien Nam (south)\n"
       "  -h, --help           in huong dan nay (tren Windows: ca /?)\n"
       "  -V, --version        in phien ban\n"
       "\n"
       "Khi am lich dung luc do (truoc 1968, o mien Nam truoc 1975) dat ngay ay\n"
       "vao ngay khac, sau cau tra loi co dong \"Lich dung luc do:\" va cac ngay\n"
       "cua lich ay; voi --historical, lich luc do la cau tra loi, va dong \"Theo\n"
       "cach tinh hien nay:\".\n"
       "\n"
       "Trang thai thoat: 0 khi da in ket qua; 1 khi cau tra loi khong hop le,\n"
       "hoac khong doc duoc dau vao, khong ghi duoc ket qua; 2 khi sai cach dung.\n"
       "\n"
       "Vi du: solardate 1/4/2020\n");

constexpr lich::Option options[] = {lich::historicalOption};
constexpr lich::CommandDeclaration command{"solardate", options, lich::wordCounts({0, 1, 3}), helpText};
static_assert(lich::isValidDeclaration(command));

// The solar days of a lunar date in one calendar: that of the month of its
// number and that of its leap twin, for those of the two that have the day.
struct SolarAnswers {
    int days[2];
    bool leap[2];
    int count;
};

bool sameAnswers(const SolarAnswers& first, const SolarAnswers& second) {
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

SolarAnswers answersIn(const lich::LunarCalendar& calendar, const lich::DateTyped& date) {
    SolarAnswers answers{};
    for (const bool leap : {false, true}) {
        if (const std::optional<int> days = calendar.daysOf({date.year, date.month, leap, date.day})) {
            answers.days[answers.count] = *days;
            answers.leap[answers.count] = leap;
            ++answers.count;
        }
    }
    return answers;
}

void printAnswers(const lich::DateTyped& date, const SolarAnswers& answers) {
    for (int at = 0; at < answers.count; ++at) {
        lich::printLunarDateLine({date.year, date.month, answers.leap[at], date.day});
        lich::printSolarDateLine(answers.days[at]);
    }
}

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine line;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, line)) {
        return *status;
    }
    lich::Answers answers(line, _("Nhap ngay, thang, nam am lich: "));

    const std::optional<lich::DateTyped> typed =
        lich::readDate(answers.reader(), 30, N_("Loi: ngay am lich phai tu 1 den 30"));
    if (!typed) {
        return 1;
    }
    const lich::DateTyped date = *typed;
    const lich::Reckoning reckoning = lich::reckoningOf(line);
    const lich::LunarCalendar calendar{reckoning};
    const int monthLength = calendar.findMonth(date.year, date.month, false)->length;

    // Day 30 may exist in one of the twins only; a day neither has is an
    // error, named after the month of that number.
    const SolarAnswers solar = answersIn(calendar, date);
    const bool refused = solar.count == 0;
    if (refused) {
        char message[112];
        (void)std::snprintf(message, sizeof message, _("Loi: %s chi co %d ngay"),
                            lich::lunarMonthText(date.year, date.month, false).text, monthLength);
        (void)lich::reportError(message);
    } else if (date.year < calendar.firstYear()) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    printAnswers(date, solar);

    // The other calendar's answers, where they are not the same: today's
    // rule's, or the calendar then in use first of the North, then of the
    // South. Even after a refusal, the other calendar may have the day.
    constexpr lich::Reckoning thenInUse[] = {lich::Reckoning::north, lich::Reckoning::south};
    constexpr lich::Reckoning todayOnly[] = {lich::Reckoning::today};
    const std::span<const lich::Reckoning> candidates = reckoning == lich::Reckoning::today
                                                            ? std::span<const lich::Reckoning>{thenInUse}
                                                            : std::span<const lich::Reckoning>{todayOnly};
    for (const lich::Reckoning compared : candidates) {
        const lich::LunarCalendar other{compared};
        const SolarAnswers otherAnswers = answersIn(other, date);
        if (!sameAnswers(solar, otherAnswers)) {
            if (otherAnswers.count == 0) {
                std::printf(_("%s: %s chi co %d ngay\n"), lich::comparedCalendarName(compared),
                            lich::lunarMonthText(date.year, date.month, false).text,
                            other.findMonth(date.year, date.month, false)->length);
            } else {
                std::printf("%s:\n", lich::comparedCalendarName(compared));
                printAnswers(date, otherAnswers);
            }
            break;
        }
    }
    const int written = lich::finishOutput();
    return refused ? 1 : written;
}
