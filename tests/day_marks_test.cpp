// The solar terms and festivals of a span as the programs list them, against
// the days that published calendars give and against the oracle built from
// the generator's listings, over the whole range.
#include "day_marks.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "day_marks_oracle.hpp"
#include "lunar.hpp"
#include "lunar_listing.hpp"
#include "lunar_text.hpp"

namespace {

using namespace std::chrono;
using lichtest::ListedFestival;
using lichtest::ListedTerm;

int daysOf(sys_days day) {
    return static_cast<int>(day.time_since_epoch().count());
}

std::string dateOf(int days) {
    return lichtest::dateText(sys_days{std::chrono::days{days}});
}

// "Tet Nguyen Dan 10/2/2024; ...": what a list holds, to compare whole.
std::string festivalText(const lich::DayMarks& marks) {
    std::string text;
    for (int at = 0; at < marks.festivalCount; ++at) {
        text +=
            std::string(marks.festivals[at].festival->name) + " " + dateOf(marks.festivals[at].day) + "; ";
    }
    return text;
}
std::string festivalText(const std::vector<ListedFestival>& festivals) {
    std::string text;
    for (const ListedFestival& festival : festivals) {
        text += festival.name + " " + lichtest::dateText(festival.day) + "; ";
    }
    return text;
}
std::string termText(const lich::DayMarks& marks) {
    std::string text;
    for (int at = 0; at < marks.termCount; ++at) {
        text += std::string(lich::solarTermNames[marks.terms[at].term]) + " " + dateOf(marks.terms[at].day) +
                "; ";
    }
    return text;
}
std::string termText(const std::vector<ListedTerm>& terms) {
    std::string text;
    for (const ListedTerm& term : terms) {
        text += std::string(lichtest::solarTerms[term.longitude / 15]) + " " + lichtest::dateText(term.day) +
                "; ";
    }
    return text;
}

// The first and the last day of a lunar year.
struct Span {
    int first;
    int last;
};
Span lunarYearSpan(int year) {
    const lich::LunarYear lunar = lich::lunarYear(year);
    int last = lunar.firstDay - 1;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        last += lunar.lengthAt(index);
    }
    return {lunar.firstDay, last};
}

int countOfTerm(const lich::DayMarks& marks, int term) {
    int count = 0;
    for (int at = 0; at < marks.termCount; ++at) {
        count += marks.terms[at].term == term ? 1 : 0;
    }
    return count;
}

// The days in the list of the festival `name`: "6/9/2025; ".
std::string daysOfFestival(const lich::DayMarks& marks, const std::string& name) {
    std::string found;
    for (int at = 0; at < marks.festivalCount; ++at) {
        if (marks.festivals[at].festival->name == name) {
            found += dateOf(marks.festivals[at].day) + "; ";
        }
    }
    return found;
}

const lich::FestivalDay* findFestival(const lich::DayMarks& marks, const std::string& name) {
    for (int at = 0; at < marks.festivalCount; ++at) {
        if (marks.festivals[at].festival->name == name) {
            return &marks.festivals[at];
        }
    }
    return nullptr;
}

// The lunar festivals of the list that fall in a leap month: none should.
std::string lunarFestivalsInLeapMonths(const lich::DayMarks& marks) {
    std::string found;
    for (int at = 0; at < marks.festivalCount; ++at) {
        if (marks.festivals[at].festival->lunar && lich::lunarFromDays(marks.festivals[at].day).leap) {
            found += std::string(marks.festivals[at].festival->name) + " " + dateOf(marks.festivals[at].day) +
                     "; ";
        }
    }
    return found;
}

// What the list of [first, last] holds that the oracle does not, or "".
std::string marksFault(sys_days first, sys_days last) {
    const lich::DayMarks marks = lich::dayMarks(lich::todaysRule, daysOf(first), daysOf(last));
    const std::string festivals = festivalText(lichtest::festivalsIn(first, last));
    const std::string terms = termText(lichtest::termsIn(first, last));
    if (festivalText(marks) != festivals) {
        return "festivals " + festivalText(marks) + "instead of " + festivals;
    }
    if (termText(marks) != terms) {
        return "terms " + termText(marks) + "instead of " + terms;
    }
    return {};
}

constexpr int lapXuan = 21;

// The lunar year 2024 runs from Tet on 10 February 2024 to 28 January 2025:
// Lap Xuan of 4 February 2024 comes before it, that of 3 February 2025
// after it. The lunar year 2025, with its leap 6th month, holds both.
TEST(DayMarks, ALunarYearHoldsNoLapXuanOrTwo) {
    const Span year2024 = lunarYearSpan(2024);
    ASSERT_EQ(dateOf(year2024.first) + " " + dateOf(year2024.last), "10/2/2024 28/1/2025");
    const lich::DayMarks marks2024 = lich::dayMarks(lich::todaysRule, year2024.first, year2024.last);
    EXPECT_EQ(countOfTerm(marks2024, lapXuan), 0);
    EXPECT_EQ(marks2024.termCount, 23);

    const Span year2025 = lunarYearSpan(2025);
    EXPECT_EQ(lich::lunarYear(2025).monthCount(), 13);
    EXPECT_EQ(year2025.last - year2025.first + 1, 384);
    const lich::DayMarks marks2025 = lich::dayMarks(lich::todaysRule, year2025.first, year2025.last);
    ASSERT_EQ(marks2025.termCount, 25);
    EXPECT_EQ(countOfTerm(marks2025, lapXuan), 2);
    EXPECT_EQ(termText(lich::dayMarks(lich::todaysRule, year2025.first, year2025.first + 5)),
              "Lap Xuan 3/2/2025; ");
    EXPECT_EQ(termText(lich::dayMarks(lich::todaysRule, year2025.last - 12, year2025.last)),
              "Lap Xuan 4/2/2026; ");
}

