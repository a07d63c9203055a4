// solardate: asks for a lunar date (am lich) and prints its solar date, for
// the month of that number and for its leap twin when the year has one.
#include <cstdio>
#include <optional>

#include "command_line.hpp"
#include "console.hpp"
#include "lunar.hpp"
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
       "  -h, --help     in huong dan nay (tren Windows: ca /?)\n"
       "  -V, --version  in phien ban\n"
       "\n"
       "Trang thai thoat: 0 khi da in ket qua; 1 khi cau tra loi khong hop le,\n"
       "hoac khong doc duoc dau vao, khong ghi duoc ket qua; 2 khi sai cach dung.\n"
       "\n"
       "Vi du: solardate 1/4/2020\n");

constexpr lich::CommandSpec command{"solardate", {}, lich::wordCounts({0, 1, 3}), helpText};
static_assert(lich::isValidSpec(command));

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
    const auto [day, month, year] = *typed;

    // Day 30 may exist in one of the twins only; a day neither has is an
    // error, named after the month of that number.
    bool found = false;
    for (const bool leap : {false, true}) {
        const lich::LunarDate date{year, month, leap, day};
        const std::optional<int> days = lich::daysFromLunar(date);
        if (days) {
            lich::printLunarDateLine(date);
            lich::printSolarDateLine(*days);
            found = true;
        }
    }
    if (!found) {
        char message[112];
        (void)std::snprintf(message, sizeof message, _("Loi: %s chi co %d ngay"),
                            lich::lunarMonthText(year, month, false).text,
                            lich::findLunarMonth(year, month, false)->length);
        return lich::reportError(message);
    }
    return lich::finishOutput();
}
