// A family's list over a span of solar days: every day on which one of its
// events is kept, by the customs that lunarevents follows, with the solar
// terms and the festivals when they are asked for. Pure: the occurrences
// are handed, in order, to a sink that writes them.
//
// The customs: an event falls on its day of the month of that number in
// every lunar year, never in a leap month; day 30 of a month that has only
// 29 days that year is kept on the 29th.
#pragma once

#include <optional>

#include "days_off.hpp"
#include "event_list.hpp"
#include "festivals.hpp"
#include "lunar_calendar.hpp"
#include "messages.hpp"

namespace lich {

struct AnniversarySpan {
    LunarCalendar calendar; // the one that places the events and the lunar festivals
    int firstDay;           // days from 1 January 1970
    int lastDay;
    bool festivals;
    bool terms;
};

enum class OccurrenceKind {
    term,
    festival,
    event, // of the list
};

// One day that the output tells of.
struct Occurrence {
    int day;                 // the solar day, from 1 January 1970
    const LunarMonth* month; // the lunar month that holds it
    OccurrenceKind kind;
    // The year it repeats by, which tells it from its occurrences of other
    // years: the lunar year for the list's events and the lunar festivals,
    // the solar year for the terms and the solar festivals.
    int year;
    int term;                  // for a term: its number, as solarTermNames has it
    const Festival* festival;  // for a festival
    const ListedEvent* event;  // for an event of the list
    bool keptOn29th;           // a day-30 event of a 29-day month
    DayOff off = DayOff::none; // for a festival: whether it was a day off by law
};

// Receives the occurrences of a span.
class OccurrenceSink {
public:
    virtual void write(const Occurrence& occurrence) = 0;

protected:
    ~OccurrenceSink() = default;
};

// The refusal of a span in which nothing is to be found: no event listed,
// no festival and no term asked for.
inline constexpr const char* noEventsMessage = N_("Loi: khong co su kien nao");

// lunarevents' span of the solar years [from, to] in the calendar
// `reckoning`, with the festivals and the terms when they are asked for:
// from the calendar's first day when it begins within `from` (the calendar
// then in use begins on Tet 1813). Years out of range, in the wrong order
// or before the calendar then in use are refused: the span is nothing then,
// and `refusal` the message, marked for translation.
struct SpanOfYears {
    std::optional<AnniversarySpan> span;
    const char* refusal;
};
SpanOfYears spanOfYears(int from, int to, Reckoning reckoning, bool festivals, bool terms);

// Every occurrence in the span, in date order; on one day the terms, then
// the festivals, then the list's events in their order.
void writeAnniversaries(const EventList& list, const AnniversarySpan& span, OccurrenceSink& sink);

} // namespace lich
