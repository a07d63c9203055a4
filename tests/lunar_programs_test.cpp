// lunardate, solardate and lunarcal end to end: the real programs, fed on
// standard input, their whole output compared with what the generator's
// listing of the months and <chrono> give.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "lunar_listing.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
using namespace std::chrono;

constexpr const char* lunardatePrompt = "Nhap ngay, thang, nam: ";
constexpr const char* solardatePrompt = "Nhap ngay, thang, nam am lich: ";
constexpr const char* lunarcalPrompt = "Nhap thang, nam: ";

std::string dateInput(sys_days day) {
    const year_month_day date{day};
    return std::to_string(unsigned{date.day()}) + " " + std::to_string(unsigned{date.month()}) + " " +
           std::to_string(int{date.year()});
}

// What lunardate prints for `day`, which lies in `month`.
std::string lunardateOutput(sys_days day, const ListedMonth& month) {
    const int dayOfMonth = static_cast<int>((day - month.firstDay).count()) + 1;
    const long long monthStem = 12LL * month.year + month.month + 3;
    return std::string(lunardatePrompt) + solarLine(day) + "\n" + lunarLine(month, dayOfMonth) + "\n" +
           "Ngay " + cycleName(julianDay(day) + 9, julianDay(day) + 1) + ", thang " +
           cycleName(monthStem, month.month + 1) + ", nam " + cycleName(month.year + 6, month.year + 8) +
           "\n";
}

void expectSuccess(const RunResult& run, const std::string& out, const std::string& where) {
    ASSERT_EQ(run.out, out) << where;
    ASSERT_EQ(run.err, "") << where;
    ASSERT_EQ(run.status, 0) << where;
}

// The listed months whose lunar year lies in the century from `from`.
std::vector<ListedMonth> monthsOfCentury(int from) {
    std::vector<ListedMonth> months;
    for (const ListedMonth& month : listedMonths()) {
        if (month.year >= from && month.year < from + 100) {
            months.push_back(month);
        }
    }
    return months;
}

// The range in four parts, so that they run side by side.
class EveryCentury : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Lunar, EveryCentury, testing::Values(1800, 1900, 2000, 2100));

// Where a wrong table would show first: the first day of every lunar month
// and the day before it.
TEST_P(EveryCentury, LunardateNamesTheDaysAroundEveryNewMoon) {
    const std::vector<ListedMonth>& all = listedMonths();
    for (std::size_t at = 1; at < all.size(); ++at) {
        const year_month_day first{all[at].firstDay};
        if (int{first.year()} < GetParam() || int{first.year()} >= GetParam() + 100) {
            continue;
        }
        for (const auto& [day, month] :
             {std::pair{all[at].firstDay, all[at]}, {all[at].firstDay - days{1}, all[at - 1]}}) {
            if (year_month_day{day}.year() >= year{1800}) {
                expectSuccess(runProgram(lunardate, dateInput(day)), lunardateOutput(day, month),
                              dateInput(day));
            }
        }
    }
}

// Day 1 and day 30 of every lunar month, the leap twins together.
TEST_P(EveryCentury, SolardateFindsTheFirstAndTheThirtiethOfEveryMonth) {
    const std::vector<ListedMonth> months = monthsOfCentury(GetParam());
    ASSERT_FALSE(months.empty());
    for (std::size_t at = 0; at < months.size(); ++at) {
        const ListedMonth& month = months[at];
        if (month.leap) {
            continue; // answered with the month of its number
        }
        const ListedMonth* twin = at + 1 < months.size() && months[at + 1].leap ? &months[at + 1] : nullptr;
        const std::string date = std::string(" ")
                                     .append(std::to_string(month.month))
                                     .append(" ")
                                     .append(std::to_string(month.year));
        std::string first = solardatePrompt + lunarLine(month, 1) + "\n" + solarLine(month.firstDay) + "\n";
        std::string thirtieth = solardatePrompt;
        if (month.length == 30) {
            thirtieth += lunarLine(month, 30) + "\n" + solarLine(month.firstDay + days{29}) + "\n";
        }
        if (twin != nullptr) {
            first += lunarLine(*twin, 1) + "\n" + solarLine(twin->firstDay) + "\n";
            if (twin->length == 30) {
                thirtieth += lunarLine(*twin, 30) + "\n" + solarLine(twin->firstDay + days{29}) + "\n";
            }
        }
        expectSuccess(runProgram(solardate, "1" + date), first, "1" + date);
        const RunResult run = runProgram(solardate, "30" + date);
        if (thirtieth == solardatePrompt) {
            const std::string err = "Loi: " + monthText(month) + " chi co 29 ngay\n";
            ASSERT_EQ(run.out, thirtieth) << "30" << date;
            ASSERT_EQ(run.err, err) << "30" << date;
            ASSERT_EQ(run.status, 1) << "30" << date;
        } else {
            expectSuccess(run, thirtieth, "30" + date);
        }
    }
}

