// What lunarevents' options say of its iCalendar file: the days of its
// reminders and its name, read and refused alike by the program and by the
// web page.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "event_list.hpp"
#include "messages.hpp"
#include "occurrence_writer.hpp"

namespace lich {

// The days before each event on which --remind=DAYS[,DAYS...] recalls it:
// bit DAYS for each, DAYS in [0, maxReminderDays]; nothing for any other
// text.
std::optional<std::uint32_t> reminderDaysOf(std::string_view value);
inline constexpr const char* reminderDaysMessage =
    N_("Loi: --remind can so ngay tu 0 den 30, cach nhau bang dau phay");
inline constexpr const char* calendarNameMessage =
    N_("Loi: --name can ten tu 1 den 200 byte UTF-8, khong co ky tu dieu khien");

// The name of an iCalendar file of the solar years [from, to] that is given
// none, translated: "Lich am 2026", "Lich am 2020-2030".
struct CalendarName {
    char text[maxEventNameBytes + 1];
};
CalendarName defaultCalendarName(int from, int to);

} // namespace lich
