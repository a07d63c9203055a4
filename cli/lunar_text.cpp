#include "lunar_text.hpp"

#include "messages.hpp"

namespace lich {

// lunardate reads solar years, solardate lunar ones: the same numbers.
static_assert(firstSolarYear == firstLunarYear && lastSolarYear == lastLunarYear);

std::optional<DateTyped> readDate(AnswerReader& in, int lastDay, const char* dayRangeMessage) {
    constexpr const char* notNumbersMessage = N_("Loi: ngay, thang va nam phai la so nguyen");
    const std::optional<int> day =
        checkNumber(readInt(in, {.endsAt = "/-."}), 1, lastDay, notNumbersMessage, dayRangeMessage);
    if (!day) {
        return std::nullopt;
    }
    const int next = in.get();
    const bool inOneWord = next == '/' || next == '-' || next == '.';
    std::optional<int> month;
    std::optional<int> year;
    if (inOneWord) {
        const char separator[2] = {static_cast<char>(next), '\0'};
        month =
            checkNumber(readInt(in, {.spaceAndSignBefore = false, .endsAtSpace = false, .endsAt = separator}),
                        1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        (void)in.get(); // the second separator, which ended the month
        year = checkNumber(readInt(in, {.spaceAndSignBefore = false}), firstLunarYear, lastLunarYear,
                           notNumbersMessage, lunarYearRangeMessage);
    } else {
        in.unget(next);
        month = readNumber(in, 1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        year = readNumber(in, firstLunarYear, lastLunarYear, notNumbersMessage, lunarYearRangeMessage);
    }
    if (!year) {
        return std::nullopt;
    }
    return DateTyped{*day, *month, *year};
}

} // namespace lich
