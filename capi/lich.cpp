// The C interface of lich.h over the calendar layer: each function checks
// its arguments, asks the calendar and copies the answer into the caller's
// struct. Nothing here allocates, throws or keeps a state, and nothing
// needs the C or C++ runtime: the library links into a program without
// either, as the WebAssembly build does.
#include "lich.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "almanac.hpp"
#include "calendar.hpp"
#include "day_marks.hpp"
#include "days_off.hpp"
#include "festivals.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "names.hpp"
#include "solar_terms.hpp"
#include "vietnamese_names.hpp"

namespace {

using lich::LunarCalendar;

// C callers compile these numbers in from lich.h, so each is held equal to the calendar's own: a
// change on one side alone stops the build here.
static_assert(LICH_FIRST_YEAR == lich::firstLunarYear && LICH_LAST_YEAR == lich::lastLunarYear);
static_assert(LICH_FIRST_YEAR == lich::firstSolarYear && LICH_LAST_YEAR == lich::lastSolarYear);
static_assert(LICH_FIRST_HISTORICAL_YEAR == lich::firstHistoricalYear);
static_assert(LICH_AUSPICIOUS_HOURS == lich::auspiciousHoursPerDay);
static_assert(LICH_IN_HEAVEN == lich::inHeaven);

// The calendar that a caller's number names, or nothing for an unknown one.
constexpr std::optional<LunarCalendar> calendarOf(int calendar) {
    // The number arrives from C as a plain int, so any value can come in; the functions below turn
    // the empty answer into LICH_BAD_ARGUMENT before they look at the date.
    switch (calendar) {
    case LICH_TODAYS_RULE:
        return LunarCalendar{lich::Reckoning::today};
    case LICH_NORTH:
        return LunarCalendar{lich::Reckoning::north};
    case LICH_SOUTH:
        return LunarCalendar{lich::Reckoning::south};
    default:
        return std::nullopt;
    }
}

// The solar day of a caller's date, from 1 January 1970, checked in the
// order of lich_lunar_date's contract; `status` says why there is none.
struct CheckedDay {
    // Read `days` only when this is LICH_OK: the 0 that goes with a failure is also the number of
    // 1 January 1970.
    int status;
    int days;
};

constexpr CheckedDay checkedSolarDay(int year, int month, int day, const LunarCalendar& calendar) {
    if (year < lich::firstSolarYear || year > lich::lastSolarYear) {
        return {LICH_OUT_OF_RANGE, 0};
    }
    // The month is tested before daysInMonth is called with it, so that call sees only 1 to 12.
    if (month < 1 || month > 12 || day < 1 || day > lich::daysInMonth(month, year)) {
        return {LICH_NO_SUCH_DATE, 0};
    }
    const int days = lich::daysFromCivil(year, month, day);
    // A calendar may begin after the first solar year, so a date that exists can still be out of
    // range: with a calendar that begins on 1 February 1813, 31 January 1813 gives
    // LICH_OUT_OF_RANGE, but 30 February 1813 has already given LICH_NO_SUCH_DATE above.
    return days < calendar.firstDay() ? CheckedDay{LICH_OUT_OF_RANGE, 0} : CheckedDay{LICH_OK, days};
}

constexpr lich_solar solarOf(int days) {
    const auto date = lich::civilFromDays(days);
    return {date.year, date.month, date.day};
}

// The leap flag becomes exactly 0 or 1, the two values that lich_solar_date accepts, so a date
// from here can be handed back to it.
constexpr lich_lunar lunarOf(const lich::LunarDate& date) {
    return {date.year, date.month, date.day, date.leap ? 1 : 0};
}

constexpr lich_cycle cycleOf(const lich::CycleName& name) {
    return {name.stem, name.branch};
}

// The index is the distance from the start of the table, so the reference must be to an element of
// lich::festivals itself, never to a copy. The same index serves lich_festival_rule and
// LICH_FESTIVAL_NAME.
constexpr int festivalIndex(const lich::Festival& festival) {
    return static_cast<int>(&festival - lich::festivals);
}

// Whether two festivals of the table may fall on one day: of one kind and
// one month, on one day of it, the last day of a lunar month being its
// 29th or its 30th.
constexpr bool mayShareADay(const lich::Festival& one, const lich::Festival& other) {
    if (one.lunar != other.lunar || one.month != other.month) {
        return false;
    }
    const bool oneLast = one.day == lich::lastDayOfMonth;
    const bool otherLast = other.day == lich::lastDayOfMonth;
    // Just one of the two is kept as "the last day": it can meet a festival of the 29th in a month
    // of 29 days or one of the 30th in a month of 30, but not one of the 23rd.
    if (oneLast != otherLast) {
        return (oneLast ? other.day : one.day) >= 29;
    }
    return one.day == other.day;
}

// The most festivals that the table can put on one day: those of one solar
// date and those of one lunar date.
constexpr int mostFestivalsOnOneDay() {
    // Solar festivals are counted in slot 0 and lunar ones in slot 1. The result is an upper
    // bound: the years in which a festival holds are ignored, and festivals on the 29th, the 30th
    // and the last day of one month would count as 3 though no single day has them all.
    int most[2] = {0, 0};
    for (const lich::Festival& one : lich::festivals) {
        int sharing = 0;
        for (const lich::Festival& other : lich::festivals) {
            // A festival is also compared with itself, so `sharing` is at least 1.
            sharing += mayShareADay(one, other) ? 1 : 0;
        }
        int& ofItsKind = most[one.lunar ? 1 : 0];
        ofItsKind = std::max(ofItsKind, sharing);
    }
    return most[0] + most[1];
}
// markDays appends to a day's festivals without testing for room; this bound is what it relies on.
static_assert(mostFestivalsOnOneDay() <= LICH_MAX_DAY_FESTIVALS,
              "LICH_MAX_DAY_FESTIVALS must hold a day's festivals");

// A name in both scripts.
struct Name {
    std::string_view ascii;
    std::string_view vietnamese;
};

// The translation of a catalogue key, empty where the catalogue has none.
consteval std::string_view vietnameseOf(std::string_view key) {
    // The binary search needs the translations sorted by key in string_view's order. A key out of
    // its place can be missed, and the empty answer then fails the assertion on translations
    // below.
    const std::span<const lich::vietnamese_names::Translation> all{lich::vietnamese_names::translations};
    const auto found =
        std::lower_bound(all.begin(), all.end(), key,
                         [](const auto& entry, std::string_view wanted) { return entry.key < wanted; });
    // lower_bound gives the first key not less than the wanted one, which may be another key, so
    // equality is still to be tested.
    return found != all.end() && found->key == key ? found->text : std::string_view{};
}

consteval Name nameOf(const char* text) {
    return {text, vietnameseOf(text)};
}

// The look-up takes the key with its context, while the ASCII name stays without it: the truc Binh
// is sought as "truc: Balance", the byte 4 and "Binh", the stem Binh as "Binh" alone.
consteval Name nameOf(const lich::TextInContext& entry) {
    return {entry.text, vietnameseOf(entry.contextAndText)};
}

consteval Name nameOf(const lich::Festival& festival) {
    return nameOf(festival.name);
}

// The size follows the table's, and each name keeps its table index; so the numbers put into the
// caller's structs, such as a term or a truc, are also indexes for lich_name.
template <class Entry, std::size_t count>
consteval std::array<Name, count> namesOf(const Entry (&table)[count]) {
    std::array<Name, count> names{};
    for (std::size_t at = 0; at < count; ++at) {
        names[at] = nameOf(table[at]);
    }
    return names;
}

// The names of each kind, as lich.h numbers the kinds.
constexpr auto stems = namesOf(lich::stemNames);
constexpr auto branches = namesOf(lich::branchNames);
constexpr auto lunarMonths = namesOf(lich::lunarMonthNames);
constexpr auto terms = namesOf(lich::solarTermNames);
constexpr auto festivalNames = namesOf(lich::festivals);
constexpr auto truc = namesOf(lich::trucNames);
constexpr auto mansions = namesOf(lich::mansionNames);
// These texts carry the clock hours, as in "Ti (23-1)"; the bare branch names are in `branches`.
constexpr auto hours = namesOf(lich::doubleHourTexts);
constexpr auto weekdays = namesOf(lich::weekdayNames);
constexpr auto daySpirits = namesOf(lich::daySpiritNames);
constexpr auto napAm = namesOf(lich::napAmNames);
constexpr auto daysToAvoid = namesOf(lich::dayToAvoidNames);
// One more than the compass directions: the last entry is the name for "in heaven".
constexpr auto directions = namesOf(lich::directionNames);

// The spans point into the constant arrays above, so they stay valid after the return.
constexpr std::optional<std::span<const Name>> namesOfKind(int kind) {
    switch (kind) {
    case LICH_STEM_NAME:
        return stems;
    case LICH_BRANCH_NAME:
        return branches;
    case LICH_LUNAR_MONTH_NAME:
        return lunarMonths;
    case LICH_TERM_NAME:
        return terms;
    case LICH_FESTIVAL_NAME:
        return festivalNames;
    case LICH_TRUC_NAME:
        return truc;
    case LICH_MANSION_NAME:
        return mansions;
    case LICH_HOUR_NAME:
        return hours;
    case LICH_WEEKDAY_NAME:
        return weekdays;
    case LICH_DAY_SPIRIT_NAME:
        return daySpirits;
    case LICH_NAP_AM_NAME:
        return napAm;
    case LICH_DAY_TO_AVOID_NAME:
        return daysToAvoid;
    case LICH_DIRECTION_NAME:
        return directions;
    default:
        return std::nullopt;
    }
}

// Whether every name of every kind passes `test`.
template <class Test> constexpr bool everyName(Test test) {
    // The kinds must be numbered without a gap, since the answer is dereferenced untested. A kind
    // added after LICH_DIRECTION_NAME goes unchecked until this bound is moved.
    for (int kind = LICH_STEM_NAME; kind <= LICH_DIRECTION_NAME; ++kind) {
        const std::span<const Name> names = *namesOfKind(kind);
        for (const Name& name : names) {
            if (!test(name)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyName([](const Name& name) { return !name.vietnamese.empty(); }),
              "every name needs its translation in po/vi.po");
// The sizes are in bytes, and the strict comparison leaves one for the closing zero, so a buffer
// of LICH_NAME_MAX takes any name in either script.
static_assert(everyName([](const Name& name) {
                  return name.ascii.size() < LICH_NAME_MAX && name.vietnamese.size() < LICH_NAME_MAX;
              }),
              "LICH_NAME_MAX must hold every name");

constexpr int dayOffOf(lich::DayOff off) {
    // With no default here, a compiler can warn when DayOff gains a value that this switch does
    // not handle.
    switch (off) {
    case lich::DayOff::whole:
        return LICH_DAY_OFF;
    case lich::DayOff::afternoon:
        return LICH_AFTERNOON_OFF;
    case lich::DayOff::none:
        break;
    }
    return LICH_NO_DAY_OFF;
}

// The festivals of the days [first, last], each with its day off, into the
// lich_day or lich_cell that `cellOf(day)` gives; returns the marks, for
// their terms.
template <class CellOf>
lich::DayMarks markDays(const LunarCalendar& calendar, int first, int last, CellOf&& cellOf) {
    const lich::DayMarks marks = lich::dayMarks(calendar, first, last);
    // The cells must come in with festival_count at 0, as both callers' zeroed structs do. There
    // is no test here that a day lies in the range, though lich_solar_month turns it straight into
    // an index.
    for (int at = 0; at < marks.festivalCount; ++at) {
        const lich::FestivalDay& festival = marks.festivals[at];
        auto& cell = cellOf(festival.day);
        // festival_count is also the next free place, so both arrays are written at it before it
        // goes up; entry n of day_off belongs to entry n of festivals.
        cell.festivals[cell.festival_count] = festivalIndex(*festival.festival);
        cell.day_off[cell.festival_count] = dayOffOf(festival.off);
        ++cell.festival_count;
    }
    return marks;
}

} // namespace

extern "C" {

int lich_lunar_date(int year, int month, int day, int calendar, lich_lunar* out) {
    const std::optional<LunarCalendar> asked = calendarOf(calendar);
    if (!asked || out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    const CheckedDay checked = checkedSolarDay(year, month, day, *asked);
    // The caller's struct is written only on success; after any other status it is as it was.
    if (checked.status == LICH_OK) {
        *out = lunarOf(asked->dateOf(checked.days));
    }
    return checked.status;
}

int lich_solar_date(const lich_lunar* date, int calendar, lich_solar* out) {
    const std::optional<LunarCalendar> asked = calendarOf(calendar);
    if (!asked || date == nullptr || out == nullptr || (date->leap != 0 && date->leap != 1)) {
        return LICH_BAD_ARGUMENT;
    }
    // The first year depends on the calendar asked for, the last is common to them all.
    if (date->year < asked->firstYear() || date->year > lich::lastLunarYear) {
        return LICH_OUT_OF_RANGE;
    }
    if (date->month < 1 || date->month > 12) {
        return LICH_NO_SUCH_DATE;
    }
    // LunarDate takes the leap flag before the day, lich_lunar after it. The day and the leap flag
    // are not tested here: daysOf settles them, and its empty answer becomes LICH_NO_SUCH_DATE.
    const std::optional<int> days = asked->daysOf({date->year, date->month, date->leap == 1, date->day});
    if (!days) {
        return LICH_NO_SUCH_DATE;
    }
    *out = solarOf(*days);
    return LICH_OK;
}

int lich_day_marks(int year, int month, int day, int calendar, lich_day* out) {
    const std::optional<LunarCalendar> asked = calendarOf(calendar);
    if (!asked || out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    const CheckedDay checked = checkedSolarDay(year, month, day, *asked);
    if (checked.status != LICH_OK) {
        return checked.status;
    }
    const int days = checked.days;
    const lich::LunarDate lunar = asked->dateOf(days);
    // The answer is built in a local struct and copied out whole at the end. Its zeroes also give
    // markDays the empty festival count it starts from.
    lich_day marked{};
    marked.solar = {year, month, day};
    marked.lunar = lunarOf(lunar);
    marked.weekday = lich::weekdayOf(year, month, day);
    marked.day_name = cycleOf(lich::dayName(days));
    // The leap flag is not passed, so a leap month gets the name of the month whose number it
    // bears.
    marked.month_name = cycleOf(lich::monthName(lunar.year, lunar.month));
    // The lunar year counts, not the solar one: 1 January 2024 still lies in lunar year 2023, so
    // its year is stem 9 (Quy) and branch 3 (Meo).
    marked.year_name = cycleOf(lich::yearName(lunar.year));
    // The range is a single day, so the lambda ignores its argument. It must name its return type:
    // a deduced one would drop the reference.
    const lich::SolarTerm term =
        markDays(*asked, days, days, [&marked](int) -> lich_day& { return marked; }).termInForce;
    // This is the term in force, whether or not it begins today: 4 February 2024 has term 21 with
    // term_begins 1, and the next day still has term 21, starting on the 4th, with term_begins 0.
    marked.term = term.term;
    marked.term_start = solarOf(term.day);
    marked.term_begins = term.day == days ? 1 : 0;
    const lich::AuspiciousHours auspicious = lich::auspiciousHours(marked.day_name.branch);
    // The hours are given as branches, not clock hours: 0 is Ti, from 23 to 1.
    for (int at = 0; at < LICH_AUSPICIOUS_HOURS; ++at) {
        marked.hours[at] = auspicious.branches[at];
    }
    marked.truc = lich::trucOfDay(days);
    marked.mansion = lich::mansionOf(days);
    // The calls below take the calendar's own CycleName, not the C struct already filled in.
    const lich::CycleName name = lich::dayName(days);
    marked.spirit = lich::daySpiritOf(name.branch, lunar.month);
    // The spirit just stored is the index here, so it has to be set first.
    marked.yellow_path = lich::spiritOfYellowPath[marked.spirit] ? 1 : 0;
    marked.day_nap_am = lich::napAmOf(name);
    marked.year_nap_am = lich::napAmOf(lich::yearName(lunar.year));
    marked.clashing_branch = lich::clashingBranchOf(name.branch);
    // A set of bits, each numbered as its name in LICH_DAY_TO_AVOID_NAME: 5 has bits 0 and 2, Tam
    // nuong and Duong cong ky nhat.
    marked.days_to_avoid = static_cast<int>(lich::daysToAvoidOf(lunar));
    marked.hy_than = lich::hyThanDirectionOf(name.stem);
    // Hy than follows from the stem alone, Hac than from the day's place in the whole sixty-day
    // cycle.
    marked.hac_than = lich::hacThanDirectionOf(lich::cycleIndexOf(name));
    *out = marked;
    return LICH_OK;
}

int lich_solar_month(int year, int month, int calendar, lich_month* out) {
    const std::optional<LunarCalendar> asked = calendarOf(calendar);
    if (!asked || out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    // The month answers where its first day does: the calendars then in use
    // begin on the first of a month, 1 February 1813.
    const CheckedDay checked = checkedSolarDay(year, month, 1, *asked);
    if (checked.status != LICH_OK) {
        return checked.status;
    }
    // Cells past day_count stay zero, and a zero there reads as term 0, a real term; a reader has
    // to stop at day_count.
    lich_month laid{};
    laid.year = year;
    laid.month = month;
    laid.first_weekday = lich::weekdayOf(year, month, 1);
    laid.day_count = lich::daysInMonth(month, year);
    const int first = checked.days;
    const int last = first + laid.day_count - 1;
    for (int at = 0; at < laid.day_count; ++at) {
        laid.days[at].lunar = lunarOf(asked->dateOf(first + at));
        // 0 is the term Xuan Phan, so a day on which no term begins needs -1.
        laid.days[at].term = -1;
    }
    const lich::DayMarks marks = markDays(
        *asked, first, last, [&laid, first](int days) -> lich_cell& { return laid.days[days - first]; });
    // Only the day on which a term begins is marked, unlike in lich_day_marks. For February 2024,
    // days[3] gets 21 (Lap Xuan, the 4th) and days[18] gets 22 (Vu Thuy, the 19th).
    for (int at = 0; at < marks.termCount; ++at) {
        laid.days[marks.terms[at].day - first].term = marks.terms[at].term;
    }
    *out = laid;
    return LICH_OK;
}

int lich_lunar_year(int year, int calendar, lich_year* out) {
    const std::optional<LunarCalendar> asked = calendarOf(calendar);
    if (!asked || out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    if (year < asked->firstYear() || year > lich::lastLunarYear) {
        return LICH_OUT_OF_RANGE;
    }
    const lich::LunarYear lunar = asked->year(year);
    lich_year listed{};
    listed.year = year;
    listed.name = cycleOf(lich::yearName(year));
    listed.leap_month = lunar.leapMonth;
    listed.month_count = lunar.monthCount();
    int firstDay = lunar.firstDay;
    // The index counts the leap month too, so from there on it runs ahead of the usual numbering:
    // in 2023, with a leap month 2, index 1 is month 2, index 2 the leap month 2 and index 3 month
    // 3.
    for (int index = 0; index < lunar.monthCount(); ++index) {
        const int month = lunar.monthAt(index);
        listed.months[index] = {month, lunar.isLeapAt(index) ? 1 : 0, cycleOf(lich::monthName(year, month)),
                                solarOf(firstDay), lunar.lengthAt(index)};
        // Moved on only after the month's start has been stored; after the last month it is the
        // day after the year's end.
        firstDay += lunar.lengthAt(index);
    }
    // For 2023 this is from 22 January 2023 to 10 February 2024, 384 days.
    listed.length = firstDay - lunar.firstDay;
    *out = listed;
    return LICH_OK;
}

int lich_festival_rule(int index, lich_festival* out) {
    if (out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    if (index < 0 || index >= lich::festivalTableSize) {
        return LICH_OUT_OF_RANGE;
    }
    // The day is handed out as the table keeps it: for a festival on the last day of a month that
    // is the table's mark for it, not 29 or 30.
    const lich::Festival& festival = lich::festivals[index];
    *out = {festival.lunar ? 1 : 0, festival.month, festival.day, festival.firstYear, festival.lastYear};
    return LICH_OK;
}

int lich_name_count(int kind, int* count) {
    const std::optional<std::span<const Name>> names = namesOfKind(kind);
    if (!names || count == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    *count = static_cast<int>(names->size());
    return LICH_OK;
}

int lich_name(int kind, int index, int script, char* buffer, size_t size) {
    const std::optional<std::span<const Name>> names = namesOfKind(kind);
    if (!names || (script != LICH_ASCII && script != LICH_VIETNAMESE) || buffer == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= names->size()) {
        return LICH_OUT_OF_RANGE;
    }
    const Name& name = (*names)[static_cast<std::size_t>(index)];
    const std::string_view text = script == LICH_ASCII ? name.ascii : name.vietnamese;
    // One byte more than the text is needed for the closing zero: "Ti" takes a size of 3. A size
    // of 0 is refused for any name, and a refusal leaves the buffer untouched.
    if (text.size() >= size) {
        return LICH_BUFFER_TOO_SMALL;
    }
    // By hand: the library calls no function of the C library.
    for (std::size_t at = 0; at < text.size(); ++at) {
        buffer[at] = text[at];
    }
    buffer[text.size()] = '\0';
    return LICH_OK;
}

int lich_version(lich_version_info* out) {
    if (out == nullptr) {
        return LICH_BAD_ARGUMENT;
    }
    constexpr std::string_view text = LICH_VERSION;
    // Strictly less, so that a zero is left after the text: the loop below copies the characters
    // alone, and the zeroed struct supplies the end.
    static_assert(text.size() < sizeof(lich_version_info::text));
    lich_version_info version{};
    // "major.minor.patch", read at compile time from the one string.
    constexpr auto number = [](std::string_view digits) {
        // Each part must be digits alone, as any other character would be reckoned in as if it
        // were one. "12" goes from 0 to 1 to 12.
        int value = 0;
        for (const char digit : digits) {
            value = value * 10 + (digit - '0');
        }
        return value;
    };
    // For "1.12.3" the dots are at 1 and 4, so the minor number is the 2 characters from index 2,
    // "12", and the patch is the rest from index 5.
    constexpr std::size_t firstDot = text.find('.');
    constexpr std::size_t secondDot = text.find('.', firstDot + 1);
    version.major = number(text.substr(0, firstDot));
    version.minor = number(text.substr(firstDot + 1, secondDot - firstDot - 1));
    version.patch = number(text.substr(secondDot + 1));
    version.interface_version = LICH_INTERFACE_VERSION;
    for (std::size_t at = 0; at < text.size(); ++at) {
        version.text[at] = text[at];
    }
    *out = version;
    return LICH_OK;
}

} // extern "C"
