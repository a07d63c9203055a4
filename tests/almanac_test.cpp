// The fixed-rule lines of a day page against the lists the almanacs print,
// the days as public day pages print them and <chrono>'s weekdays; the
// rules that take the lunar date through the calendar, on every day of the
// range.
#include "almanac.hpp"
#include "almanac_text.hpp"
#include "names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "almanac_oracle.hpp"
#include "lunar.hpp"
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

// The lunar date of the solar day `day` by today's rule.
lich::LunarDate lunarDateOf(int day) {
    return lich::lunarFromDays(day);
}

std::string dayText(int day) {
    return lichtest::dateText(sys_days{days{day}});
}

std::string daysToAvoidText(unsigned kinds) {
    std::string text;
    for (int kind = 0; kind < lich::dayToAvoidKinds; ++kind) {
        if ((kinds >> kind & 1U) != 0) {
            text += (text.empty() ? "" : ", ") + std::string(lich::dayToAvoidNames[kind]);
        }
    }
    return text;
}

// "16/6 nhuan"
std::string lunarDayText(const lich::LunarDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + (date.leap ? " nhuan" : "");
}

// A day as public day pages print it: its lunar date, its spirit and
// whether it is of the yellow path, the year's nap am and the days to
// avoid; empty where a page was not read for that line.
struct DayPage {
    sys_days day;
    const char* lunar;
    const char* spirit; // "Thanh Long, hoang dao"
    const char* yearNapAm;
    const char* toAvoid;
};

// What the library gives `page.day`, with the lines that `page` leaves
// empty left empty, in the order of DayPage, separated by "; ".
std::string libraryPage(const DayPage& page) {
    const int day = daysOf(page.day);
    const lich::LunarDate lunar = lunarDateOf(day);
    const int spirit = lich::daySpiritOf(lich::dayName(day).branch, lunar.month);
    const std::string spiritText = std::string(lich::daySpiritNames[spirit]) +
                                   (lich::spiritOfYellowPath[spirit] ? ", hoang dao" : ", hac dao");
    return lunarDayText(lunar) + "; " + unlessEmpty(page.spirit, spiritText) + "; " +
           unlessEmpty(page.yearNapAm, lich::napAmNames[lich::napAmOf(lich::yearName(lunar.year))]) + "; " +
           daysToAvoidText(lich::daysToAvoidOf(lunar));
}

TEST(Almanac, DayPagesKnownDaysHold) {
    const DayPage pages[] = {
        {2027y / January / 1, "24/11", "Thien Lao, hac dao", "Thien Ha Thuy", ""},
        {2055y / August / 8, "16/6 nhuan", "Thanh Long, hoang dao", "", ""},
        {2023y / March / 30, "9/2 nhuan", "Huyen Vu, hac dao", "Kim Bach Kim", ""},
        {2166y / December / 3, "11/10 nhuan", "Ngoc Duong, hoang dao", "", ""},
        {2025y / August / 2, "9/6 nhuan", "Kim Duong, hoang dao", "", ""},
        {2025y / April / 15, "18/3", "", "", "Tam nuong"},
        {1992y / November / 17, "23/10", "", "", "Nguyet ky, Duong cong ky nhat"},
    };
    for (const DayPage& page : pages) {
        EXPECT_EQ(libraryPage(page),
                  std::string(page.lunar) + "; " + page.spirit + "; " + page.yearNapAm + "; " + page.toAvoid)
            << lichtest::dateText(page.day);
    }
    // 1 January 2027, Canh Thin: the rest of its page.
    const lich::CycleName canhThin = lich::dayName(daysOf(2027y / January / 1));
    EXPECT_EQ(lich::napAmNames[lich::napAmOf(canhThin)], std::string("Bach Lap Kim"));
    EXPECT_EQ(lich::branchNames[lich::clashingBranchOf(canhThin.branch)], std::string("Tuat"));
    EXPECT_EQ(lich::directionNames[lich::hyThanDirectionOf(canhThin.stem)].text, std::string("Tay Bac"));
    EXPECT_EQ(lich::directionNames[lich::hacThanDirectionOf(lich::cycleIndexOf(canhThin))].text,
              std::string("Tay"));
}

