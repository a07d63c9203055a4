// lunardate, solardate, lunarcal and lunaryear end to end: the real programs, fed on
// standard input, their whole output compared with what the generator's
// listings of the months and the terms, the festivals' rules and <chrono>
// give.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "almanac_oracle.hpp"
#include "day_marks_oracle.hpp"
#include "expect_run.hpp"
#include "grid_oracle.hpp"
#include "lunar_listing.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
using namespace std::chrono;

std::string dateInput(sys_days day) {
    const year_month_day date{day};
    return std::to_string(unsigned{date.day()}) + " " + std::to_string(unsigned{date.month()}) + " " +
           std::to_string(int{date.year()});
}

// The lines under a day of lunardate: the term whose period holds it and,
// on a festival day, its festivals.
std::string dayMarkLines(sys_days day) {
    const ListedTerm term = termInForce(day);
    std::string lines =
        std::string("Tiet khi: ") + solarTerms[term.longitude / 15] + " (tu " + dateText(term.day) + ")\n";
    const std::vector<ListedFestival> festivals = festivalsIn(day, day);
    for (std::size_t at = 0; at < festivals.size(); ++at) {
        lines += (at == 0 ? "Ngay le: " : ", ") + festivals[at].name + festivals[at].marker;
    }
    return festivals.empty() ? lines : lines + "\n";
}

// "mung 1 thang Gieng nam At Ty (1965)": the lunar date of `day` in `months`.
std::string lunarDateIn(const std::vector<ListedMonth>& months, sys_days day) {
    const ListedMonth& month = monthHoldingIn(months, day);
    return lunarLine(month, static_cast<int>((day - month.firstDay).count()) + 1).substr(9);
}

// What the programs call the calendar then in use of `listing`.
std::string thenInUseName(Listing listing) {
    return listing == Listing::north ? "Lich dung luc do" : "Lich mien Nam luc do";
}

// The days of [first, last] on which `listing` gives another date than
// today's rule, each run of them as "5-9", the runs separated by ", ", and
// the days as days of the month ("3, 5-9") or, with `fullDates`, whole
// ("5/10/1964-3/11/1964"); "" where it gives none.
std::string differingRuns(Listing listing, sys_days first, sys_days last, bool fullDates) {
    const auto differs = [listing](sys_days day) {
        return lunarDateIn(calendarMonths(listing), day) != lunarDateIn(calendarMonths(Listing::today), day);
    };
    const auto shown = [fullDates](sys_days day) {
        return fullDates ? dateText(day) : std::to_string(unsigned{year_month_day{day}.day()});
    };
    std::string runs;
    for (sys_days day = first; day <= last; day += days{1}) {
        if (!differs(day)) {
            continue;
        }
        const sys_days from = day;
        while (day < last && differs(day + days{1})) {
            day += days{1};
        }
        runs.append(runs.empty() ? "" : ", ").append(shown(from));
        if (day > from) {
            runs.append("-").append(shown(day));
        }
    }
    return runs;
}

// The line after lunarcal's and lunaryear's lines for the days [first,
// last], answered by today's rule: where the calendar then in use gives one
// of them another date, the North's or else the South's, its differing
// runs; "" elsewhere.
std::string differingDaysLine(sys_days first, sys_days last, bool fullDates) {
    for (const Listing listing : {Listing::north, Listing::south}) {
        const std::string runs = differingRuns(listing, first, last, fullDates);
        if (!runs.empty()) {
            return thenInUseName(listing).append(" khac vao ngay: ").append(runs).append("\n");
        }
    }
    return {};
}

// The line under lunardate's names of `day` where the calendar then in use
// gives it another date than today's rule: the North's, else the South's;
// "" elsewhere.
std::string thenInUseLine(sys_days day) {
    const std::string today = lunarDateIn(calendarMonths(Listing::today), day);
    for (const Listing listing : {Listing::north, Listing::south}) {
        const std::string then = lunarDateIn(calendarMonths(listing), day);
        if (then != today) {
            return thenInUseName(listing) + ": " + then + "\n";
        }
    }
    return {};
}

