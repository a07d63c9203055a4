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

// The list as the customs read it: on which days of a lunar month its
// events are kept, and which of them are kept in a given lunar year.
class Customs {
public:
    Customs(const EventList& list, const AnniversarySpan& span) : list_(list), span_(span) {
        for (int at = 0; at < list.count; ++at) {
            const ListedEvent& event = list.events[at];
            const std::uint32_t bit = std::uint32_t{1} << (event.day - 1);
            (event.leap ? leapDated_ : ordinaryDated_)[event.month - 1] |= bit;
            (event.leap ? leapDatedDeaths_ : ordinaryDatedDeaths_)[event.month - 1] |= event.death ? bit : 0U;
        }
    }

    // The days of `month` on which events of the list (or only the death
    // anniversaries) may be kept, as bits from its first day; the years of
    // the events are left to forEachKept.
    std::uint32_t keptDays(const LunarMonth& month, bool deathsOnly) const {
        const std::uint32_t ordinary = (deathsOnly ? ordinaryDatedDeaths_ : ordinaryDated_)[month.month - 1];
        const std::uint32_t leap = (deathsOnly ? leapDatedDeaths_ : leapDated_)[month.month - 1];
        std::uint32_t days = 0;
        if (month.leap) {
            days = span_.leapKeptInLeap ? leap : 0;
        } else {
            days = span_.leapKeptInLeap && hasLeapTwin(month) ? ordinary : ordinary | leap;
        }
        // A day-30 event of a 29-day month is kept on the 29th.
        if (month.length == 29 && (days >> 29 & 1U) != 0) {
            days = (days | 1U << 28) & ~(1U << 29);
        }
        return days;
    }

    // Calls visit(event, keptOn29th, mark, age) for each event of the list
    // (or each death anniversary) kept on lunar day `lunarDay` of `month`, in
    // list order: those of that day and, on the 29th of a 29-day month,
    // those of the 30th.
    template <class Visit>
    void forEachKept(const LunarMonth& month, int lunarDay, bool deathsOnly, const Visit& visit) const {
        const bool leapTwinKeeps = span_.leapKeptInLeap && !month.leap && hasLeapTwin(month);
        int onDay = list_.firstEventOn(lunarDay, month.month);
        int on30th = (lunarDay == 29 && month.length == 29) ? list_.firstEventOn(30, month.month) : -1;
        while (onDay >= 0 || on30th >= 0) {
            const bool takeThirtieth = onDay < 0 || (on30th >= 0 && on30th < onDay);
            int& taken = takeThirtieth ? on30th : onDay;
            const ListedEvent& event = list_.events[taken];
            taken = event.nextOnSameDay;
            const bool placed =
                month.leap ? (event.leap && span_.leapKeptInLeap) : !(event.leap && leapTwinKeeps);
            if (!placed || (deathsOnly && !event.death)) {
                continue;
            }
            const std::optional<InYear> kept = inYear(event, month.year);
            if (!kept) {
                continue;
            }
            visit(event, takeThirtieth, kept->mark, kept->age);
        }
    }

private:
    // What the year of a death or a birth makes of an event in the lunar
    // year `year`: nothing before it is kept, then its mark.
    struct InYear {
        YearMark mark;
        int age;
    };
    std::optional<InYear> inYear(const ListedEvent& event, int year) const {
        if (event.year == 0) {
            return InYear{YearMark::none, 0};
        }
        if (!event.death) {
            return year < event.year ? std::nullopt
                                     : std::optional<InYear>({YearMark::age, year - event.year});
        }
        if (year <= event.year) {
            return std::nullopt;
        }
        const YearMark mark = year == event.year + 1                     ? YearMark::firstAnniversary
                              : year == event.year + span_.mourningYears ? YearMark::lastAnniversary
                                                                         : YearMark::none;
        return InYear{mark, 0};
    }

    // Whether the year of the ordinary month `month` has a leap month of
    // the same number after it.
    bool hasLeapTwin(const LunarMonth& month) const {
        return span_.calendar.year(month.year).leapMonth == month.month;
    }

    const EventList& list_;
    const AnniversarySpan& span_;
    std::uint32_t ordinaryDated_[monthsPerYear] = {};
    std::uint32_t leapDated_[monthsPerYear] = {};
    std::uint32_t ordinaryDatedDeaths_[monthsPerYear] = {};
    std::uint32_t leapDatedDeaths_[monthsPerYear] = {};
};

// Takes the days of a set of bits from a month's first day one at a time.
class DayBits {
public:
    DayBits(std::uint32_t bits, int monthStart) : bits_(bits), monthStart_(monthStart) {}
    // The first day left, or past every day of a month when none is.
    int first() const { return bits_ != 0 ? monthStart_ + std::countr_zero(bits_) : monthStart_ + 32; }
    bool take(int day) {
        const std::uint32_t dayBit = 1U << (day - monthStart_);
        const bool has = (bits_ & dayBit) != 0;
        bits_ &= ~dayBit;
        return has;
    }

private:
    std::uint32_t bits_;
    int monthStart_;
};

