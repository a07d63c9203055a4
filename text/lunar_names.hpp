// The words of a lunar date, as the code writes them (translated where they
// are printed), with the names of names.hpp.
#pragma once

#include "lunar.hpp"
#include "messages.hpp"
#include "names.hpp"

namespace lich {

// A lunar day is read "mung N" for days 1 to 10 and "ngay N" after them.
constexpr const char* lunarDayWord(int day) {
    return day <= 10 ? N_("mung") : N_("ngay");
}

// "thang Tu nhuan nam Canh Ti (2020)": the lunar month, its year's name in
// the cycle and the year's number. The longest is 41 characters, 52 bytes
// in Vietnamese ("tháng Mười Một nhuận năm Nhâm Tuất (2000)").
struct LunarMonthText {
    char text[64];
};
LunarMonthText lunarMonthText(int year, int month, bool leap);
// Its format: the words of the month, " nhuan" or nothing, the stem, the
// branch and the year's number.
inline constexpr const char* lunarMonthFormat = N_("thang %s%s nam %s %s (%d)");

} // namespace lich