// What lunardate prints for `day`, which lies in `month`.
std::string lunardateOutput(sys_days day, const ListedMonth& month) {
    const int dayOfMonth = static_cast<int>((day - month.firstDay).count()) + 1;
    const long long monthStem = 12LL * month.year + month.month + 3;
    return std::string(lunardatePrompt) + solarLine(day) + "\n" + lunarLine(month, dayOfMonth) + "\n" +
           "Ngay " + cycleName(julianDay(day) + 9, julianDay(day) + 1) + ", thang " +
           cycleName(monthStem, month.month + 1) + ", nam " + cycleName(month.year + 6, month.year + 8) +
           "\n" + thenInUseLine(day) + dayMarkLines(day) + almanacLines(day, month);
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
    const sys_days from{year{GetParam()} / January / 1};
    const sys_days to{year{GetParam() + 100} / January / 1};
    for (std::size_t at = 1; at < all.size(); ++at) {
        const sys_days newMoon = all[at].firstDay;
        if (newMoon >= from && newMoon < to) {
            expectRun(runProgram(lunardate, dateInput(newMoon)), lunardateOutput(newMoon, all[at]), "", 0,
                      dateInput(newMoon));
        }
        if (newMoon > from && newMoon <= to) {
            const sys_days before = newMoon - days{1};
            expectRun(runProgram(lunardate, dateInput(before)), lunardateOutput(before, all[at - 1]), "", 0,
                      dateInput(before));
        }
    }
}

// Every festival day of the century; the term in force is checked on these
// days and on those around the new moons above, and on every day through
// the library.
TEST_P(EveryCentury, LunardateNamesEveryFestival) {
    const std::vector<ListedFestival> festivals = festivalsIn(
        sys_days{year{GetParam()} / January / 1}, sys_days{year{GetParam() + 99} / December / 31});
    ASSERT_GT(festivals.size(), 100U * 18);
    for (const ListedFestival& festival : festivals) {
        expectRun(runProgram(lunardate, dateInput(festival.day)),
                  lunardateOutput(festival.day, monthHolding(festival.day)), "", 0, dateInput(festival.day));
    }
}

