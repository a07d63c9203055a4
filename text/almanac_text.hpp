// How lunardate writes the fixed-rule lines of a day page: the double
// hours, the truc and the lunar mansion, three lines.
#pragma once

#include "text_buffer.hpp"

namespace lich {

// Writes, for the solar day `days` (from 1 January 1970, in the range of
// trucOfDay), three lines and their newlines:
//   Gio hoang dao: Dan (3-5), Thin (7-9), Ty (9-11), Than (15-17), Dau (17-19), Hoi (21-23)
//   Truc: Man
//   Sao: De
// the hours in the order of the day.
void writeAlmanacLines(TextBuffer& out, int days);

} // namespace lich
