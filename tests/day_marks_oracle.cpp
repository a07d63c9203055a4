#include "day_marks_oracle.hpp"

#include <algorithm>
#include <stdexcept>

namespace lichtest {

using namespace std::chrono;

namespace {

// The festivals as Vietnamese calendars list them: the public holidays and
// the days of remembrance by their solar date, each from the year it began,
// the traditional feasts by their lunar date, never in a leap month. Day 0
// is the last day of the lunar month, 29th or 30th: Giao Thua, New Year's
// Eve. Each with the spans, by solar date, in which the labour law made it
// a day off, a whole day or the afternoon, as the decrees put them into
// force: Sac lenh 22/SL of 5/3/1946, 141-B of 26/7/1946, Thong tu
// 71-TTG-4A of 17/2/1951, Nghi dinh 028-TTg of 12/2/1959, 13-CP of
// 22/1/1977, the Labour Code of 1994 from 1/1/1995, Luat 84/2007/QH11 from
// 2/4/2007.
struct DaysOff {
    sys_days first;
    sys_days last;
    const char* marker;
};

constexpr const char* off = " (nghi)";
constexpr const char* afternoonOff = " (nghi buoi chieu)";
constexpr sys_days stillInForce{2200y / December / 31};

struct FestivalRule {
    unsigned day;
    unsigned month;
    const char* name;
    std::vector<DaysOff> daysOff = {};
    int fromYear = 1800; // of the solar ones
    int toYear = 2200;
};

// In functions, so that a failed allocation is thrown where a test can
// report it, not before main.
const std::vector<FestivalRule>& solarRules() {
    static const std::vector<FestivalRule> rules = {
        {1, 1, "Tet Duong Lich", {{1946y / March / 5, stillInForce, off}}},
        {3, 2, "Ngay Thanh Lap Dang Cong San Viet Nam", {}, 1961},
        {8, 3, "Quoc Te Phu Nu", {}, 1914},
        {30,
         4,
         "Ngay Giai Phong Mien Nam",
         {{1977y / January / 22, 1994y / December / 31, afternoonOff},
          {1995y / January / 1, stillInForce, off}},
         1975},
        {1, 5, "Quoc Te Lao Dong", {{1946y / March / 5, stillInForce, off}}, 1890},
        {7, 5, "Ngay Chien Thang Dien Bien Phu", {}, 1954},
        {19, 5, "Ngay Sinh Chu Tich Ho Chi Minh", {}, 1890},
        {1, 6, "Quoc Te Thieu Nhi", {}, 1950},
        {27, 7, "Ngay Thuong Binh - Liet Si", {}, 1947},
        {19, 8, "Ngay Cach Mang Thang Tam", {{1946y / July / 26, 1951y / February / 16, off}}, 1945},
        {2, 9, "Quoc Khanh", {{1946y / March / 5, stillInForce, off}}, 1945},
        {3, 9, "Quoc Khanh", {{1977y / January / 22, 1994y / December / 31, off}}, 1977, 1994},
        {10, 10, "Ngay Giai Phong Thu Do", {}, 1954},
        {20, 10, "Ngay Phu Nu Viet Nam", {}, 1930},
        {20, 11, "Ngay Nha Giao Viet Nam", {}, 1982},
        {24, 11, "Ngay Van Hoa Viet Nam", {}, 2026},
        {22, 12, "Ngay Thanh Lap Quan Doi Nhan Dan Viet Nam", {}, 1944},
        {25, 12, "Le Giang Sinh", {{1951y / February / 17, 1977y / January / 21, off}}},
    };
    return rules;
}

const std::vector<FestivalRule>& lunarRules() {
    static const std::vector<FestivalRule> rules = {
        {1, 1, "Tet Nguyen Dan", {{1946y / March / 5, stillInForce, off}}},
        {2, 1, "Mung 2 Tet", {{1959y / February / 12, stillInForce, off}}},
        {3, 1, "Mung 3 Tet", {{1995y / January / 1, stillInForce, off}}},
        {10, 1, "Via Than Tai"},
        {15, 1, "Tet Nguyen Tieu"},
        {3, 3, "Tet Han Thuc"},
        {10, 3, "Gio To Hung Vuong", {{2007y / April / 2, stillInForce, off}}},
        {15, 4, "Le Phat Dan"},
        {5, 5, "Tet Doan Ngo"},
        {7, 7, "That Tich"},
        {15, 7, "Le Vu Lan"},
        {15, 8, "Tet Trung Thu"},
        {9, 9, "Tet Trung Cuu"},
        {15, 10, "Tet Ha Nguyen"},
        {23, 12, "Ong Cong Ong Tao"},
        {0,
         12,
         "Giao Thua",
         {{1959y / February / 12, 1977y / January / 21, afternoonOff},
          {1977y / January / 22, stillInForce, off}}},
    };
    return rules;
}

std::string markerOn(const FestivalRule& rule, sys_days day) {
    for (const DaysOff& span : rule.daysOff) {
        if (day >= span.first && day <= span.last) {
            return span.marker;
        }
    }
    return "";
}

constexpr sys_days firstListedDay{1800y / January / 1};

} // namespace

sys_days lastListedDay() {
    const ListedMonth& last = listedMonths().back();
    if (last.year != 2199 || last.month != 12) {
        throw std::runtime_error("months.tsv does not end with month 12 of 2199");
    }
    return last.firstDay + days{last.length - 1};
}

namespace {

struct FoundFestival {
    ListedFestival festival;
    bool lunar;
};

// The solar festivals of every year from 1800 to `last`.
void addSolarFestivals(std::vector<FoundFestival>& found, sys_days last) {
    for (int y = 1800; y <= int{year_month_day{last}.year()}; ++y) {
        for (const FestivalRule& rule : solarRules()) {
            const sys_days day{year{y} / month{rule.month} / std::chrono::day{rule.day}};
            if (day <= last && y >= rule.fromYear && y <= rule.toYear) {
                found.push_back({{day, rule.name, markerOn(rule, day)}, false});
            }
        }
    }
}

// The lunar festivals of every listed month from 1 January 1800 on.
void addLunarFestivals(std::vector<FoundFestival>& found) {
    for (const ListedMonth& listed : listedMonths()) {
        for (const FestivalRule& rule : lunarRules()) {
            if (listed.leap || listed.month != static_cast<int>(rule.month)) {
                continue;
            }
            const int dayOfMonth = rule.day == 0 ? listed.length : static_cast<int>(rule.day);
            const sys_days day = listed.firstDay + days{dayOfMonth - 1};
            if (day >= firstListedDay) {
                found.push_back({{day, rule.name, markerOn(rule, day)}, true});
            }
        }
    }
}

} // namespace

const std::vector<ListedFestival>& listedFestivals() {
    static const std::vector<ListedFestival> festivals = [] {
        std::vector<FoundFestival> found;
        addSolarFestivals(found, lastListedDay());
        addLunarFestivals(found);
        std::stable_sort(found.begin(), found.end(), [](const FoundFestival& a, const FoundFestival& b) {
            return a.festival.day != b.festival.day ? a.festival.day < b.festival.day : !a.lunar && b.lunar;
        });
        std::vector<ListedFestival> sorted;
        sorted.reserve(found.size());
        for (const FoundFestival& f : found) {
            sorted.push_back(f.festival);
        }
        return sorted;
    }();
    return festivals;
}

std::vector<ListedFestival> festivalsIn(sys_days first, sys_days last) {
    const std::vector<ListedFestival>& all = listedFestivals();
    const auto from = std::lower_bound(all.begin(), all.end(), first,
                                       [](const ListedFestival& f, sys_days day) { return f.day < day; });
    const auto to = std::upper_bound(from, all.end(), last,
                                     [](sys_days day, const ListedFestival& f) { return day < f.day; });
    return {from, to};
}

std::vector<ListedTerm> termsIn(sys_days first, sys_days last) {
    const std::vector<ListedTerm>& all = listedTerms();
    const auto from = std::lower_bound(all.begin(), all.end(), first,
                                       [](const ListedTerm& t, sys_days day) { return t.day < day; });
    const auto to = std::upper_bound(from, all.end(), last,
                                     [](sys_days day, const ListedTerm& t) { return day < t.day; });
    return {from, to};
}

ListedTerm termInForce(sys_days day) {
    const std::vector<ListedTerm>& all = listedTerms();
    const auto after = std::upper_bound(all.begin(), all.end(), day,
                                        [](sys_days d, const ListedTerm& t) { return d < t.day; });
    if (after == all.begin()) {
        throw std::runtime_error("no listed term on or before " + dateText(day));
    }
    return *(after - 1);
}

const ListedMonth& monthHolding(sys_days day) {
    const std::vector<ListedMonth>& all = listedMonths();
    const auto after = std::upper_bound(all.begin(), all.end(), day,
                                        [](sys_days d, const ListedMonth& m) { return d < m.firstDay; });
    if (after == all.begin() || day >= (after - 1)->firstDay + days{(after - 1)->length}) {
        throw std::runtime_error("no listed month holds " + dateText(day));
    }
    return *(after - 1);
}

} // namespace lichtest
