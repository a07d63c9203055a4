// solardate: asks for a lunar date (am lich) and prints its solar date, for
// the month of that number and for its leap twin when the year has one.
#include <cstdio>
#include <optional>

#include "console.hpp"
#include "lunar.hpp"
#include "lunar_text.hpp"

int main() {
    lich::prompt("Nhap ngay, thang, nam am lich: ");

    const std::optional<int> day =
        lich::readNumber(1, 30, lich::notDateNumbersMessage, "Loi: ngay am lich phai tu 1 den 30");
    if (!day) {
        return 1;
    }
    const std::optional<int> month =
        lich::readNumber(1, 12, lich::notDateNumbersMessage, "Loi: thang phai tu 1 den 12");
    if (!month) {
        return 1;
    }
    const std::optional<int> year = lich::readNumber(
        lich::firstLunarYear, lich::lastLunarYear, lich::notDateNumbersMessage, lich::lunarYearRangeMessage);
    if (!year) {
        return 1;
    }

    // Day 30 may exist in one of the twins only; a day neither has is an
    // error, named after the month of that number.
    bool found = false;
    for (const bool leap : {false, true}) {
        const lich::LunarDate date{*year, *month, leap, *day};
        const std::optional<int> days = lich::daysFromLunar(date);
        if (days) {
            lich::printLunarDateLine(date);
            lich::printSolarDateLine(*days);
            found = true;
        }
    }
    if (!found) {
        char message[80];
        (void)std::snprintf(message, sizeof message, "Loi: %s chi co %d ngay",
                            lich::lunarMonthText(*year, *month, false).text,
                            lich::findLunarMonth(*year, *month, false)->length);
        return lich::reportError(message);
    }
    return lich::finishOutput();
}
