#include "anniversaries.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "calendar.hpp"
#include "date_text.hpp"
#include "day_marks.hpp"
#include "messages.hpp"

namespace lich {

namespace {

// The events of the list on lunar day `lunarDay` of `month`, in list order:
// those of that day and, on the 29th of a 29-day month, those of the 30th.
void writeListedEvents(const EventList& list, const LunarMonth& month, int day, OccurrenceSink& sink) {
    const int lunarDay = day - month.firstDay + 1;
    int onDay = list.firstEventOn(lunarDay, month.month);
    int on30th = (lunarDay == 29 && month.length == 29) ? list.firstEventOn(30, month.month) : -1;
    while (onDay >= 0 || on30th >= 0) {
        const bool takeThirtieth = onDay < 0 || (on30th >= 0 && on30th < onDay);
        int& taken = takeThirtieth ? on30th : onDay;
        const ListedEvent& event = list.events[taken];
        sink.write({day, &month, OccurrenceKind::event, month.year, 0, nullptr, &event, takeThirtieth});
        taken = event.nextOnSameDay;
    }
}

// What one lunar month holds within the span, day by day: its terms and
// festivals when they are asked for, and the days that have events of the
// list, as bits from the month's first day.
class MonthMarks {
public:
    MonthMarks(const EventList& list, const AnniversarySpan& span, const LunarMonth& month)
        : first_(std::max(month.firstDay, span.firstDay)),
          last_(std::min(month.firstDay + month.length - 1, span.lastDay)), monthStart_(month.firstDay),
          marks_((span.festivals || span.terms) ? dayMarks(span.calendar, first_, last_) : DayMarks{}),
          termCount_(span.terms ? marks_.termCount : 0),
          festivalCount_(span.festivals ? marks_.festivalCount : 0),
          eventDays_(month.leap ? 0 : list.daysWithEvents(month.month)) {
        // A day-30 event of a 29-day month is kept on the 29th.
        if (month.length == 29 && (eventDays_ >> 29 & 1U) != 0) {
            eventDays_ |= 1U << 28;
        }
        eventDays_ &= (~0U << (first_ - monthStart_)) & (~0U >> (31 - (last_ - monthStart_)));
    }

    // The next day that has something, or nothing once the month is done.
    std::optional<int> nextDay() const {
        int day = last_ + 1;
        if (nextTerm_ < termCount_) {
            day = marks_.terms[nextTerm_].day;
        }
        if (nextFestival_ < festivalCount_) {
            day = std::min(day, marks_.festivals[nextFestival_].day);
        }
        if (eventDays_ != 0) {
            day = std::min(day, monthStart_ + std::countr_zero(eventDays_));
        }
        return day <= last_ ? std::optional<int>(day) : std::nullopt;
    }

    // The term of `day` still to write, if any, and so on; each is taken.
    const SolarTerm* takeTerm(int day) {
        return nextTerm_ < termCount_ && marks_.terms[nextTerm_].day == day ? &marks_.terms[nextTerm_++]
                                                                            : nullptr;
    }
    const FestivalDay* takeFestival(int day) {
        return nextFestival_ < festivalCount_ && marks_.festivals[nextFestival_].day == day
                   ? &marks_.festivals[nextFestival_++]
                   : nullptr;
    }
    bool takeEvents(int day) {
        const std::uint32_t dayBit = 1U << (day - monthStart_);
        const bool has = (eventDays_ & dayBit) != 0;
        eventDays_ &= ~dayBit;
        return has;
    }

private:
    int first_;
    int last_;
    int monthStart_;
    DayMarks marks_;
    int termCount_;
    int festivalCount_;
    std::uint32_t eventDays_;
    int nextTerm_ = 0;
    int nextFestival_ = 0;
};

} // namespace

void writeAnniversaries(const EventList& list, const AnniversarySpan& span, OccurrenceSink& sink) {
    LunarMonth month = span.calendar.monthOf(span.firstDay);
    for (;;) {
        MonthMarks marks(list, span, month);
        for (std::optional<int> day = marks.nextDay(); day; day = marks.nextDay()) {
            while (const SolarTerm* term = marks.takeTerm(*day)) {
                sink.write({*day, &month, OccurrenceKind::term, civilFromDays(*day).year, term->term, nullptr,
                            nullptr, false});
            }
            while (const FestivalDay* marked = marks.takeFestival(*day)) {
                // A lunar festival repeats by the lunar year, a solar one by
                // the solar year.
                const Festival* festival = marked->festival;
                sink.write({*day, &month, OccurrenceKind::festival,
                            festival->lunar ? month.year : civilFromDays(*day).year, 0, festival, nullptr,
                            false, marked->off});
            }
            if (marks.takeEvents(*day)) {
                writeListedEvents(list, month, *day, sink);
            }
        }
        // The month after the span's end may lie past the table.
        const int next = month.firstDay + month.length;
        if (next > span.lastDay) {
            return;
        }
        month = span.calendar.monthOf(next);
    }
}

SpanOfYears spanOfYears(int from, int to, Reckoning reckoning, bool festivals, bool terms) {
    const auto inRange = [](int year) { return year >= firstSolarYear && year <= lastSolarYear; };
    if (!inRange(from) || !inRange(to)) {
        return {std::nullopt, lunarYearRangeMessage};
    }
    if (from > to) {
        return {std::nullopt, N_("Loi: nam dau lon hon nam cuoi")};
    }
    if (reckoning != Reckoning::today && from < firstHistoricalYear) {
        return {std::nullopt, historicalRangeMessage};
    }
    const LunarCalendar calendar{reckoning};
    return {AnniversarySpan{calendar, std::max(daysFromCivil(from, 1, 1), calendar.firstDay()),
                            daysFromCivil(to, 12, 31), festivals, terms},
            nullptr};
}

} // namespace lich
