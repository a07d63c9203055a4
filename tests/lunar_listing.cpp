#include "lunar_listing.hpp"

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

const std::vector<ListedMonth>& listedMonths() {
    static const std::vector<ListedMonth> months = [] {
        std::vector<ListedMonth> listed;
        std::istringstream lines(readFile(SOURCE_DIR "/tests/lunar/months.tsv"));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            int y = 0;
            unsigned m = 0;
            unsigned d = 0;
            char dash1 = 0;
            char dash2 = 0;
            ListedMonth month{};
            std::string leap;
            fields >> y >> dash1 >> m >> dash2 >> d >> month.year >> month.month >> leap >> month.length;
            if (!fields || dash1 != '-' || dash2 != '-' || (leap != "leap" && leap != "-")) {
                throw std::runtime_error("months.tsv: cannot read " + line);
            }
            month.firstDay = sys_days{year{y} / std::chrono::month{m} / day{d}};
            month.leap = leap == "leap";
            listed.push_back(month);
        }
        return listed;
    }();
    return months;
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