// "mung 10" and "ngay 11": the lunar day changes its word after the 10th,
// both ways.
TEST(LunarPrograms, TheTenthIsMungAndTheEleventhNgay) {
    struct Case {
        const char* program;
        const char* prompt;
        const char* input;
        const char* lunarLine;
    };
    const Case cases[] = {
        {lunardate, lunardatePrompt, "19 2 2024", "Am lich: mung 10 thang Gieng nam Giap Thin (2024)"},
        {lunardate, lunardatePrompt, "20 2 2024", "Am lich: ngay 11 thang Gieng nam Giap Thin (2024)"},
        {lunardate, lunardatePrompt, "1 6 2020", "Am lich: mung 10 thang Tu nhuan nam Canh Ti (2020)"},
        {lunardate, lunardatePrompt, "2 6 2020", "Am lich: ngay 11 thang Tu nhuan nam Canh Ti (2020)"},
        {solardate, solardatePrompt, "10 1 2024", "Am lich: mung 10 thang Gieng nam Giap Thin (2024)"},
        {solardate, solardatePrompt, "11 1 2024", "Am lich: ngay 11 thang Gieng nam Giap Thin (2024)"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(c.program, c.input);
        EXPECT_EQ(run.status, 0) << c.input;
        const std::vector<std::string> lines =
            splitLines(std::string_view(run.out).substr(std::string_view(c.prompt).size()));
        EXPECT_EQ(lines.at(c.program == solardate ? 0 : 1), c.lunarLine) << c.input;
    }
}

// The lines of solardate's answers for `day` of the month `month` of the
// lunar year `y` and of its leap twin, in `months`: those of the two that
// have the day.
std::string solardateAnswers(const std::vector<ListedMonth>& months, int day, int month, int y) {
    std::string out;
    for (const ListedMonth& answered : months) {
        if (answered.year == y && answered.month == month && day <= answered.length) {
            out += lunarLine(answered, day) + "\n" + solarLine(answered.firstDay + days{day - 1}) + "\n";
        }
    }
    return out;
}

// What solardate prints for `day` of `month` of the lunar year `y`: today's
// rule's answers, then those of the calendar then in use, the North's or
// else the South's, where they are others.
std::string solardateOutput(int day, int month, int y) {
    const std::string today = solardateAnswers(listedMonths(), day, month, y);
    std::string out = solardatePrompt + today;
    for (const Listing listing : {Listing::north, Listing::south}) {
        const std::string then = solardateAnswers(calendarMonths(listing), day, month, y);
        if (then != today) {
            const std::string name = thenInUseName(listing);
            if (then.empty()) {
                const ListedMonth& numbered = *std::find_if(
                    calendarMonths(listing).begin(), calendarMonths(listing).end(),
                    [&](const ListedMonth& m) { return m.year == y && m.month == month && !m.leap; });
                return out.append(name).append(": ").append(monthText(numbered)).append(" chi co 29 ngay\n");
            }
            return out.append(name).append(":\n").append(then);
        }
    }
    return out;
}

// Day 1 and day 30 of every lunar month, the leap twins together; a day 30
// that neither twin has is an error.
TEST_P(EveryCentury, SolardateFindsTheFirstAndTheThirtiethOfEveryMonth) {
    const std::vector<ListedMonth> months = monthsOfCentury(GetParam());
    ASSERT_FALSE(months.empty());
    for (std::size_t at = 0; at < months.size(); ++at) {
        if (months[at].leap) {
            continue; // answered with the month of its number
        }
        const ListedMonth& month = months[at];
        const std::string monthAndYear = std::string(" ")
                                             .append(std::to_string(month.month))
                                             .append(" ")
                                             .append(std::to_string(month.year));
        expectRun(runProgram(solardate, "1" + monthAndYear), solardateOutput(1, month.month, month.year), "",
                  0, "1" + monthAndYear);
        const std::string thirtieth = solardateOutput(30, month.month, month.year);
        const bool none = solardateAnswers(listedMonths(), 30, month.month, month.year).empty();
        expectRun(runProgram(solardate, "30" + monthAndYear), thirtieth,
                  none ? "Loi: " + monthText(month) + " chi co 29 ngay\n" : "", none ? 1 : 0,
                  "30" + monthAndYear);
    }
}

// The first months of `all` from `at` on that the solar month from `first`
// to `last` touches, as lunarcal names them above the grid.
std::string touchedMonths(const std::vector<ListedMonth>& all, std::size_t at, sys_days last) {
    std::string named = monthText(all[at]);
    for (std::size_t next = at + 1; all[next].firstDay <= last; ++next) {
        named += ", " + monthText(all[next]);
    }
    return named;
}

// The lunar cell under solar day `date`, which lies in `month`.
std::string lunarCell(sys_days date, const ListedMonth& month) {
    const int lunarDay = static_cast<int>((date - month.firstDay).count()) + 1;
    std::string shown = std::to_string(lunarDay);
    if (lunarDay == 1 || year_month_day{date}.day() == day{1}) {
        shown.append("/").append(std::to_string(month.month)).append(month.leap ? "N" : "");
    }
    return std::string(7 - shown.size(), ' ') + shown;
}

// Checks the lunar rows of a printed grid: each cell under a solar day holds
// that day's lunar cell, each under a blank cell is blank. Returns the first
// fault, or "".
std::string lunarRowsFault(const std::vector<std::string>& lines, const year_month& shown,
                           const std::vector<ListedMonth>& all, std::size_t at) {
    for (std::size_t row = 0; row + 1 < lines.size(); row += 2) {
        const std::string& solar = lines[row];
        const std::string& lunar = lines[row + 1];
        if (lunar.size() != solar.size()) {
            return "the lunar row " + std::to_string(row / 2 + 1) + " is not as long as its solar row";
        }
        for (std::size_t cell = 0; cell < solar.size(); cell += 7) {
            std::string expected = "       ";
            if (solar.substr(cell, 7) != expected) {
                const sys_days date{shown / day{static_cast<unsigned>(std::stoi(solar.substr(cell, 7)))}};
                while (all[at].firstDay + days{all[at].length} <= date) {
                    ++at;
                }
                expected = lunarCell(date, all[at]);
            }
            if (lunar.substr(cell, 7) != expected) {
                return std::string("\"")
                    .append(lunar.substr(cell, 7))
                    .append("\" under \"")
                    .append(solar.substr(cell, 7))
                    .append("\", not \"")
                    .append(expected)
                    .append("\"");
            }
        }
    }
    return {};
}

// The lines under lunarcal's grid of the solar month from `first` to
// `last`: its terms and, when it has any, its festivals, each after its day.
std::string monthMarkLines(sys_days first, sys_days last) {
    std::string lines;
    const auto dayOf = [](sys_days day) { return std::to_string(unsigned{year_month_day{day}.day()}); };
    const std::vector<ListedTerm> terms = termsIn(first, last);
    for (std::size_t at = 0; at < terms.size(); ++at) {
        lines += (at == 0 ? "Tiet khi: " : ", ") + dayOf(terms[at].day) + " " +
                 solarTerms[terms[at].longitude / 15];
    }
    lines += "\n";
    const std::vector<ListedFestival> festivals = festivalsIn(first, last);
    for (std::size_t at = 0; at < festivals.size(); ++at) {
        lines += (at == 0 ? "Ngay le: " : ", ") + dayOf(festivals[at].day) + " " + festivals[at].name +
                 festivals[at].marker;
    }
    return festivals.empty() ? lines : lines + "\n";
}

// The first fault of lunarcal's page for the solar month `shown`, whose
// first day lies in all[at], or "".
std::string lunarcalFault(const year_month& shown, const std::vector<ListedMonth>& all, std::size_t at) {
    const std::string month = std::to_string(unsigned{shown.month()});
    const std::string year = std::to_string(int{shown.year()});
    const std::string head = std::string(lunarcalPrompt) + "Duong lich: thang " + month + " nam " + year +
                             "\nAm lich: " + touchedMonths(all, at, sys_days{shown / std::chrono::last}) +
                             "\n     CN    Hai     Ba     Tu    Nam    Sau    Bay\n";
    const std::string tail =
        monthMarkLines(sys_days{shown / 1}, sys_days{shown / std::chrono::last}) +
        differingDaysLine(sys_days{shown / 1}, sys_days{shown / std::chrono::last}, false);
    const RunResult run = runProgram(lunarcal, month + " " + year);
    if (run.status != 0 || run.out.substr(0, head.size()) != head) {
        return "does not begin with\n" + head + "but with\n" + run.out;
    }
    if (run.out.size() < head.size() + tail.size() || run.out.substr(run.out.size() - tail.size()) != tail) {
        return "does not end with\n" + tail + "but is\n" + run.out;
    }
    const std::vector<std::string> lines =
        splitLines(std::string_view(run.out).substr(head.size(), run.out.size() - head.size() - tail.size()));
    if (lines.size() % 2 != 0) {
        return "has a solar row without its lunar row";
    }
    std::vector<std::string> solarRows;
    for (std::size_t row = 0; row < lines.size(); row += 2) {
        solarRows.push_back(lines[row]);
    }
    std::string fault =
        checkGrid(solarRows, 7, int{shown.year()}, static_cast<int>(unsigned{shown.month()}), false);
    if (fault.empty()) {
        fault = lunarRowsFault(lines, shown, all, at);
    }
    return fault.empty() ? fault : fault + ":\n" + run.out;
}

// The lunar day under every solar day, the lunar months named above the
// grid and the terms and festivals under it, for every month of the century.
TEST_P(EveryCentury, LunarcalPutsTheLunarDayUnderEverySolarDay) {
    const std::vector<ListedMonth>& all = listedMonths();
    std::size_t at = 0;
    for (int y = GetParam(); y < GetParam() + 100; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month shown{year{y}, month{m}};
            while (all[at].firstDay + days{all[at].length} <= sys_days{shown / 1}) {
                ++at;
            }
            ASSERT_EQ(lunarcalFault(shown, all, at), "") << m << " " << y;
        }
    }
}

