// Tet of 1968 in the three calendars, through the calendar's C++ headers.
#include <cstdio>
#include <lich/lunar_calendar.hpp>

int main() {
    constexpr lich::Reckoning reckonings[] = {lich::Reckoning::today, lich::Reckoning::north,
                                              lich::Reckoning::south};
    // Parallel to reckonings: the same index picks the rule and its label, so both need one order
    // and the length the loop counts to.
    constexpr const char* calendars[] = {"today's rule", "the North then", "the South then"};
    for (int at = 0; at < 3; ++at) {
        const std::optional<int> days = lich::LunarCalendar{reckonings[at]}.daysOf({1968, 1, false, 1});
        // daysOf gives a day count, which becomes day, month and year here.
        const lich::CivilDate day = lich::civilFromDays(*days);
        std::printf("%s: %d/%d/%d\n", calendars[at], day.day, day.month, day.year);
    }
    return 0;
}