// A festival of a lunar month falls in the month of that number, never in
// its leap twin: Le Phat Dan of 2020 on 15/4 and not on the 15th of the
// leap 4th month; Le Vu Lan of 2025 (leap 6th month) on 15/7, Tet Han Thuc
// of 2023 (leap 2nd month) on 3/3.
TEST(DayMarks, ALeapMonthCarriesNoLunarFestival) {
    const struct {
        int year;
        const char* festival;
        sys_days day;
    } cases[] = {
        {2020, "Le Phat Dan", 2020y / May / 7},
        {2025, "Le Vu Lan", 2025y / September / 6},
        {2023, "Tet Han Thuc", 2023y / April / 22},
    };
    for (const auto& c : cases) {
        const Span span = lunarYearSpan(c.year);
        const lich::DayMarks marks = lich::dayMarks(lich::todaysRule, span.first, span.last);
        EXPECT_EQ(daysOfFestival(marks, c.festival), lichtest::dateText(c.day) + "; ") << c.festival;
        EXPECT_EQ(lunarFestivalsInLeapMonths(marks), "") << c.year;
    }
}

// Giao Thua is the last day of month 12, the 30th or the 29th.
TEST(DayMarks, GiaoThuaIsTheLastDayOfTheTwelfthMonth) {
    const struct {
        int lunarYear;
        sys_days day;
        int lunarDay;
    } cases[] = {
        {2023, 2024y / February / 9, 30},
        {2024, 2025y / January / 28, 29},
        {2025, 2026y / February / 16, 29},
    };
    for (const auto& c : cases) {
        const Span span = lunarYearSpan(c.lunarYear);
        const lich::DayMarks marks = lich::dayMarks(lich::todaysRule, span.first, span.last);
        const lich::FestivalDay* found = findFestival(marks, "Giao Thua");
        ASSERT_NE(found, nullptr) << c.lunarYear;
        EXPECT_EQ(dateOf(found->day), lichtest::dateText(c.day)) << c.lunarYear;
        EXPECT_EQ(found->day, span.last) << c.lunarYear;
        EXPECT_EQ(lich::lunarFromDays(found->day), (lich::LunarDate{c.lunarYear, 12, false, c.lunarDay}));
    }
}

// On 2 September 2020, Quoc Khanh and the full moon of the 7th month: the
// solar festival first.
TEST(DayMarks, ASolarFestivalComesBeforeALunarOneOnTheirDay) {
    const int day = daysOf(2020y / September / 2);
    EXPECT_EQ(festivalText(lich::dayMarks(lich::todaysRule, day, day)),
              "Quoc Khanh 2/9/2020; Le Vu Lan 2/9/2020; ");
}

// One walk over the whole range, from the first day to the last.
TEST(DayMarks, EveryFestivalOfTheRangeComesInOrder) {
    const int first = lich::daysFromCivil(lich::firstSolarYear, 1, 1);
    const int last = daysOf(lichtest::lastListedDay());
    std::vector<ListedFestival> walked;
    lich::forEachFestival(lich::todaysRule, first, last, [&walked](int day, const lich::Festival& festival) {
        walked.push_back({sys_days{days{day}}, festival.name});
    });
    const std::vector<ListedFestival>& listed = lichtest::listedFestivals();
    ASSERT_EQ(walked.size(), listed.size());
    for (std::size_t at = 0; at < listed.size(); ++at) {
        ASSERT_EQ(festivalText({walked[at]}), festivalText({listed[at]})) << at;
    }
}

// Every day of the range as a span of its own: its festivals, the term that
// begins on it, and the term whose period holds it.
TEST(DayMarks, EveryDayAloneHasItsFestivalsAndItsTerm) {
    const sys_days last = lichtest::lastListedDay();
    for (sys_days day{1800y / January / 1}; day <= last; day += days{1}) {
        const lich::DayMarks marks = lich::dayMarks(lich::todaysRule, daysOf(day), daysOf(day));
        ASSERT_EQ(festivalText(marks), festivalText(lichtest::festivalsIn(day, day)))
            << lichtest::dateText(day);
        ASSERT_EQ(termText(marks), termText(lichtest::termsIn(day, day))) << lichtest::dateText(day);
        const ListedTerm inForce = lichtest::termInForce(day);
        ASSERT_EQ(marks.termInForce.day, daysOf(inForce.day)) << lichtest::dateText(day);
        ASSERT_EQ(marks.termInForce.term, inForce.longitude / 15) << lichtest::dateText(day);
    }
}

// The spans the programs list: every lunar year, and every solar month.
TEST(DayMarks, EveryLunarYearHasItsTermsAndFestivals) {
    for (int y = lich::firstLunarYear; y <= lich::lastLunarYear; ++y) {
        const Span span = lunarYearSpan(y);
        ASSERT_EQ(marksFault(sys_days{days{span.first}}, sys_days{days{span.last}}), "") << y;
    }
}

TEST(DayMarks, EverySolarMonthHasItsTermsAndFestivals) {
    for (int y = lich::firstSolarYear; y <= lich::lastSolarYear; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month shown{year{y}, month{m}};
            ASSERT_EQ(marksFault(sys_days{shown / 1}, sys_days{shown / std::chrono::last}), "")
                << m << " " << y;
        }
    }
}

} // namespace
