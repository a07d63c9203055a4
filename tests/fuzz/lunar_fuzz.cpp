// The lunar conversions both ways on any input, in today's rule and in the
// calendars then in use: a solar day of the range must come back from its
// lunar date, and any lunar date that the calendar accepts must come back
// from its solar day. A lunar date the calendar refuses must be one that
// does not exist: day 30 of a 29-day month, or a leap month of a year
// without that one. And the terms and festivals of any span from that
// solar day must be those of its days, each taken alone.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "day_marks.hpp"
#include "lunar_calendar.hpp"

namespace {

// Whether the marks of one day come next in those of the span, from its
// term and festival numbered `term` and `festival`, which move past them.
bool sameMarks(const lich::DayMarks& span, int& term, int& festival, const lich::DayMarks& day) {
    for (int at = 0; at < day.termCount; ++at, ++term) {
        if (term >= span.termCount || !(span.terms[term] == day.terms[at])) {
            return false;
        }
    }
    for (int at = 0; at < day.festivalCount; ++at, ++festival) {
        if (festival >= span.festivalCount || span.festivals[festival].day != day.festivals[at].day ||
            span.festivals[festival].festival != day.festivals[at].festival) {
            return false;
        }
    }
    return true;
}

// Whether the marks of [first, last] are those of its days, one after the
// other, and begin in the term of its first day.
bool spanIsItsDays(int first, int last) {
    const lich::DayMarks span = lich::dayMarks(lich::todaysRule, first, last);
    if (!(span.termInForce == lich::dayMarks(lich::todaysRule, first, first).termInForce)) {
        return false;
    }
    int term = 0;
    int festival = 0;
    for (int day = first; day <= last; ++day) {
        if (!sameMarks(span, term, festival, lich::dayMarks(lich::todaysRule, day, day))) {
            return false;
        }
    }
    return term == span.termCount && festival == span.festivalCount;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t solarPick = 0;
    if (size < sizeof solarPick + 6) {
        return 0;
    }
    std::memcpy(&solarPick, data, sizeof solarPick);
    constexpr lich::Reckoning reckonings[] = {lich::Reckoning::today, lich::Reckoning::north,
                                              lich::Reckoning::south};
    const lich::LunarCalendar calendar{reckonings[data[7] % 3]};
    const int firstDay = calendar.firstDay();
    const int solarDay =
        firstDay + static_cast<int>(
                       solarPick % static_cast<std::uint32_t>(lich::LunarCalendar::lastDay() - firstDay + 1));
    if (calendar.daysOf(calendar.dateOf(solarDay)) != std::optional<int>{solarDay}) {
        std::abort();
    }
    const int spanLength = (data[8] | data[9] << 8) % lich::maxMarkedDays;
    if (!spanIsItsDays(solarDay, std::min(solarDay + spanLength, lich::LunarCalendar::lastDay()))) {
        std::abort();
    }

    const int firstYear = calendar.firstYear();
    const int year =
        firstYear +
        static_cast<int>(solarPick % static_cast<std::uint32_t>(lich::lastLunarYear - firstYear + 1));
    const int month = data[4] % 12 + 1;
    const bool leap = (data[5] & 1U) != 0;
    const int day = data[6] % 30 + 1;
    const lich::LunarDate date{year, month, leap, day};
    const std::optional<int> days = calendar.daysOf(date);
    if (days) {
        if (calendar.dateOf(*days) != date) {
            std::abort();
        }
    } else {
        const bool noSuchMonth = leap && calendar.year(year).leapMonth != month;
        const bool tooShort =
            !noSuchMonth && day == 30 && calendar.findMonth(year, month, leap)->length == 29;
        if (!noSuchMonth && !tooShort) {
            std::abort();
        }
    }
    return 0;
}
