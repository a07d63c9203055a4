/*
 * Builds a lunar month's words from separately translated parts; months count from 1, so month 1
 * takes lunarMonthNames[0] and 12 takes [11].
 */
#include "lunar_names.hpp"

#include <cstdio>

namespace lich {

LunarMonthText lunarMonthText(int year, int month, bool leap) {
    const CycleName name = yearName(year);
    LunarMonthText written{};
    (void)std::snprintf(written.text, sizeof written.text, _(lunarMonthFormat), _(lunarMonthNames[month - 1]),
                        leap ? _(" nhuan") : "", _(stemNames[name.stem]), _(branchNames[name.branch]), year);
    return written;
}

} // namespace lich