// The lunar day under every solar day, and the lunar months named above the
// grid, for every month of the century.
TEST_P(EveryCentury, LunarcalPutsTheLunarDayUnderEverySolarDay) {
    const std::vector<ListedMonth>& all = listedMonths();
    std::size_t at = 0;
    for (int y = GetParam(); y < GetParam() + 100; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const sys_days first{year{y} / month{m} / 1};
            const sys_days last{year{y} / month{m} / std::chrono::last};
            while (all[at].firstDay + days{all[at].length} <= first) {
                ++at;
            }
            std::string expected = std::string(lunarcalPrompt) + "Duong lich: thang " + std::to_string(m) +
                                   " nam " + std::to_string(y) + "\nAm lich: " + monthText(all[at]);
            for (std::size_t next = at + 1; all[next].firstDay <= last; ++next) {
                expected += ", " + monthText(all[next]);
            }
            expected += "\n     CN    Hai     Ba     Tu    Nam    Sau    Bay\n";
            const std::string where = std::to_string(m) + " " + std::to_string(y);
            const RunResult run = runProgram(lunarcal, where);
            ASSERT_EQ(run.status, 0) << where;
            ASSERT_EQ(run.out.substr(0, expected.size()), expected) << where;
            const std::vector<std::string> lines =
                splitLines(std::string_view(run.out).substr(expected.size()));
            ASSERT_EQ(lines.size() % 2, 0U) << where;
            std::vector<std::string> solarRows;
            std::size_t month = at;
            for (std::size_t row = 0; row < lines.size(); row += 2) {
                solarRows.push_back(lines[row]);
                const std::string& solar = lines[row];
                const std::string& lunar = lines[row + 1];
                ASSERT_EQ(lunar.size(), solar.size()) << where << " row " << row / 2;
                for (std::size_t cell = 0; cell < solar.size(); cell += 7) {
                    if (solar.substr(cell, 7) == "       ") {
                        ASSERT_EQ(lunar.substr(cell, 7), "       ") << where;
                        continue;
                    }
                    const unsigned day = static_cast<unsigned>(std::stoi(solar.substr(cell, 7)));
                    const sys_days date{year{y} / std::chrono::month{m} / std::chrono::day{day}};
                    while (all[month].firstDay + days{all[month].length} <= date) {
                        ++month;
                    }
                    const int lunarDay = static_cast<int>((date - all[month].firstDay).count()) + 1;
                    std::string shown = std::to_string(lunarDay);
                    if (lunarDay == 1 || day == 1) {
                        shown.append("/")
                            .append(std::to_string(all[month].month))
                            .append(all[month].leap ? "N" : "");
                    }
                    ASSERT_EQ(lunar.substr(cell, 7), std::string(7 - shown.size(), ' ') + shown)
                        << where << " day " << day;
                }
            }
            ASSERT_EQ(checkGrid(solarRows, 7, y, static_cast<int>(m), false), "") << where << ":\n"
                                                                                  << run.out;
        }
    }
}

} // namespace
