// The fixed-rule lines of a Vietnamese day page, as every lich van nien and
// tear-off wall calendar prints them beside the lunar date: the six
// auspicious double hours of the day (gio hoang dao), its truc (one of
// twelve, by the solar-term month) and its lunar mansion (sao, one of the 28
// of nhi thap bat tu), cycles that run on without a break over the days, or
// over the days and the solar terms; then the day's own spirit, of the
// yellow or the black path (by the lunar month), the nap am of the day and
// of the year, the age that clashes with the day, the days to avoid (by the
// lunar date) and the directions for setting out (by the day's name).
// The rest of the almanac is not given: the longer lists of clashing ages,
// Tho tu and Sat chu, Tai than and the hours for setting out, on which the
// almanacs disagree.
// Everything here is pure and constexpr, and answers with indices into the
// tables of names that text/ keeps.
#pragma once

#include "calendar.hpp"
#include "lunar.hpp"
#include "solar_terms.hpp"

namespace lich {

// The day's twelve double hours (gio) bear the twelve branches, Ti (0) to
// Hoi (11); Ti runs from 23:00 to 1:00, each of the others two clock hours
// after the one before.
inline constexpr int doubleHoursPerDay = 12;

// Twelve spirits stand on the twelve double hours of a day, in this order
// from Thanh Long: Thanh Long, Minh Duong, Thien Hinh, Chu Tuoc, Kim Quy,
// Bao Quang, Bach Ho, Ngoc Duong, Thien Lao, Huyen Vu, Tu Menh, Cau Tran.
// Six are of the yellow path (hoang dao), and their hours are the day's
// auspicious ones; the others are of the black path (hac dao).
inline constexpr bool spiritOfYellowPath[doubleHoursPerDay] = {
    true, true, false, false, true, true, false, true, false, false, true, false,
};

inline constexpr int auspiciousHoursPerDay = 6;

struct AuspiciousHours {
    int branches[auspiciousHoursPerDay]; // in the order of the day, from Ti
};

// The auspicious hours of a day whose branch is `dayBranch` (in [0, 11]).
// The almanacs place Thanh Long by pairs of day branches: on Ti and Ngo days
// on the hour Than, on Suu and Mui days on Tuat, on Dan and Than days on Ti,
// on Meo and Dau on Dan, on Thin and Tuat on Thin, on Ty and Hoi on Ngo; so
// two double hours on for each branch of the day: the hour 2b + 8 (mod 12)
// on a day of branch b.
constexpr AuspiciousHours auspiciousHours(int dayBranch) {
    const int thanhLongHour = (2 * dayBranch + 8) % doubleHoursPerDay;
    AuspiciousHours hours{};
    int found = 0;
    for (int hour = 0; hour < doubleHoursPerDay; ++hour) {
        if (spiritOfYellowPath[(hour - thanhLongHour + doubleHoursPerDay) % doubleHoursPerDay]) {
            hours.branches[found++] = hour;
        }
    }
    return hours;
}

// The twelve truc, in their order: Kien (0), Tru, Man, Binh, Dinh, Chap, Pha,
// Nguy, Thanh, Thu, Khai, Be (11).
inline constexpr int trucCount = 12;

// The truc of a day whose branch is `dayBranch`, in a solar-term month whose
// branch is `monthBranch` (both in [0, 11]). The truc take the days in turn,
// and Kien falls on the days that bear the month's own branch (nguyet kien):
// Kien on the Dan days of the Dan month, which opens at Lap Xuan. As the
// classical almanacs reckon it, the month is the solar-term month, from one
// tiet to the next (the twelve terms at 15 + 30k degrees), never the lunar
// month. Its branch is one more than the month before's while the day's is
// one more than the day before's, so the day of a tiet repeats the truc of
// the day before it: twelve repeats a year.
constexpr int trucOf(int dayBranch, int monthBranch) {
    return static_cast<int>(floorMod(dayBranch - monthBranch, trucCount));
}

// The branch of the solar-term month that holds the solar term `term` (in
// [0, 23], its longitude / 15 degrees: 0 = Xuan Phan, 21 = Lap Xuan). The
// tiet are the odd terms, and each opens its month: Lap Xuan (21) the Dan
// month (2), Kinh Trap (23) Meo, Thanh Minh (1) Thin, ..., Dai Tuyet (17) Ti,
// Tieu Han (19) Suu. An even term, a principal one (trung khi), falls in the
// middle of the month of the tiet before it.
constexpr int solarMonthBranch(int term) {
    return ((term + 1) / 2 + 3) % 12;
}

// The truc of the solar day `days` (from 1 January 1970), for `days` from
// the first tiet of the term table, Dai Tuyet of 7 December 1799, to the last
// day of lunar year 2199: its month is that of the latest term on or before
// it, the term's own day included.
constexpr int trucOfDay(int days) {
    return trucOf(dayName(days).branch, solarMonthBranch(solarTermAt(solarTermSerialOnOrBefore(days)).term));
}

// The 28 lunar mansions, in their order: Giac (0), Cang, De, Phong, Tam, Vi,
// Co, Dau, Nguu, Nu, Hu, Nguy, That, Bich, Khue, Lau, Vi, Mao, Tat, Chuy,
// Sam, Tinh, Quy, Lieu, Tinh, Truong, Duc, Chan (27).
inline constexpr int mansionCount = 28;

// The mansion of the solar day `days` (from 1 January 1970), for any day.
// The mansions take the days in turn, without a break, four rounds of the
// week to one of theirs, so that each keeps its weekday: each bears one of
// the seven luminaries that name the weekdays, Giac the Wood star (Moc), of
// Thursday. Counted from the Julian day number j, the mansion is
// (j + 11) mod 28.
constexpr int mansionOf(int days) {
    return static_cast<int>(floorMod(julianDayNumber(days) + 11, mansionCount));
}

// The day's own spirit: the twelve spirits of the hours take the days in
// turn too, in the same order and with the same six of the yellow path,
// the sixth (Kim Duong) being the hours' Bao Quang. Index `spirit` into
// spiritOfYellowPath tells a hoang dao day from a hac dao one.
//
// The spirit of a day whose branch is `dayBranch` (in [0, 11]) in the lunar
// month numbered `lunarMonth` (in [1, 12]), a leap month taking its own
// number. The almanacs place Thanh Long by pairs of months as they place it
// for the hours by pairs of days: in months 1 and 7 (Dan and Than) on the
// Ti days, in 2 and 8 on Dan, in 3 and 9 on Thin, in 4 and 10 on Ngo, in 5
// and 11 on Than, in 6 and 12 on Tuat; two branches on for each branch of
// the month, M = n + 1 (mod 12), so Thanh Long stands on the days of branch
// 2M + 8 (mod 12). Unlike the truc, this month is the lunar one: the day
// pages that agree on it agree on the lunar month and not on the
// solar-term month, and give a leap month the spirits of its number.
constexpr int daySpiritOf(int dayBranch, int lunarMonth) {
    const int monthBranch = (lunarMonth + 1) % 12;
    return static_cast<int>(floorMod(dayBranch - 2 * monthBranch - 8, doubleHoursPerDay));
}

// The place in the sixty-name cycle, in [0, 59], of the name `name`: Giap Ti
// 0, At Suu 1, ..., Quy Hoi 59, the index whose remainders by 10 and by 12
// are the stem and the branch. Stem and branch have the same parity, so
// 6 * stem - 5 * branch is the stem modulo 10 and the branch modulo 12.
constexpr int cycleIndexOf(CycleName name) {
    return static_cast<int>(floorMod(6 * name.stem - 5 * name.branch, 60));
}

// Nap am: each pair of names of the cycle, Giap Ti and At Suu the first,
// shares one of thirty sounds, from Hai Trung Kim (0) to Dai Hai Thuy (29),
// each named with one of the five elements (Kim, Moc, Thuy, Hoa, Tho); the
// day has its day name's, the year its lunar year's.
inline constexpr int napAmCount = 30;

constexpr int napAmOf(CycleName name) {
    return cycleIndexOf(name) / 2;
}

// The age that clashes with a day (xung tuoi) whose branch is `dayBranch`:
// the branch opposite, six on. The almanacs' longer lists of clashing ages,
// stem and branch together, differ from one to the next and are not given.
constexpr int clashingBranchOf(int dayBranch) {
    return (dayBranch + 6) % 12;
}

// The days to avoid (ngay ky), by the lunar date, in the order the day page
// names them: Tam nuong (0), Nguyet ky (1), Duong cong ky nhat (2). A day
// may be none of them, one, or two (Tam nuong or Nguyet ky with Duong cong
// ky nhat): daysToAvoidOf sets the bit 1 << kind for each.
inline constexpr int dayToAvoidKinds = 3;

namespace almanac_days {
// Tam nuong and Nguyet ky fall on days of every lunar month, the leap ones
// included.
inline constexpr int tamNuong[] = {3, 7, 13, 18, 22, 27};
inline constexpr int nguyetKy[] = {5, 14, 23};
// Duong cong ky nhat, the thirteen days of the Tho Mai Gia Le, by month and
// day: in the ordinary month of each number, never in a leap month.
struct MonthAndDay {
    int month;
    int day;
};
inline constexpr MonthAndDay duongCongKyNhat[] = {
    {1, 13}, {2, 11}, {3, 9},  {4, 7},   {5, 5},   {6, 3},   {7, 8},
    {7, 29}, {8, 27}, {9, 25}, {10, 23}, {11, 21}, {12, 19},
};
} // namespace almanac_days

constexpr unsigned daysToAvoidOf(const LunarDate& date) {
    unsigned kinds = 0;
    for (const int day : almanac_days::tamNuong) {
        kinds |= date.day == day ? 1U : 0U;
    }
    for (const int day : almanac_days::nguyetKy) {
        kinds |= date.day == day ? 2U : 0U;
    }
    for (const auto [month, day] : almanac_days::duongCongKyNhat) {
        kinds |= !date.leap && date.month == month && date.day == day ? 4U : 0U;
    }
    return kinds;
}

// The directions for setting out (huong xuat hanh), clockwise from the
// north: Bac (0), Dong Bac, Dong, Dong Nam, Nam, Tay Nam, Tay, Tay Bac (7);
// and 8 for Hac than's days in heaven (tren troi), when it stands in no
// direction.
inline constexpr int directionCount = 8;
inline constexpr int inHeaven = 8;

// Hy than, the spirit of joy, keeps a direction by the day's stem (in
// [0, 9]), the same for stems five apart: Giap and Ky Dong Bac, At and Canh Tay Bac, Binh and
// Tan Tay Nam, Dinh and Nham Nam, Mau and Quy Dong Nam.
constexpr int hyThanDirectionOf(int dayStem) {
    constexpr int byStem[5] = {1, 7, 5, 4, 3};
    return byStem[dayStem % 5];
}

// Hac than, the crane spirit, goes round the eight directions clockwise in
// 44 days of the sixty-name cycle, from Ky Dau (45) in the north-east,
// six days and then five in each direction in turn (Dong Bac six, Dong
// five, Dong Nam six, ..., Bac five), and spends the 16 days from Quy Ty
// (29) to Mau Than (44) in heaven. Each pair of directions takes 11 days.
// `cycleIndex` is the day's place in the cycle, in [0, 59].
constexpr int hacThanDirectionOf(int cycleIndex) {
    const int fromKyDau = (cycleIndex + 60 - 45) % 60;
    if (fromKyDau >= 44) {
        return inHeaven;
    }
    const int secondOfPair = fromKyDau % 11 >= 6 ? 1 : 0;
    return (1 + 2 * (fromKyDau / 11) + secondOfPair) % directionCount;
}

// Ti days: Ti, Suu, Meo, Ngo, Than, Dau.
static_assert(auspiciousHours(0).branches[0] == 0 && auspiciousHours(0).branches[2] == 3 &&
              auspiciousHours(0).branches[5] == 9);
static_assert(solarMonthBranch(21) == 2 && solarMonthBranch(22) == 2 && solarMonthBranch(17) == 0 &&
              solarMonthBranch(18) == 0 && solarMonthBranch(0) == 3);
// 10 February 2024, Tet: a Thin day after Lap Xuan, so Man; its mansion De.
static_assert(trucOfDay(daysFromCivil(2024, 2, 10)) == 2 && mansionOf(daysFromCivil(2024, 2, 10)) == 2);
// Kinh Trap fell at 20:58 on 5 March 2026, which repeats the Be of 4 March.
static_assert(trucOfDay(daysFromCivil(2026, 3, 5)) == 11 && trucOfDay(daysFromCivil(2026, 3, 4)) == 11);
static_assert(weekdayOf(2026, 3, 5) == thursday && mansionOf(daysFromCivil(2026, 3, 5)) == 0);
// 1 January 2027, Canh Thin, day 24 of month 11 of Binh Ngo: Thien Lao (8),
// of the black path; nap am Bach Lap Kim (8), the year's Thien Ha Thuy
// (21); Tuat clashes; Hy than in the north-west, Hac than in the west.
static_assert(daySpiritOf(dayName(daysFromCivil(2027, 1, 1)).branch, 11) == 8 && !spiritOfYellowPath[8]);
static_assert(napAmOf(dayName(daysFromCivil(2027, 1, 1))) == 8 && napAmOf(yearName(2026)) == 21);
static_assert(clashingBranchOf(dayName(daysFromCivil(2027, 1, 1)).branch) == 10);
static_assert(hyThanDirectionOf(6) == 7 &&
              hacThanDirectionOf(cycleIndexOf(dayName(daysFromCivil(2027, 1, 1)))) == 6);
static_assert(cycleIndexOf({0, 0}) == 0 && cycleIndexOf({9, 11}) == 59 && cycleIndexOf({5, 9}) == 45);
// Hac than: Ky Dau opens the north-east, Mau Than (44) ends the days in
// heaven, and Nham Thin (28) is the last of the north.
static_assert(hacThanDirectionOf(45) == 1 && hacThanDirectionOf(44) == inHeaven &&
              hacThanDirectionOf(29) == inHeaven && hacThanDirectionOf(28) == 0);
// 15 April 2025, day 18 of month 3: Tam nuong; 17 November 1992, day 23 of
// month 10: Nguyet ky and Duong cong ky nhat; not in a leap month 10.
static_assert(daysToAvoidOf({2025, 3, false, 18}) == 1U && daysToAvoidOf({1992, 10, false, 23}) == 6U &&
              daysToAvoidOf({1992, 10, true, 23}) == 2U);

} // namespace lich
