// The lunar months and the solar terms as the generators list them from
// their ephemeris and the rules (tests/lunar/months.tsv, terms.tsv and
// historical.tsv): the oracle that the tables, as the programs decode them,
// must agree with on every day.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lichtest {

struct ListedMonth {
    std::chrono::sys_days firstDay;
    int year;
    int month;
    bool leap;
    int length;
};

// Every listed month, in order.
const std::vector<ListedMonth>& listedMonths();

// A month of the calendar then in use (tests/lunar/historical.tsv): one of
// the whole country's and then the North's, or one of the South's alone.
struct HistoricalMonth {
    ListedMonth month;
    bool southOnly;
};

// Every month of the calendar then in use, from Tet 1813 to the one that
// holds the South's last day of it, in order.
const std::vector<HistoricalMonth>& historicalMonths();

// The calendars that the programs answer in: today's rule, or the calendar
// then in use of the North (the whole country's before 1954) or of the
// South.
enum class Listing { today, north, south };

// Every month of `listing` over the whole range, in order: for the calendar
// then in use, today's rule's months before Tet 1813, the region's listed
// months of historical.tsv, then today's rule's from the day after them.
const std::vector<ListedMonth>& calendarMonths(Listing listing);

// The month of `months` (in order, one after the other) that holds `day`.
const ListedMonth& monthHoldingIn(const std::vector<ListedMonth>& months, std::chrono::sys_days day);

// The solar terms as the generator lists them (tests/lunar/terms.tsv).
struct ListedTerm {
    std::chrono::sys_days day; // at UTC+7
    int longitude;             // degrees, a multiple of 15
};

// Every listed term, in order.
const std::vector<ListedTerm>& listedTerms();

// The names the lunar programs print, spelt out from the rules: stems from
// Giap (0), branches from Ti (0), lunar months from Gieng, weekdays from
// Sunday.
extern const char* const stems[10];
extern const char* const branches[12];
extern const char* const lunarMonths[12];
extern const char* const weekdays[7];
// The solar terms by longitude, from Xuan Phan (0 degrees) in steps of 15.
extern const char* const solarTerms[24];

// Julian day number of a day: 1 January 1970 was day 2440588.
int julianDay(std::chrono::sys_days day);

// "10/2/2024"
std::string dateText(std::chrono::sys_days day);
// "Duong lich: Thu Bay, 10/2/2024"
std::string solarLine(std::chrono::sys_days day);
// "Am lich: mung 1 thang Gieng nam Giap Thin (2024)"
std::string lunarLine(const ListedMonth& month, int day);
// "thang Tu nhuan nam Canh Ti (2020)"
std::string monthText(const ListedMonth& month);
// "Giap Thin"
std::string cycleName(long long stemIndex, long long branchIndex);

} // namespace lichtest
