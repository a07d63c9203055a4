// The lunar conversions both ways on any input: a solar day of the range
// must come back from its lunar date, and any lunar date that the table
// accepts must come back from its solar day. A lunar date the table refuses
// must be one that does not exist: day 30 of a 29-day month, or a leap
// month of a year without that one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "lunar.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t solarPick = 0;
    if (size < sizeof solarPick + 3) {
        return 0;
    }
    std::memcpy(&solarPick, data, sizeof solarPick);
    constexpr int firstDay = lich::daysFromCivil(lich::firstSolarYear, 1, 1);
    constexpr int lastDay = lich::daysFromCivil(lich::lastSolarYear, 12, 31);
    const int solarDay =
        firstDay + static_cast<int>(solarPick % static_cast<std::uint32_t>(lastDay - firstDay + 1));
    if (lich::daysFromLunar(lich::lunarFromDays(solarDay)) != std::optional<int>{solarDay}) {
        std::abort();
    }

    const int year =
        lich::firstLunarYear + static_cast<int>(solarPick % (lich::lastLunarYear - lich::firstLunarYear + 1));
    const int month = data[4] % 12 + 1;
    const bool leap = (data[5] & 1U) != 0;
    const int day = data[6] % 30 + 1;
    const lich::LunarDate date{year, month, leap, day};
    const std::optional<int> days = lich::daysFromLunar(date);
    if (days) {
        if (lich::lunarFromDays(*days) != date) {
            std::abort();
        }
    } else {
        const bool noSuchMonth = leap && lich::lunarYear(year).leapMonth != month;
        const bool tooShort =
            !noSuchMonth && day == 30 && lich::findLunarMonth(year, month, leap)->length == 29;
        if (!noSuchMonth && !tooShort) {
            std::abort();
        }
    }
    return 0;
}