// The day's spirits walked over the days: what each month number's spirits
// fell on, and each ordinary month's spirit by the day's branch, for its
// leap twin to be compared with.
class SpiritWalk {
public:
    // The first fault of `day`, or "": its spirit not the almanacs', not of
    // the path the almanacs give it, in a leap month not the ordinary
    // month's, or twelve days of its month running without six of the
    // yellow path.
    std::string faultOf(int day) {
        const lich::LunarDate lunar = lunarDateOf(day);
        const int branch = lich::dayName(day).branch;
        const int spirit = lich::daySpiritOf(branch, lunar.month);
        const std::string listed =
            lichtest::daySpirits[lichtest::daySpiritIndex(sys_days{days{day}}, lunar.month)].name;
        if (lich::daySpiritNames[spirit] != listed ||
            lich::spiritOfYellowPath[spirit] != lichtest::daySpirits[spirit].yellowPath) {
            return dayText(day) + ": " + lich::daySpiritNames[spirit] + ", not " + listed;
        }
        branchesOfMonthAndSpirit_[{lunar.month, spirit}].insert(branch);
        if (!lunar.leap) {
            ordinarySpirit_[{lunar.month, branch}] = spirit;
        } else if (ordinarySpirit_.at({lunar.month, branch}) != spirit) {
            return dayText(day) + ", of a leap month, differs from its ordinary month";
        }
        leapDays_ += lunar.leap ? 1 : 0;
        yellowPathDays_.resize(lunar.day == 1 ? 0 : yellowPathDays_.size());
        yellowPathDays_.push_back(lich::spiritOfYellowPath[spirit]);
        if (yellowPathDays_.size() >= 12 &&
            std::count(yellowPathDays_.end() - 12, yellowPathDays_.end(), true) != 6) {
            return "the twelve days to " + dayText(day) + " do not hold six of the yellow path";
        }
        return {};
    }

    // The first pair of a month number and a spirit that fell on more
    // than one branch of day, or "".
    std::string branchesFault() const {
        for (const auto& [monthAndSpirit, branches] : branchesOfMonthAndSpirit_) {
            if (branches.size() != 1) {
                return "month " + std::to_string(monthAndSpirit.first) + ", spirit " +
                       std::to_string(monthAndSpirit.second) + ": " + std::to_string(branches.size()) +
                       " branches";
            }
        }
        return branchesOfMonthAndSpirit_.size() == std::size_t{12} * 12 ? ""
                                                                        : "not every spirit in every month";
    }

    long long leapDays() const { return leapDays_; }

private:
    std::map<std::pair<int, int>, std::set<int>> branchesOfMonthAndSpirit_;
    std::map<std::pair<int, int>, int> ordinarySpirit_;
    std::vector<bool> yellowPathDays_; // the days of the month so far
    long long leapDays_ = 0;
};

// Over every day of the range, through the calendar: each spirit falls on
// the day branches that its month gives it, as the almanacs place Thanh
// Long, and a leap month's days have the spirits of its ordinary month's;
// within a month, any twelve days running hold six of the yellow path.
TEST(Almanac, DaySpiritsFollowTheLunarMonthLeapMonthsTheirNumber) {
    SpiritWalk walk;
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        ASSERT_EQ(walk.faultOf(day), "");
    }
    EXPECT_GT(walk.leapDays(), 140 * 29);
    EXPECT_EQ(walk.branchesFault(), "");
}

