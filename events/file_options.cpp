#include "file_options.hpp"

#include <algorithm>
#include <cstdio>

namespace lich {

std::optional<std::uint32_t> reminderDaysOf(std::string_view value) {
    std::uint32_t days = 0;
    for (;;) {
        const std::size_t comma = std::min(value.find(','), value.size());
        const std::string_view word = value.substr(0, comma);
        if (word.empty()) {
            return std::nullopt;
        }
        int count = 0;
        for (const char digit : word) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            count = std::min(count * 10 + (digit - '0'), maxReminderDays + 1);
        }
        if (count > maxReminderDays) {
            return std::nullopt;
        }
        days |= std::uint32_t{1} << count;
        if (comma == value.size()) {
            return days;
        }
        value.remove_prefix(comma + 1);
    }
}

CalendarName defaultCalendarName(int from, int to) {
    CalendarName name{};
    if (from == to) {
        // TRANSLATORS: the calendar's name in an iCalendar file of one year.
        (void)std::snprintf(name.text, sizeof name.text, _("Lich am %d"), from);
    } else {
        // TRANSLATORS: the calendar's name in an iCalendar file of the years from the first to the last.
        (void)std::snprintf(name.text, sizeof name.text, _("Lich am %d-%d"), from, to);
    }
    return name;
}

} // namespace lich
