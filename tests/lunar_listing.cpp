#include "lunar_listing.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "program_paths.hpp"
#include "run_program.hpp"

namespace lichtest {

using namespace std::chrono;

const char* const stems[10] = {"Giap", "At", "Binh", "Dinh", "Mau", "Ky", "Canh", "Tan", "Nham", "Quy"};
const char* const branches[12] = {"Ti",  "Suu", "Dan",  "Meo", "Thin", "Ty",
                                  "Ngo", "Mui", "Than", "Dau", "Tuat", "Hoi"};
const char* const lunarMonths[12] = {"Gieng", "Hai", "Ba",   "Tu",   "Nam",      "Sau",
                                     "Bay",   "Tam", "Chin", "Muoi", "Muoi Mot", "Chap"};
const char* const weekdays[7] = {"Chu Nhat", "Thu Hai", "Thu Ba", "Thu Tu", "Thu Nam", "Thu Sau", "Thu Bay"};
const char* const solarTerms[24] = {
    "Xuan Phan",  "Thanh Minh", "Coc Vu",   "Lap Ha",   "Tieu Man", "Mang Chung", "Ha Chi",      "Tieu Thu",
    "Dai Thu",    "Lap Thu",    "Xu Thu",   "Bach Lo",  "Thu Phan", "Han Lo",     "Suong Giang", "Lap Dong",
    "Tieu Tuyet", "Dai Tuyet",  "Dong Chi", "Tieu Han", "Dai Han",  "Lap Xuan",   "Vu Thuy",     "Kinh Trap"};

namespace {

// "1799-12-07" into the day, or false.
bool readDate(std::istream& fields, sys_days& day) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char dash1 = 0;
    char dash2 = 0;
    fields >> y >> dash1 >> m >> dash2 >> d;
    if (!fields || dash1 != '-' || dash2 != '-') {
        return false;
    }
    day = sys_days{year{y} / std::chrono::month{m} / std::chrono::day{d}};
    return true;
}

// The lines of a listing of tests/lunar that are not comments.
std::vector<std::string> dataLines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream text(readFile(SOURCE_DIR "/tests/lunar/" + name));
    std::string line;
    while (std::getline(text, line)) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// "1799-02-05 1799 1 - 29", a month as the listings write it, into the
// month, or false.
bool readMonth(std::istream& fields, ListedMonth& month) {
    std::string leap;
    const bool dated = readDate(fields, month.firstDay);
    fields >> month.year >> month.month >> leap >> month.length;
    month.leap = leap == "leap";
    return dated && fields && (leap == "leap" || leap == "-");
}

} // namespace

const std::vector<ListedMonth>& listedMonths() {
    static const std::vector<ListedMonth> months = [] {
        std::vector<ListedMonth> listed;
        for (const std::string& line : dataLines("months.tsv")) {
            std::istringstream fields(line);
            ListedMonth month{};
            if (!readMonth(fields, month)) {
                throw std::runtime_error("months.tsv: cannot read " + line);
            }
            listed.push_back(month);
        }
        return listed;
    }();
    return months;
}

const std::vector<HistoricalMonth>& historicalMonths() {
    static const std::vector<HistoricalMonth> months = [] {
        std::vector<HistoricalMonth> listed;
        for (const std::string& line : dataLines("historical.tsv")) {
            std::istringstream fields(line);
            HistoricalMonth month{};
            std::string calendars;
            const bool read = readMonth(fields, month.month);
            fields >> calendars;
            if (!read || !fields || (calendars != "both" && calendars != "south")) {
                throw std::runtime_error("historical.tsv: cannot read " + line);
            }
            month.southOnly = calendars == "south";
            listed.push_back(month);
        }
        return listed;
    }();
    return months;
}

namespace {

std::vector<ListedMonth> monthsThenInUse(bool south) {
    const std::vector<ListedMonth>& today = listedMonths();
    std::vector<ListedMonth> months;
    const sys_days first = historicalMonths().front().month.firstDay;
    for (const ListedMonth& month : today) {
        if (month.firstDay < first) {
            months.push_back(month);
        }
    }
    for (const HistoricalMonth& listed : historicalMonths()) {
        if (south || !listed.southOnly) {
            months.push_back(listed.month);
        }
    }
    const sys_days end = months.back().firstDay + days{months.back().length};
    for (const ListedMonth& month : today) {
        if (month.firstDay >= end) {
            months.push_back(month);
        }
    }
    for (std::size_t at = 1; at < months.size(); ++at) {
        if (months[at].firstDay != months[at - 1].firstDay + days{months[at - 1].length}) {
            throw std::runtime_error("the months then in use leave a gap before " +
                                     dateText(months[at].firstDay));
        }
    }
    return months;
}

} // namespace

const std::vector<ListedMonth>& calendarMonths(Listing listing) {
    static const std::vector<ListedMonth> north = monthsThenInUse(false);
    static const std::vector<ListedMonth> south = monthsThenInUse(true);
    return listing == Listing::today ? listedMonths() : listing == Listing::north ? north : south;
}

const ListedMonth& monthHoldingIn(const std::vector<ListedMonth>& months, sys_days day) {
    const auto after = std::upper_bound(months.begin(), months.end(), day,
                                        [](sys_days d, const ListedMonth& m) { return d < m.firstDay; });
    if (after == months.begin() || day >= (after - 1)->firstDay + days{(after - 1)->length}) {
        throw std::runtime_error("no listed month holds " + dateText(day));
    }
    return *(after - 1);
}

const std::vector<ListedTerm>& listedTerms() {
    static const std::vector<ListedTerm> terms = [] {
        std::vector<ListedTerm> listed;
        for (const std::string& line : dataLines("terms.tsv")) {
            std::istringstream fields(line);
            ListedTerm term{};
            std::string name;
            const bool dated = readDate(fields, term.day);
            fields >> term.longitude;
            fields.ignore(1); // the tab before the name, which has a space
            std::getline(fields, name, '\t');
            if (!dated || !fields || term.longitude % 15 != 0 || term.longitude < 0 ||
                term.longitude >= 360 || name != solarTerms[term.longitude / 15]) {
                throw std::runtime_error("terms.tsv: cannot read " + line);
            }
            listed.push_back(term);
        }
        return listed;
    }();
    return terms;
}

int julianDay(sys_days day) {
    return static_cast<int>(day.time_since_epoch().count()) + 2440588;
}

std::string cycleName(long long stemIndex, long long branchIndex) {
    return std::string(stems[((stemIndex % 10) + 10) % 10]) + " " + branches[((branchIndex % 12) + 12) % 12];
}

std::string dateText(sys_days day) {
    const year_month_day date{day};
    return std::to_string(unsigned{date.day()}) + "/" + std::to_string(unsigned{date.month()}) + "/" +
           std::to_string(int{date.year()});
}

std::string solarLine(sys_days day) {
    return std::string("Duong lich: ") + weekdays[weekday{day}.c_encoding()] + ", " + dateText(day);
}

std::string monthText(const ListedMonth& month) {
    return std::string("thang ") + lunarMonths[month.month - 1] + (month.leap ? " nhuan" : "") + " nam " +
           cycleName(month.year + 6, month.year + 8) + " (" + std::to_string(month.year) + ")";
}

std::string lunarLine(const ListedMonth& month, int day) {
    return std::string("Am lich: ") + (day <= 10 ? "mung " : "ngay ") + std::to_string(day) + " " +
           monthText(month);
}

} // namespace lichtest