// The first fault of the nap am of `day` and of its lunar year, or "".
std::string napAmFault(int day) {
    const lich::CycleName name = lich::dayName(day);
    const int place = lichtest::cyclePlace(name.stem, name.branch);
    if (lich::cycleIndexOf(name) != place ||
        lich::napAmNames[lich::napAmOf(name)] != std::string(lichtest::napAmNames[place / 2])) {
        return dayText(day) + ": the day's nap am " + lich::napAmNames[lich::napAmOf(name)];
    }
    if ((lich::napAmOf(name) != lich::napAmOf(lich::dayName(day - 1))) != (place % 2 == 0)) {
        return dayText(day) + ": the nap am does not change on the days of even place alone";
    }
    const lich::LunarDate lunar = lunarDateOf(day);
    const lich::CycleName year = lich::yearName(lunar.year);
    if (lich::napAmNames[lich::napAmOf(year)] !=
        std::string(lichtest::napAmNames[lichtest::cyclePlace(year.stem, year.branch) / 2])) {
        return dayText(day) + ": the year's nap am " + lich::napAmNames[lich::napAmOf(year)];
    }
    const bool tet = lunar.month == 1 && !lunar.leap && lunar.day == 1;
    if ((lich::yearName(lunarDateOf(day - 1).year).branch != year.branch) != tet) {
        return dayText(day) + ": the year's name changes on another day than Tet";
    }
    return {};
}

// Each pair of consecutive names of the cycle, Giap Ti and At Suu the
// first, shares its nap am, and no other day does: over every day, the
// day's changes on the days of even place; the year's is its lunar year's,
// and changes at Tet.
TEST(Almanac, NapAmIsSharedByPairsOfConsecutiveCycleDays) {
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        ASSERT_EQ(napAmFault(day), "");
    }
}

// Every day of the range that the almanac lists as one to avoid, and no
// other, in the order the day page joins them; each kind found.
TEST(Almanac, EveryListedDayToAvoidAndNoOther) {
    long long found[lich::dayToAvoidKinds] = {};
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        const lich::LunarDate lunar = lunarDateOf(day);
        const unsigned kinds = lich::daysToAvoidOf(lunar);
        ASSERT_EQ(daysToAvoidText(kinds), lichtest::daysToAvoid(lunar.day, lunar.month, lunar.leap))
            << dayText(day);
        for (int kind = 0; kind < lich::dayToAvoidKinds; ++kind) {
            found[kind] += kinds >> kind & 1U;
        }
    }
    // Six days a month, three, and thirteen a year (month 7 having two),
    // over the some 4950 months of 400 years.
    EXPECT_GT(found[0], 4900 * 6 - 200);
    EXPECT_GT(found[1], 4900 * 3 - 100);
    EXPECT_GT(found[2], 399 * 13 - 10);
}

// Xung tuoi: each branch clashes with the one opposite, as the almanacs
// pair them.
TEST(Almanac, EachBranchClashesWithTheOneOpposite) {
    for (int branch = 0; branch < 12; ++branch) {
        EXPECT_EQ(lich::branchNames[lich::clashingBranchOf(branch)],
                  std::string(lichtest::clashingBranches[branch]))
            << lich::branchNames[branch];
    }
}

// "Hy than Dong Bac, Hac than tren troi": the directions of a day whose
// name in the cycle is `name`, by the library.
std::string directionsOf(lich::CycleName name) {
    return std::string("Hy than ") + lich::directionNames[lich::hyThanDirectionOf(name.stem)].text +
           ", Hac than " + lich::directionNames[lich::hacThanDirectionOf(lich::cycleIndexOf(name))].text;
}

// Hac than goes round once in the sixty days of the cycle, in the almanac's
// runs from Ky Dau; Hy than keeps the direction of the day's stem; on every
// day of the range.
TEST(Almanac, HacThanGoesRoundInTheSixtyDaysHyThanByTheStem) {
    int runs = 0;
    for (int place = 0; place < 60; ++place) {
        const int direction = lich::hacThanDirectionOf(place);
        EXPECT_EQ(lich::directionNames[direction].text, lichtest::hacThanDirection(place)) << place;
        runs += direction != lich::hacThanDirectionOf((place + 59) % 60) ? 1 : 0;
    }
    EXPECT_EQ(runs, 9);
    for (int day = firstSolarDay; day <= lastSolarDay; ++day) {
        const lich::CycleName name = lich::dayName(day);
        const std::string listed = "Hy than " + lichtest::hyThanDirection(name.stem) + ", Hac than " +
                                   lichtest::hacThanDirection(lichtest::cyclePlace(name.stem, name.branch));
        ASSERT_EQ(directionsOf(name), listed) << dayText(day);
    }
}

} // namespace
