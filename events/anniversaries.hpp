// A family's list over a span of solar days: every day on which one of its
// events is kept, by the customs that lunarevents follows, with the solar
// terms and the festivals when they are asked for. Pure: the occurrences
// are handed, in order, to a sink that writes them.
//
// The customs: an event falls on its day of the month of that number in
// every lunar year, never in a leap month; day 30 of a month that has only
// 29 days that year is kept on the 29th. A date that was in a leap month is
// kept in the ordinary month of that number, or, as some families keep it,
// in the leap month in the years that have it (leapKeptInLeap). A death
// anniversary with the year of the death is first kept in the lunar year
// after it (gio dau, the first anniversary) and ends the mourning in the
// year after that (gio het), or, as some families keep it, in the third
// year; a birthday with its year is first kept in that year, at the age of
// 0, and each year tells the age, the lunar year less the year of birth. The
// eve of a death anniversary (tien thuong), the day before it, is when the
// family gathers.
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
    bool monthly;        // mung 1 and ram, the 1st and the 15th of every lunar month
    bool eves;           // the day before each death anniversary
    bool leapKeptInLeap; // a leap month's date in the leap month, in the years that have it
    int mourningYears;   // gio het in the lunar year this many after the death: 2 or 3
};

enum class OccurrenceKind {
    term,
    festival,
    monthly, // mung 1 or ram
    eve,     // the day before a death anniversary of the list
    event,   // of the list
};

// What the year of a death or a birth adds to an event of that year.
enum class YearMark {
    none,
    firstAnniversary, // gio dau
    lastAnniversary,  // gio het
    age,              // a birthday: the age in lunar years
};

// One day that the output tells of.
struct Occurrence {
    int day;                 // the solar day, from 1 January 1970
    const LunarMonth* month; // the lunar month that holds it
    OccurrenceKind kind;
    // The year it repeats by, which tells it from its occurrences of other
    // years: the lunar year for the list's events (for an eve, the year of
    // its anniversary), mung 1 and ram and the lunar festivals, the solar
    // year for the terms and the solar festivals.
    int year;
    int term;                 // for a term: its number, as solarTermNames has it
    const Festival* festival; // for a festival
    const ListedEvent* event; // for an event of the list or its eve
    bool keptOn29th;          // a day-30 event of a 29-day month
    YearMark mark;
    int age;                   // for YearMark::age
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
// no festival, no term and no mung 1 and ram asked for.
inline constexpr const char* noEventsMessage = N_("Loi: khong co su kien nao");

// lunarevents' span of the solar years [from, to] in the calendar
// `reckoning`, with the festivals and the terms when they are asked for:
// from the calendar's first day when it begins within `from` (the calendar
// then in use begins on Tet 1813). Years out of range, in the wrong order
// or before the calendar then in use are refused: the span is nothing then,
// and `refusal` the message, marked for translation. The customs are the
// default ones, for the caller to change.
struct SpanOfYears {
    std::optional<AnniversarySpan> span;
    const char* refusal;
};
SpanOfYears spanOfYears(int from, int to, Reckoning reckoning, bool festivals, bool terms);

// Every occurrence in the span, in date order; on one day the terms, then
// the festivals, then mung 1 or ram, then the eves and the list's events,
// each in list order.
void writeAnniversaries(const EventList& list, const AnniversarySpan& span, OccurrenceSink& sink);

} // namespace lich