// `text` with spaces after it to `width` characters, as printf's "%-*s".
std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// "mung 10 thang Gieng", "ngay 14 thang Sau nhuan": the lunar day and month
// of `day`.
std::string lunarDayAndMonth(sys_days day) {
    const ListedMonth& month = monthHolding(day);
    const int dayOfMonth = static_cast<int>((day - month.firstDay).count()) + 1;
    return std::string(dayOfMonth <= 10 ? "mung " : "ngay ") + std::to_string(dayOfMonth) + " thang " +
           lunarMonths[month.month - 1] + (month.leap ? " nhuan" : "");
}

// A line of lunaryear's terms or festivals.
std::string markedDayLine(sys_days day, std::size_t width, const std::string& name) {
    return "  " + padded(weekdays[weekday{day}.c_encoding()], 8) + " " + padded(dateText(day), 11) + " " +
           padded(name, width) + " " + lunarDayAndMonth(day) + "\n";
}

// What lunaryear prints for the lunar year `y`.
std::string lunaryearOutput(int y) {
    std::vector<ListedMonth> months;
    for (const ListedMonth& month : listedMonths()) {
        if (month.year == y) {
            months.push_back(month);
        }
    }
    const sys_days first = months.front().firstDay;
    const sys_days last = months.back().firstDay + days{months.back().length - 1};
    std::string out = std::string(yearPrompt) + "Am lich nam " + cycleName(y + 6, y + 8) + " (" +
                      std::to_string(y) + "): tu " + dateText(first) + " den " + dateText(last) + ", " +
                      std::to_string(months.size()) + " thang, " +
                      std::to_string((last - first).count() + 1) + " ngay\nCac thang:\n";
    for (const ListedMonth& month : months) {
        out += "  " + padded(std::string(lunarMonths[month.month - 1]) + (month.leap ? " nhuan" : ""), 15) +
               " " + padded(cycleName(12LL * y + month.month + 3, month.month + 1), 10) + " " +
               padded(dateText(month.firstDay), 11) + " " + std::to_string(month.length) + " ngay\n";
    }
    out += "Tiet khi:\n";
    for (const ListedTerm& term : termsIn(first, last)) {
        out += markedDayLine(term.day, 12, solarTerms[term.longitude / 15]);
    }
    // The festivals' lunar dates in a column as wide as the year's widest,
    // the names last.
    out += "Ngay le:\n";
    const std::vector<ListedFestival> festivals = festivalsIn(first, last);
    std::size_t lunarWidth = 0;
    for (const ListedFestival& festival : festivals) {
        lunarWidth = std::max(lunarWidth, lunarDayAndMonth(festival.day).size());
    }
    for (const ListedFestival& festival : festivals) {
        out += "  " + padded(weekdays[weekday{festival.day}.c_encoding()], 8) + " " +
               padded(dateText(festival.day), 11) + " " + padded(lunarDayAndMonth(festival.day), lunarWidth) +
               " " + festival.name + festival.marker + "\n";
    }
    return out + differingDaysLine(first, last, true);
}

