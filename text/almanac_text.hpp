// How lunardate writes the fixed-rule lines of a day page: the double
// hours, the truc and the lunar mansion, the day's spirit, nap am, the
// clashing age, the days to avoid and the directions for setting out.
#pragma once

#include "lunar.hpp"
#include "text_buffer.hpp"

namespace lich {

// Writes, for the solar day `days` (from 1 January 1970, in the range of
// trucOfDay), whose lunar date is `date` in the calendar shown, the lines
// of its day page and their newlines:
//   Gio hoang dao: Dan (3-5), Thin (7-9), Ty (9-11), Than (15-17), Dau (17-19), Hoi (21-23)
//   Truc: Man
//   Sao: De
//   Ngay hoang dao: Kim Quy
//   Nap am: ngay Phu Dang Hoa, nam Phu Dang Hoa
//   Xung tuoi: Tuat
//   Huong xuat hanh: Hy than Dong Bac, Hac than tren troi
// the hours in the order of the day, "Ngay hac dao" on a day of the black
// path, and on a day to avoid "Ngay ky: " and its kinds, separated by ", ",
// before the last line ("Ngay ky: Nguyet ky, Duong cong ky nhat").
void writeAlmanacLines(TextBuffer& out, int days, const LunarDate& date);

} // namespace lich
