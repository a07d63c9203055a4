#include "lunar_text.hpp"

#include <cstdio>

namespace lich {

LunarMonthText lunarMonthText(int year, int month, bool leap) {
    const CycleName name = yearName(year);
    LunarMonthText written{};
    (void)std::snprintf(written.text, sizeof written.text, "thang %s%s nam %s %s (%d)",
                        lunarMonthNames[month - 1], leap ? " nhuan" : "", stemNames[name.stem],
                        branchNames[name.branch], year);
    return written;
}

void printLunarDateLine(const LunarDate& date) {
    std::printf("Am lich: %s %d %s\n", date.day <= 10 ? "mung" : "ngay", date.day,
                lunarMonthText(date.year, date.month, date.leap).text);
}

void printSolarDateLine(int days) {
    const CivilDate date = civilFromDays(days);
    std::printf("Duong lich: %s, %d/%d/%d\n", weekdayNames[weekdayOf(date.year, date.month, date.day)],
                date.day, date.month, date.year);
}

} // namespace lich
