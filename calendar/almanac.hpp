// The fixed-rule lines of a Vietnamese day page, as every lich van nien and
// tear-off wall calendar prints them beside the lunar date: the six
// auspicious double hours of the day (gio hoang dao), its truc (one of
// twelve, by the solar-term month) and its lunar mansion (sao, one of the 28
// of nhi thap bat tu). Each is a cycle that runs on without a break over the
// days, or over the days and the solar terms; none depends on the lunar
// month. The rest of the almanac is not given: the day's own spirit, on
// which its sources disagree, the ages that clash with the day, nap am, the
// stars and the directions.
// Everything here is pure and constexpr.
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

} // namespace lich
