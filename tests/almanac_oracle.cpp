#include "almanac_oracle.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "lunar_listing.hpp"

namespace lichtest {

using namespace std::chrono;

const char* const auspiciousHoursListed[6] = {
    "Ti, Suu, Meo, Ngo, Than, Dau",   // Ti and Ngo days
    "Dan, Meo, Ty, Than, Tuat, Hoi",  // Suu and Mui
    "Ti, Suu, Thin, Ty, Mui, Tuat",   // Dan and Than
    "Ti, Dan, Meo, Ngo, Mui, Dau",    // Meo and Dau
    "Dan, Thin, Ty, Than, Dau, Hoi",  // Thin and Tuat
    "Suu, Thin, Ngo, Mui, Tuat, Hoi", // Ty and Hoi
};

const char* const doubleHourSpans[12] = {"23-1",  "1-3",   "3-5",   "5-7",   "7-9",   "9-11",
                                         "11-13", "13-15", "15-17", "17-19", "19-21", "21-23"};

const TietMonth tietMonths[12] = {
    {285, "Tieu Han", "Suu"},   {315, "Lap Xuan", "Dan"}, {345, "Kinh Trap", "Meo"},
    {15, "Thanh Minh", "Thin"}, {45, "Lap Ha", "Ty"},     {75, "Mang Chung", "Ngo"},
    {105, "Tieu Thu", "Mui"},   {135, "Lap Thu", "Than"}, {165, "Bach Lo", "Dau"},
    {195, "Han Lo", "Tuat"},    {225, "Lap Dong", "Hoi"}, {255, "Dai Tuyet", "Ti"},
};

const char* const trucNames[12] = {"Kien", "Tru",  "Man",   "Binh", "Dinh", "Chap",
                                   "Pha",  "Nguy", "Thanh", "Thu",  "Khai", "Be"};

const DaySpirit daySpirits[12] = {
    {"Thanh Long", true}, {"Minh Duong", true}, {"Thien Hinh", false}, {"Chu Tuoc", false},
    {"Kim Quy", true},    {"Kim Duong", true},  {"Bach Ho", false},    {"Ngoc Duong", true},
    {"Thien Lao", false}, {"Huyen Vu", false},  {"Tu Menh", true},     {"Cau Tran", false},
};

const char* const napAmNames[30] = {
    "Hai Trung Kim",    "Lu Trung Hoa",  "Dai Lam Moc",      "Lo Bang Tho",     "Kiem Phong Kim",
    "Son Dau Hoa",      "Gian Ha Thuy",  "Thanh Dau Tho",    "Bach Lap Kim",    "Duong Lieu Moc",
    "Tuyen Trung Thuy", "Oc Thuong Tho", "Tich Lich Hoa",    "Tung Bach Moc",   "Truong Luu Thuy",
    "Sa Trung Kim",     "Son Ha Hoa",    "Binh Dia Moc",     "Bich Thuong Tho", "Kim Bach Kim",
    "Phu Dang Hoa",     "Thien Ha Thuy", "Dai Trach Tho",    "Thoa Xuyen Kim",  "Tang Do Moc",
    "Dai Khe Thuy",     "Sa Trung Tho",  "Thien Thuong Hoa", "Thach Luu Moc",   "Dai Hai Thuy",
};

const char* const clashingBranches[12] = {"Ngo", "Mui", "Than", "Dau", "Tuat", "Hoi",
                                          "Ti",  "Suu", "Dan",  "Meo", "Thin", "Ty"};

const char* const mansionNames[28] = {
    "Giac", "Cang", "De",   "Phong", "Tam",  "Vi",     "Co",  "Dau",  "Nguu", "Nu",
    "Hu",   "Nguy", "That", "Bich",  "Khue", "Lau",    "Vi",  "Mao",  "Tat",  "Chuy",
    "Sam",  "Tinh", "Quy",  "Lieu",  "Tinh", "Truong", "Duc", "Chan",
};

namespace {

int branchNamed(const std::string& name) {
    for (int branch = 0; branch < 12; ++branch) {
        if (name == branches[branch]) {
            return branch;
        }
    }
    throw std::invalid_argument("no branch " + name);
}

// The branch of the month of the latest listed tiet on or before `day`.
int solarMonthBranch(sys_days day) {
    const std::vector<ListedTerm>& terms = listedTerms();
    auto term = std::upper_bound(terms.begin(), terms.end(), day,
                                 [](sys_days d, const ListedTerm& listed) { return d < listed.day; });
    while (term != terms.begin()) {
        --term;
        for (const TietMonth& tiet : tietMonths) {
            if (tiet.longitude == term->longitude) {
                return branchNamed(tiet.branch);
            }
        }
    }
    throw std::out_of_range("no tiet listed before " + dateText(day));
}

// Thanh Long's day in each lunar month, as the almanacs give it by pairs
// of months: "Dan Than gia Ti, Mao Dau tai Dan, Thin Tuat tam Thin, Ty Hoi
// thien Ngo, Ti Ngo lam Than, Suu Mui Tuat thuong", the months named by
// their branches (month 1 Dan, 2 Meo, ..., 12 Suu).
const struct {
    int months[2];
    const char* thanhLongDay;
} thanhLongDays[6] = {
    {{1, 7}, "Ti"}, {{2, 8}, "Dan"}, {{3, 9}, "Thin"}, {{4, 10}, "Ngo"}, {{5, 11}, "Than"}, {{6, 12}, "Tuat"},
};

// The days to avoid, as Tho Mai Gia Le lists them.
const int tamNuongDays[] = {3, 7, 13, 18, 22, 27};
const int nguyetKyDays[] = {5, 14, 23};
const char* const duongCongKyNhatDays =
    "13/1, 11/2, 9/3, 7/4, 5/5, 3/6, 8/7, 29/7, 27/8, 25/9, 23/10, 21/11, 19/12";

// Hy than by pairs of stems.
const struct {
    const char* stems[2];
    const char* direction;
} hyThanDirections[5] = {
    {{"Giap", "Ky"}, "Dong Bac"}, {{"At", "Canh"}, "Tay Bac"},  {{"Binh", "Tan"}, "Tay Nam"},
    {{"Dinh", "Nham"}, "Nam"},    {{"Mau", "Quy"}, "Dong Nam"},
};

// Hac than's runs of days from Ky Dau, the last in heaven.
const struct {
    const char* direction;
    int days;
} hacThanRuns[9] = {
    {"Dong Bac", 6}, {"Dong", 5},    {"Dong Nam", 6}, {"Nam", 5},        {"Tay Nam", 6},
    {"Tay", 5},      {"Tay Bac", 6}, {"Bac", 5},      {"tren troi", 16},
};

} // namespace

int daySpiritIndex(sys_days day, int lunarMonth) {
    const int dayBranch = (julianDay(day) + 1) % 12;
    for (const auto& pair : thanhLongDays) {
        if (pair.months[0] == lunarMonth || pair.months[1] == lunarMonth) {
            return (dayBranch - branchNamed(pair.thanhLongDay) + 12) % 12;
        }
    }
    throw std::out_of_range("no lunar month " + std::to_string(lunarMonth));
}

int cyclePlace(int stem, int branch) {
    for (int place = 0; place < 60; ++place) {
        if (place % 10 == stem && place % 12 == branch) {
            return place;
        }
    }
    throw std::invalid_argument("no name of the cycle has stem " + std::to_string(stem) + " and branch " +
                                std::to_string(branch));
}

std::string daysToAvoid(int day, int lunarMonth, bool leap) {
    std::vector<std::string> names;
    if (std::find(std::begin(tamNuongDays), std::end(tamNuongDays), day) != std::end(tamNuongDays)) {
        names.emplace_back("Tam nuong");
    }
    if (std::find(std::begin(nguyetKyDays), std::end(nguyetKyDays), day) != std::end(nguyetKyDays)) {
        names.emplace_back("Nguyet ky");
    }
    const std::string listed = std::string(", ") + duongCongKyNhatDays + ",";
    const std::string dayAndMonth = std::string(" ")
                                        .append(std::to_string(day))
                                        .append("/")
                                        .append(std::to_string(lunarMonth))
                                        .append(",");
    if (!leap && listed.find(dayAndMonth) != std::string::npos) {
        names.emplace_back("Duong cong ky nhat");
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

std::string hyThanDirection(int stem) {
    for (const auto& pair : hyThanDirections) {
        if (pair.stems[0] == std::string(stems[stem]) || pair.stems[1] == std::string(stems[stem])) {
            return pair.direction;
        }
    }
    throw std::out_of_range("no stem " + std::to_string(stem));
}

std::string hacThanDirection(int cyclePlace) {
    int place = 45; // Ky Dau
    for (const auto& run : hacThanRuns) {
        for (int day = 0; day < run.days; ++day, place = (place + 1) % 60) {
            if (place == cyclePlace) {
                return run.direction;
            }
        }
    }
    throw std::out_of_range("no place " + std::to_string(cyclePlace) + " in the cycle");
}

std::string almanacLines(sys_days day, const ListedMonth& month) {
    const int dayBranch = (julianDay(day) + 1) % 12;
    const std::string hours = auspiciousHoursListed[dayBranch % 6];
    std::string line = "Gio hoang dao:";
    for (std::size_t at = 0; at < hours.size();) {
        const std::size_t end = std::min(hours.find(", ", at), hours.size());
        const std::string name = hours.substr(at, end - at);
        line += (at == 0 ? " " : ", ") + name + " (" + doubleHourSpans[branchNamed(name)] + ")";
        at = end + 2;
    }
    const int truc = (dayBranch - solarMonthBranch(day) + 12) % 12;
    line += "\nTruc: " + std::string(trucNames[truc]) + "\nSao: " + mansionNames[(julianDay(day) + 11) % 28] +
            "\n";
    const DaySpirit& spirit = daySpirits[daySpiritIndex(day, month.month)];
    line += (spirit.yellowPath ? "Ngay hoang dao: " : "Ngay hac dao: ") + std::string(spirit.name) + "\n";
    const int dayStem = (julianDay(day) + 9) % 10;
    const int dayPlace = cyclePlace(dayStem, dayBranch);
    line += "Nap am: ngay " + std::string(napAmNames[dayPlace / 2]) + ", nam " +
            napAmNames[cyclePlace((month.year + 6) % 10, (month.year + 8) % 12) / 2] + "\n";
    line += "Xung tuoi: " + std::string(clashingBranches[dayBranch]) + "\n";
    const std::string toAvoid =
        daysToAvoid(static_cast<int>((day - month.firstDay).count()) + 1, month.month, month.leap);
    if (!toAvoid.empty()) {
        line += "Ngay ky: " + toAvoid + "\n";
    }
    return line + "Huong xuat hanh: Hy than " + hyThanDirection(dayStem) + ", Hac than " +
           hacThanDirection(dayPlace) + "\n";
}

} // namespace lichtest
