// The fixed-rule lines of a day page spelt out apart from the library: the
// lists as the almanacs print them, and the truc found from the terms that
// the generator lists (tests/lunar/terms.tsv). The day's spirit, nap am,
// the days to avoid and the directions are found here by walking the
// almanacs' lists (Thanh Long's day in each month, the thirty sounds, the
// days named, Hac than's runs) rather than by the library's arithmetic.
#pragma once

#include <chrono>
#include <string>

#include "lunar_listing.hpp"

namespace lichtest {

// The auspicious hours of the days of each pair of branches, from Ti and
// Ngo days (0) to Ty and Hoi days (5): "Ti, Suu, Meo, Ngo, Than, Dau".
extern const char* const auspiciousHoursListed[6];

// The clock hours of the double hours from Ti: "23-1", "1-3", ..., "21-23".
extern const char* const doubleHourSpans[12];

// Each tiet, by its longitude, and the branch of the month it opens.
struct TietMonth {
    int longitude;
    const char* name;
    const char* branch;
};
extern const TietMonth tietMonths[12];

// The names as the programs print them, without diacritics.
extern const char* const trucNames[12];
extern const char* const mansionNames[28];

// The twelve spirits of the days from Thanh Long, as the almanacs list
// them, and whether each is of the yellow path (hoang dao).
struct DaySpirit {
    const char* name;
    bool yellowPath;
};
extern const DaySpirit daySpirits[12];

// The day's spirit, an index into daySpirits, of `day` in the lunar month
// numbered `lunarMonth`: the almanacs put Thanh Long on a day of one branch
// by pairs of months, from which the spirits follow day by day.
int daySpiritIndex(std::chrono::sys_days day, int lunarMonth);

// The thirty nap am, by pairs of the sixty-name cycle from Giap Ti.
extern const char* const napAmNames[30];

// The place in the sixty-name cycle, in [0, 59], of the name whose stem
// and branch are these (Giap 0, Ti 0), found by counting through it.
int cyclePlace(int stem, int branch);

// The branch that clashes with each: Ti with Ngo, Suu with Mui, ...
extern const char* const clashingBranches[12];

// The days to avoid of the lunar day `day` of the month `lunarMonth`, a
// leap one when `leap`, joined by ", " as the day page joins them: "" on
// the other days.
std::string daysToAvoid(int day, int lunarMonth, bool leap);

// Hy than's direction by the day's stem, Hac than's by the day's place in
// the cycle ("tren troi" on its days in heaven).
std::string hyThanDirection(int stem);
std::string hacThanDirection(int cyclePlace);

// What lunardate prints of the day page for `day`, in 1800 to 2199, which
// lies in `month`:
//   Gio hoang dao: Dan (3-5), Thin (7-9), Ty (9-11), Than (15-17), Dau (17-19), Hoi (21-23)
//   Truc: Man
//   Sao: De
//   Ngay hoang dao: Kim Quy
//   Nap am: ngay Phu Dang Hoa, nam Phu Dang Hoa
//   Xung tuoi: Tuat
//   Huong xuat hanh: Hy than Dong Bac, Hac than tren troi
// each line with its newline, and "Ngay ky: " before the last on a day to
// avoid.
std::string almanacLines(std::chrono::sys_days day, const ListedMonth& month);

} // namespace lichtest
