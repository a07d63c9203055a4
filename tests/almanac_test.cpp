// The fixed-rule lines of a day page against the lists the almanacs print
// and against <chrono>'s weekdays.
#include "almanac.hpp"
#include "almanac_text.hpp"
#include "names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "almanac_oracle.hpp"
#include "lunar_listing.hpp"

namespace {

using namespace std::chrono;

int daysOf(sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

// The mansions from Giac (0), with the diacritics that tell Vi from Vi and
// Tinh from Tinh.
const char* const mansionsWritten[28] = {
    "Giác", "Cang", "Đê",   "Phòng", "Tâm",  "Vĩ",     "Cơ",  "Đẩu",  "Ngưu", "Nữ",
    "Hư",   "Nguy", "Thất", "Bích",  "Khuê", "Lâu",    "Vị",  "Mão",  "Tất",  "Chủy",
    "Sâm",  "Tỉnh", "Quỷ",  "Liễu",  "Tinh", "Trương", "Dực", "Chẩn",
};

constexpr int firstSolarDay = lich::daysFromCivil(1800, 1, 1);
constexpr int lastSolarDay = lich::daysFromCivil(2199, 12, 31);

std::string hoursText(const lich::AuspiciousHours& hours) {
    std::string text;
    for (const int branch : hours.branches) {
        text += (text.empty() ? "" : ", ") + std::string(lichtest::branches[branch]);
    }
    return text;
}

// `shown`, or "" when `expected` is empty.
std::string unlessEmpty(const char* expected, const std::string& shown) {
    return *expected == '\0' ? std::string() : shown;
}

// Days as public day pages print them; empty where a page was not read
// for that line. Where the lunar month would give another truc, it is said.
TEST(Almanac, KnownDaysHold) {
    const struct {
        sys_days day;
        const char* hours;
        const char* truc;
        const char* mansion;
    } cases[] = {
        {2024y / February / 10, "Dan, Thin, Ty, Than, Dau, Hoi", "Man", "Đê"},
        {2024y / April / 30, "Ti, Suu, Meo, Ngo, Than, Dau", "Thanh", "Dực"},
        {2026y / January / 7, "Suu, Thin, Ngo, Mui, Tuat, Hoi", "Dinh", "Chẩn"}, // lunar month: Chap
        {2026y / March / 11, "", "Chap", "Cơ"},                                  // lunar month: Pha
        // Kinh Trap fell at 20:58 on 5 March 2026: its day repeats the truc of
        // the day before.
        {2026y / March / 4, "", "Be", ""},
        {2026y / March / 5, "", "Be", "Giác"},
        {2025y / March / 31, "", "Thanh", ""},      // lunar month: Nguy
        {2036y / October / 10, "", "Kien", "Ngưu"}, // lunar month: Tru
        {2026y / March / 16, "", "Khai", "Nguy"},
        {2025y / April / 23, "Dan, Thin, Ty, Than, Dau, Hoi", "", "Sâm"},
        {2023y / February / 2, "", "Man", "Tỉnh"},
        {2056y / January / 28, "Ti, Dan, Meo, Ngo, Mui, Dau", "Man", "Cang"},
        {1973y / January / 3, "", "Be", "Bích"},
    };
    for (const auto& c : cases) {
        const int day = daysOf(c.day);
        EXPECT_EQ(unlessEmpty(c.hours, hoursText(lich::auspiciousHours(lich::dayName(day).branch))), c.hours)
            << lichtest::dateText(c.day);
        EXPECT_EQ(unlessEmpty(c.truc, lichtest::trucNames[lich::trucOfDay(day)]), c.truc)
            << lichtest::dateText(c.day);
        EXPECT_EQ(unlessEmpty(c.mansion, mansionsWritten[lich::mansionOf(day)]), c.mansion)
            << lichtest::dateText(c.day);
    }
}

// The hours as the almanacs list them for each pair of day branches.
TEST(Almanac, AuspiciousHoursOfEveryDayBranchAreTheAlmanacsList) {
    for (int branch = 0; branch < 12; ++branch) {
        EXPECT_EQ(hoursText(lich::auspiciousHours(branch)), lichtest::auspiciousHoursListed[branch % 6])
            << lichtest::branches[branch];
    }
}

TEST(Almanac, DoubleHoursRunFromElevenAtNightTwoHoursEach) {
    for (int branch = 0; branch < 12; ++branch) {
        EXPECT_EQ(lich::doubleHourTexts[branch],
                  std::string(lichtest::branches[branch]) + " (" + lichtest::doubleHourSpans[branch] + ")");
    }
}

// The month that each tiet opens, as the almanacs name it; the principal
// term after it falls in the same month.
TEST(Almanac, EachTietOpensTheMonthOfItsBranch) {
    for (const lichtest::TietMonth& tiet : lichtest::tietMonths) {
        const int term = tiet.longitude / 15;
        EXPECT_EQ(lichtest::branches[lich::solarMonthBranch(term)], std::string(tiet.branch)) << tiet.name;
        EXPECT_EQ(lich::solarMonthBranch((term + 1) % 24), lich::solarMonthBranch(term)) << tiet.name;
    }
}

// The days of the tiet as the generator lists them: the terms at 15 + 30k
// degrees.
std::vector<int> listedTietDays() {
    std::vector<int> tietDays;
    for (const lichtest::ListedTerm& term : lichtest::listedTerms()) {
        if (term.longitude % 30 == 15) {
            tietDays.push_back(daysOf(term.day));
        }
    }
    return tietDays;
}

// The first day of the solar year `y` whose truc does not follow the day
// before's as a day of its kind must, or the count of tiet days if it
// does not hold twelve; "" when the year holds.
std::string trucFaultOfYear(int y, const std::vector<int>& tietDays) {
    int repeats = 0;
    for (int day = lich::daysFromCivil(y, 1, 1); day <= lich::daysFromCivil(y, 12, 31); ++day) {
        const bool tietDay = std::binary_search(tietDays.begin(), tietDays.end(), day);
        const int before = lich::trucOfDay(day - 1);
        if (lich::trucOfDay(day) != (tietDay ? before : (before + 1) % lich::trucCount)) {
            return lichtest::dateText(sys_days{days{day}}) + (tietDay ? ", a tiet," : "") + " follows " +
                   lichtest::trucNames[before] + " with " + lichtest::trucNames[lich::trucOfDay(day)];
        }
        repeats += tietDay ? 1 : 0;
    }
    return repeats == 12 ? "" : std::to_string(repeats) + " tiet days";
}

// Over every day of the range, the truc takes the next in turn, except on
// the day of a tiet, which repeats the truc of the day before: twelve
// repeats in every solar year. A truc by the lunar month, a tiet's day
// counted in the month before, or a month opened by another term would
// break it.
TEST(Almanac, TrucRepeatsOnTheTwelveTietDaysAndNoOthers) {
    const std::vector<int> tietDays = listedTietDays();
    ASSERT_FALSE(tietDays.empty());
    for (int y = 1800; y <= 2199; ++y) {
        ASSERT_EQ(trucFaultOfYear(y, tietDays), "") << y;
    }
}

// The mansions take the days in turn, and each keeps its weekday: Giac (0)
// on a Thursday, the others one weekday on for each place after it; on
// every day of the range.
TEST(Almanac, EveryMansionKeepsItsWeekdayGiacOnThursday) {
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        const int mansion = lich::mansionOf(day);
        ASSERT_EQ(mansion, (lich::mansionOf(day - 1) + 1) % lich::mansionCount)
            << lichtest::dateText(sys_days{days{day}});
        ASSERT_EQ(weekday{sys_days{days{day}}}, Thursday + days{mansion})
            << lichtest::dateText(sys_days{days{day}}) << ": mansion " << mansion;
    }
}

} // namespace
