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

// The oracle's words for a day off.
std::string markerOf(lich::DayOff off) {
    switch (off) {
    case lich::DayOff::whole:
        return " (nghi)";
    case lich::DayOff::afternoon:
        return " (nghi buoi chieu)";
    case lich::DayOff::none:
        break;
    }
    return "";
}

// "Tet Nguyen Dan (nghi) 10/2/2024; ...": what a list holds, to compare
// whole.
std::string festivalText(const lich::DayMarks& marks) {
    std::string text;
    for (int at = 0; at < marks.festivalCount; ++at) {
        text += std::string(marks.festivals[at].festival->name) + markerOf(marks.festivals[at].off) + " " +
                dateOf(marks.festivals[at].day) + "; ";
    }
    return text;
}
std::string festivalText(const std::vector<ListedFestival>& festivals) {
    std::string text;
    for (const ListedFestival& festival : festivals) {
        text += festival.name + festival.marker + " " + lichtest::dateText(festival.day) + "; ";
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
              "Quoc Khanh (nghi) 2/9/2020; Le Vu Lan 2/9/2020; ");
}

// Published facts on both sides of each seam of the festivals' years and of
// the days off: the decrees' days of coming into force (5/3/1946, 26/7/1946,
// 17/2/1951, 12/2/1959, 22/1/1977, 1/1/1995, 2/4/2007) and the years the
// days of remembrance began. With the South's calendar then in use, no day
// off before 30/4/1975.
TEST(DayMarks, DaysOffAndFestivalsFollowTheLawOfEachYear) {
    const lich::LunarCalendar south{lich::Reckoning::south};
    const struct {
        sys_days day;
        const char* festivals;
        const lich::LunarCalendar& calendar = lich::todaysRule;
    } cases[] = {
        {1946y / January / 1, "Tet Duong Lich 1/1/1946; "},
        {1947y / January / 1, "Tet Duong Lich (nghi) 1/1/1947; "},
        {1946y / February / 2, "Tet Nguyen Dan 2/2/1946; "},
        {1947y / January / 22, "Tet Nguyen Dan (nghi) 22/1/1947; "},
        {1944y / August / 19, ""},
        {1946y / August / 19, "Ngay Cach Mang Thang Tam (nghi) 19/8/1946; "},
        {1950y / August / 19, "Ngay Cach Mang Thang Tam (nghi) 19/8/1950; That Tich 19/8/1950; "},
        {1951y / August / 19, "Ngay Cach Mang Thang Tam 19/8/1951; "},
        {1950y / December / 25, "Le Giang Sinh 25/12/1950; "},
        {1951y / December / 25, "Le Giang Sinh (nghi) 25/12/1951; "},
        {1976y / December / 25, "Le Giang Sinh (nghi) 25/12/1976; "},
        {1977y / December / 25, "Le Giang Sinh 25/12/1977; "},
        {1959y / February / 9, "Mung 2 Tet 9/2/1959; "},
        {1960y / January / 29, "Mung 2 Tet (nghi) 29/1/1960; "},
        {1958y / February / 17, "Giao Thua 17/2/1958; "},
        {1960y / January / 27, "Giao Thua (nghi buoi chieu) 27/1/1960; "},
        {1976y / January / 30, "Giao Thua (nghi buoi chieu) 30/1/1976; "},
        {1977y / February / 17, "Giao Thua (nghi) 17/2/1977; "},
        {1850y / April / 30, ""},
        {1974y / April / 30, ""},
        {1975y / April / 30, "Ngay Giai Phong Mien Nam 30/4/1975; "},
        {1976y / April / 30, "Ngay Giai Phong Mien Nam 30/4/1976; "},
        {1977y / April / 30, "Ngay Giai Phong Mien Nam (nghi buoi chieu) 30/4/1977; "},
        {1994y / April / 30, "Ngay Giai Phong Mien Nam (nghi buoi chieu) 30/4/1994; "},
        {1995y / April / 30, "Ngay Giai Phong Mien Nam (nghi) 30/4/1995; "},
        {1976y / September / 3, ""},
        {1977y / September / 3, "Quoc Khanh (nghi) 3/9/1977; "},
        {1994y / September / 3, "Quoc Khanh (nghi) 3/9/1994; "},
        {1995y / September / 3, ""},
        {1944y / September / 2, "Le Vu Lan 2/9/1944; "},
        {1945y / September / 2, "Quoc Khanh 2/9/1945; "},
        {1994y / February / 12, "Mung 3 Tet 12/2/1994; "},
        {1995y / February / 2, "Mung 3 Tet (nghi) 2/2/1995; "},
        {2006y / April / 7, "Gio To Hung Vuong 7/4/2006; "},
        {2007y / April / 26, "Gio To Hung Vuong (nghi) 26/4/2007; "},
        {1981y / November / 20, ""},
        {1982y / November / 20, "Ngay Nha Giao Viet Nam 20/11/1982; "},
        {2025y / November / 24, ""},
        {2026y / November / 24, "Ngay Van Hoa Viet Nam 24/11/2026; "},
        {1960y / February / 3, ""},
        {1961y / February / 3, "Ngay Thanh Lap Dang Cong San Viet Nam 3/2/1961; "},
        {1913y / March / 8, ""},
        {1914y / March / 8, "Quoc Te Phu Nu 8/3/1914; "},
        {1889y / May / 1, ""},
        {1890y / May / 19, "Ngay Sinh Chu Tich Ho Chi Minh 19/5/1890; "},
        {1953y / May / 7, ""},
        {1954y / October / 10, "Ngay Giai Phong Thu Do 10/10/1954; "},
        {1943y / December / 22, ""},
        {1944y / December / 22, "Ngay Thanh Lap Quan Doi Nhan Dan Viet Nam 22/12/1944; "},
        {1946y / July / 27, ""},
        {1947y / July / 27, "Ngay Thuong Binh - Liet Si 27/7/1947; "},
        {1949y / June / 1, "Tet Doan Ngo 1/6/1949; "},
        {1950y / June / 1, "Quoc Te Thieu Nhi 1/6/1950; "},
        {1929y / October / 20, ""},
        {1930y / October / 20, "Ngay Phu Nu Viet Nam 20/10/1930; "},
        {2199y / December / 25, "Le Giang Sinh 25/12/2199; "},
        {2200y / January / 1, "Tet Duong Lich (nghi) 1/1/2200; "},
        {1970y / September / 2, "Quoc Khanh 2/9/1970; ", south},
        {1975y / January / 1, "Tet Duong Lich 1/1/1975; ", south},
        {1975y / May / 1, "Quoc Te Lao Dong (nghi) 1/5/1975; ", south},
        {1970y / September / 2, "Quoc Khanh (nghi) 2/9/1970; "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(festivalText(lich::dayMarks(c.calendar, daysOf(c.day), daysOf(c.day))), c.festivals)
            << lichtest::dateText(c.day);
    }
}

// One walk over the whole range, from the first day to the last.
TEST(DayMarks, EveryFestivalOfTheRangeComesInOrder) {
    const int first = lich::daysFromCivil(lich::firstSolarYear, 1, 1);
    const int last = daysOf(lichtest::lastListedDay());
    std::vector<ListedFestival> walked;
    lich::forEachFestival(lich::todaysRule, first, last, [&walked](int day, const lich::Festival& festival) {
        walked.push_back(
            {sys_days{days{day}}, festival.name, markerOf(lich::dayOffOf(lich::todaysRule, festival, day))});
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