// What one lunar month holds within the span, day by day: its terms and
// festivals when they are asked for, mung 1 and ram, the eves, and the days
// that have events of the list. `next` is the month after it, when the
// span or the table has it.
class MonthMarks {
public:
    MonthMarks(const Customs& customs, const AnniversarySpan& span, const LunarMonth& month,
               const std::optional<LunarMonth>& next)
        : first_(std::max(month.firstDay, span.firstDay)),
          last_(std::min(month.firstDay + month.length - 1, span.lastDay)),
          marks_((span.festivals || span.terms) ? dayMarks(span.calendar, first_, last_) : DayMarks{}),
          termCount_(span.terms ? marks_.termCount : 0),
          festivalCount_(span.festivals ? marks_.festivalCount : 0),
          monthly_(inSpan(month, span.monthly ? 1U | 1U << 14 : 0U), month.firstDay),
          eves_(inSpan(month, span.eves ? eveDays(customs, month, next) : 0U), month.firstDay),
          events_(inSpan(month, customs.keptDays(month, false)), month.firstDay) {}

    // The next day that has something, or nothing once the month is done.
    std::optional<int> nextDay() const {
        int day = std::min({monthly_.first(), eves_.first(), events_.first()});
        if (nextTerm_ < termCount_) {
            day = std::min(day, marks_.terms[nextTerm_].day);
        }
        if (nextFestival_ < festivalCount_) {
            day = std::min(day, marks_.festivals[nextFestival_].day);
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
    bool takeMonthly(int day) { return monthly_.take(day); }
    bool takeEves(int day) { return eves_.take(day); }
    bool takeEvents(int day) { return events_.take(day); }

private:
    // The days before those of the death anniversaries: the last of the
    // month is the eve of the next month's first.
    static std::uint32_t eveDays(const Customs& customs, const LunarMonth& month,
                                 const std::optional<LunarMonth>& next) {
        std::uint32_t days = customs.keptDays(month, true) >> 1;
        if (next && (customs.keptDays(*next, true) & 1U) != 0) {
            days |= 1U << (month.length - 1);
        }
        return days;
    }

    // `days` of `month` less those outside [first_, last_].
    std::uint32_t inSpan(const LunarMonth& month, std::uint32_t days) const {
        return days & (~0U << (first_ - month.firstDay)) & (~0U >> (31 - (last_ - month.firstDay)));
    }

    int first_;
    int last_;
    DayMarks marks_;
    int termCount_;
    int festivalCount_;
    DayBits monthly_;
    DayBits eves_;
    DayBits events_;
    int nextTerm_ = 0;
    int nextFestival_ = 0;
};

// The occurrences of one day of `month`, in their order.
void writeDay(const Customs& customs, const LunarMonth& month, const std::optional<LunarMonth>& next, int day,
              MonthMarks& marks, OccurrenceSink& sink) {
    while (const SolarTerm* term = marks.takeTerm(day)) {
        sink.write({day, &month, OccurrenceKind::term, civilFromDays(day).year, term->term, nullptr, nullptr,
                    false, YearMark::none, 0});
    }
    while (const FestivalDay* marked = marks.takeFestival(day)) {
        // A lunar festival repeats by the lunar year, a solar one by the
        // solar year.
        const Festival* festival = marked->festival;
        sink.write({day, &month, OccurrenceKind::festival,
                    festival->lunar ? month.year : civilFromDays(day).year, 0, festival, nullptr, false,
                    YearMark::none, 0, marked->off});
    }
    if (marks.takeMonthly(day)) {
        sink.write({day, &month, OccurrenceKind::monthly, month.year, 0, nullptr, nullptr, false,
                    YearMark::none, 0});
    }
    const int lunarDay = day - month.firstDay + 1;
    if (marks.takeEves(day)) {
        // The eve of the next day, which may be the next month's first.
        const bool lastDay = lunarDay == month.length;
        const LunarMonth& anniversaryMonth = lastDay ? *next : month;
        customs.forEachKept(anniversaryMonth, lastDay ? 1 : lunarDay + 1, true,
                            [&](const ListedEvent& event, bool, YearMark mark, int age) {
                                sink.write({day, &month, OccurrenceKind::eve, anniversaryMonth.year, 0,
                                            nullptr, &event, false, mark, age});
                            });
    }
    if (marks.takeEvents(day)) {
        customs.forEachKept(month, lunarDay, false,
                            [&](const ListedEvent& event, bool keptOn29th, YearMark mark, int age) {
                                sink.write({day, &month, OccurrenceKind::event, month.year, 0, nullptr,
                                            &event, keptOn29th, mark, age});
                            });
    }
}

} // namespace

void writeAnniversaries(const EventList& list, const AnniversarySpan& span, OccurrenceSink& sink) {
    const Customs customs(list, span);
    LunarMonth month = span.calendar.monthOf(span.firstDay);
    for (;;) {
        // The month after the span's end may lie past the table; the one
        // just after it holds the day after the span, whose eve is in it.
        const int nextFirstDay = month.firstDay + month.length;
        const std::optional<LunarMonth> next =
            nextFirstDay <= std::min(span.lastDay + 1, LunarCalendar::lastDay())
                ? std::optional<LunarMonth>(span.calendar.monthOf(nextFirstDay))
                : std::nullopt;
        MonthMarks marks(customs, span, month, next);
        for (std::optional<int> day = marks.nextDay(); day; day = marks.nextDay()) {
            writeDay(customs, month, next, *day, marks, sink);
        }
        if (nextFirstDay > span.lastDay) {
            return;
        }
        month = *next;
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
                            daysFromCivil(to, 12, 31), festivals, terms, false, false, false, 2},
            nullptr};
}

} // namespace lich