// Every lunar year of the century, whole.
TEST_P(EveryCentury, LunaryearShowsEveryYear) {
    for (int y = GetParam(); y < GetParam() + 100; ++y) {
        expectRun(runProgram(lunaryear, std::to_string(y)), lunaryearOutput(y), "", 0, std::to_string(y));
    }
}

// The calendar then in use answers from Tet 1813 only, and its refusal
// comes after the checks of the date itself; a refused answer still gives
// the other calendar's, which may have the day.
TEST(CalendarThenInUse, RefusesBeforeTet1813AndKeepsTheOtherChecks) {
    constexpr const char* refusal = "Loi: lich dung luc do chi tinh tu Tet nam Quy Dau (1/2/1813)\n";
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
    } cases[] = {
        {lunardate, {"--historical", "31", "1", "1813"}, "", refusal},
        {lunardate,
         {"--historical=south", "31/12/1799"},
         "",
         "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {lunardate, {"--historical", "30", "2", "1813"}, "", "Loi: thang 2 nam 1813 chi co 28 ngay\n"},
        {solardate, {"--historical", "29", "12", "1812"}, "", refusal},
        {lunarcal, {"--historical", "1", "1813"}, "", refusal},
        {lunarcal, {"--historical=south", "13", "1813"}, "", "Loi: thang phai tu 1 den 12\n"},
        {lunaryear, {"--historical", "1812"}, "", refusal},
        {lunaryear, {"--historical", "2200"}, "", "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        // The calendar then in use is refused before a month of it is
        // measured, the length of a month of 1812 or 1805 included.
        {solardate, {"--historical=south", "30", "12", "1812"}, "", refusal},
        {solardate, {"--historical", "30/12/1805"}, "", refusal},
        {solardate,
         {"30", "12", "1924"},
         "Lich dung luc do:\nAm lich: ngay 30 thang Chap nam Giap Ti (1924)\nDuong lich: Thu Bay, "
         "24/1/1925\n",
         "Loi: thang Chap nam Giap Ti (1924) chi co 29 ngay\n"},
        {solardate,
         {"--historical", "30", "1", "1925"},
         "Theo cach tinh hien nay:\nAm lich: ngay 30 thang Gieng nam At Suu (1925)\n"
         "Duong lich: Chu Nhat, 22/2/1925\n",
         "Loi: thang Gieng nam At Suu (1925) chi co 29 ngay\n"},
    };
    for (const auto& c : cases) {
        expectRun(runProgram(c.program, "", {.input = Input::closed, .arguments = c.arguments}), c.out, c.err,
                  1, shown(c.program, c.arguments));
    }
}

// The lines of lunardate's day page for `day` with `option`, from "Gio
// hoang dao: " on, or what it printed and on standard error if it has none.
std::string dayPageLines(const std::string& option, sys_days day) {
    const std::vector<std::string> arguments = {option, dateText(day)};
    const RunResult run = runProgram(lunardate, "", {.input = Input::closed, .arguments = arguments});
    const std::size_t dayPage = run.out.find("Gio hoang dao: ");
    return dayPage == std::string::npos ? run.out + run.err : run.out.substr(dayPage);
}

// The first and the last day of every month of `listing` that today's rule
// dates otherwise, each with its month.
std::vector<std::pair<sys_days, const ListedMonth*>> monthEndsDatedOtherwise(Listing listing) {
    std::vector<std::pair<sys_days, const ListedMonth*>> found;
    for (const ListedMonth& month : calendarMonths(listing)) {
        for (const sys_days day : {month.firstDay, month.firstDay + days{month.length - 1}}) {
            if (lunarDateIn(calendarMonths(listing), day) !=
                lunarDateIn(calendarMonths(Listing::today), day)) {
                found.emplace_back(day, &month);
            }
        }
    }
    return found;
}

// With --historical the lines of the day page follow the calendar shown:
// the day's spirit by its lunar month, the year's nap am by its lunar year,
// the days to avoid by its lunar date; on the first and the last day of
// every month of the calendar then in use that today's rule dates
// otherwise, in the North and in the South.
TEST(CalendarThenInUse, LunardatesDayPageFollowsTheCalendarShown) {
    for (const Listing listing : {Listing::north, Listing::south}) {
        const std::string option = listing == Listing::north ? "--historical" : "--historical=south";
        const auto monthEnds = monthEndsDatedOtherwise(listing);
        EXPECT_GT(monthEnds.size(), 50U) << option;
        for (const auto& [day, month] : monthEnds) {
            EXPECT_EQ(dayPageLines(option, day), almanacLines(day, *month)) << option << " " << dateText(day);
        }
    }
}

} // namespace
