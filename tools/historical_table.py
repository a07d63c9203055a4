#!/usr/bin/python3
"""Computes the lunar calendar that Vietnam used before today's rule, and
writes the months in which it differs from today's, for the North and for
the South.

    tools/historical_table.py TABLE LISTING [CLOSE_CALLS]

TABLE (calendar/tables/historical_table.hpp) is the C++ header with the lunar years
of the calendar then in use that differ from today's, one 32-bit word each;
LISTING (tests/lunar/historical.tsv) lists every month of the calendar then
in use with its first solar day, for the tests to check the decoded table
against; the optional CLOSE_CALLS lists the new moons and principal terms of
its span that fall within two minutes of midnight at UTC+8.

The calendar then in use:
  - from Tet Quy Dau, 1 February 1813, the first year of the Hiep ky
    calendar of the Nguyen court, which kept the days of the Qing calendar,
    to 1945, and the Chinese calendar after it: today's rules, as
    tools/lunar_table.py applies them, from the same new moons and terms,
    but with the instants taken in civil time at UTC+8, as China reckons;
  - except nine months that began on another day in the calendar as it was
    issued (EXCEPTIONS below, each with its source);
  - in the North, for every day up to 30 December 1967: Decision 121-CP of
    8 August 1967 put the calendar at UTC+7 from 1 January 1968. The month
    that begins on 31 December 1967 begins so by either rule, and is
    reckoned by today's rule, which ends it on 28 January 1968;
  - in the South, for every day up to 12 June 1975, the day before its
    clocks moved to UTC+7; from 11 May 1975 the two rules give the same
    months until September 1978, so that the change falls inside a month
    that both rules agree on;
  - before 1954 one calendar held for the whole country: the North's here.
Before 1813 Vietnam kept a calendar of its own method, whose days are not
known well enough to compute: nothing is given for it.

Every check that can fail is made before anything is written: the rules on
the months at UTC+8, the exceptions against the computed days, the seams,
and the dates that published sources give for the calendar then in use.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lunar_table  # noqa: E402
from lunar_table import RuleError, civil_from_jdn, civil_text, jdn_from_civil  # noqa: E402

# China's civil time, at which the Qing calendar, the Republic's and the
# People's Republic's reckon the new moons and the terms.
UTC_OFFSET_HOURS = 8
# The meridian of Beijing, 116 deg 25 min E, at which the Republic of China
# computed its calendar until 1928: 7 h 45 min 40 s ahead of UT.
BEIJING_OFFSET_HOURS = (116 + 25 / 60) / 15
BEIJING_MERIDIAN_YEARS = (1912, 1928)

FIRST_DAY = jdn_from_civil(1813, 2, 1)  # Tet Quy Dau
FIRST_YEAR = 1813
NORTH_LAST_DAY = jdn_from_civil(1967, 12, 30)
SOUTH_LAST_DAY = jdn_from_civil(1975, 6, 12)

# The months that began on another day than UTC+8 gives, as (the day UTC+8
# gives, the day the calendar as issued has), each a solar date.
#
# The Qing calendar, as issued: Zhang Peiyu's tables of the calendars of the
# Qing court, as listed by Yuk-Tung Liu, "Discrepancies between modern
# calculation and historical data" (his notes on the Chinese calendar). The
# Qing astronomers' own methods put these new moons, close to midnight, on
# the other day.
QING_EXCEPTIONS = [
    ((1831, 4, 13), (1831, 4, 12)),
    ((1842, 1, 12), (1842, 1, 11)),
    ((1863, 1, 20), (1863, 1, 19)),
    ((1880, 11, 2), (1880, 11, 3)),
    ((1896, 2, 14), (1896, 2, 13)),
]
# The Republic of China, which computed its calendar for the meridian of
# Beijing until 1928: these new moons fall in the first minutes of the day
# at UTC+8, on the day before at Beijing (checked below against the
# computation at that meridian).
REPUBLIC_EXCEPTIONS = [
    ((1914, 11, 18), (1914, 11, 17)),
    ((1916, 2, 4), (1916, 2, 3)),
    ((1920, 11, 11), (1920, 11, 10)),
]
# The Vietnamese court's own Tet At Suu, a day after China's: a Vietnamese
# official's list of the years of the twentieth century in which Vietnam's
# Tet differed from China's names 1925, 1968, 1969 and 1984 (the year Giap
# Ti, whose end, Tet At Suu of 1985, came a month apart). Month 12 of Giap
# Ti then has 30 days and month 1 of At Suu 29.
COURT_EXCEPTIONS = [
    ((1925, 1, 24), (1925, 1, 25)),
]
EXCEPTIONS = QING_EXCEPTIONS + REPUBLIC_EXCEPTIONS + COURT_EXCEPTIONS

# The dates that published sources give for the calendar then in use and
# for today's rule (Tet of a lunar year as a solar date; the leap month of
# a lunar year), which a computation that went wrong would move: Tet 1896
# and 1916 move with the Qing and Republican exceptions, Tet 1925 with the
# court's, Tet 1890 and its leap 2nd month with a term a minute from
# midnight.
TET_FACTS = [
    # (lunar year, North, South, today's rule)
    (1890, (1890, 1, 21), (1890, 1, 21), (1890, 1, 21)),
    (1896, (1896, 2, 13), (1896, 2, 13), (1896, 2, 13)),
    (1916, (1916, 2, 3), (1916, 2, 3), (1916, 2, 3)),
    (1925, (1925, 1, 25), (1925, 1, 25), (1925, 1, 24)),
    (1965, (1965, 2, 2), (1965, 2, 2), (1965, 2, 1)),
    (1968, (1968, 1, 29), (1968, 1, 30), (1968, 1, 29)),
    (1969, (1969, 2, 16), (1969, 2, 17), (1969, 2, 16)),
    (1985, (1985, 1, 21), (1985, 1, 21), (1985, 1, 21)),
]
LEAP_FACTS = [(1890, 2)]
# How far the North's calendar then in use, from Tet 1813 to 30 December
# 1967, lies from today's rule: the days whose lunar date differs, the
# months that begin on another day, the years whose Tet or leap month
# differs; and the years in which the South's Tet differs after 1967.
DIFFERING_DAYS = 2187
DIFFERING_MONTH_STARTS = 67
DIFFERING_TET_YEARS = [1892, 1893, 1903, 1925, 1935, 1965]
DIFFERING_LEAP_YEARS = [1917, 1922, 1938]
SOUTH_DIFFERING_TET_YEARS = [1968, 1969]

CLOSE_CALL_MINUTES = lunar_table.CLOSE_CALL_MINUTES

# Each word of the table is a lunar year's word as lunar_table encodes it
# (23 bits), with the year's distance from FIRST_YEAR above it.
YEAR_SHIFT = 24


def local_day(instant, offset_hours):
    """Julian day number of the civil day, at UTC + offset_hours, of a
    PyEphem instant."""
    return math.floor(instant + lunar_table.EPHEM_EPOCH_JD + 0.5 + offset_hours / 24)


def minutes_from_local_midnight(instant, offset_hours):
    fraction = (instant + lunar_table.EPHEM_EPOCH_JD + 0.5 + offset_hours / 24) % 1.0
    return min(fraction, 1.0 - fraction) * 24 * 60


def principal_terms(terms):
    return [(degrees, instant) for degrees, instant in terms if degrees % 30 == 0]


def months_at(new_moons, terms, offset_hours, moved=None):
    """The months by today's rules from the new moons and principal terms
    at UTC + offset_hours, with the new moons whose day is a key of `moved`
    put on the day it maps to."""
    moved = moved or {}
    new_moon_days = [local_day(instant, offset_hours) for instant in new_moons]
    new_moon_days = [moved.get(day, day) for day in new_moon_days]
    term_days = [local_day(instant, offset_hours) for _, instant in terms]
    solstice_days = [local_day(instant, offset_hours) for degrees, instant in terms if degrees == 270]
    months = lunar_table.assemble(new_moon_days, term_days, solstice_days)
    lunar_table.check(months, term_days, solstice_days)
    return months


def exception_days(new_moons, offset_hours=UTC_OFFSET_HOURS):
    """The exceptions as {computed day: issued day}, each checked against
    the computation: the computed day must be one on which a month begins
    at UTC+8, and the issued one a day away."""
    new_moon_days = {local_day(instant, offset_hours) for instant in new_moons}
    moved = {}
    for computed, issued in EXCEPTIONS:
        computed_day, issued_day = jdn_from_civil(*computed), jdn_from_civil(*issued)
        if computed_day not in new_moon_days:
            raise RuleError(f"no month begins on {civil_text(computed_day)} at UTC+8, as the exception has it")
        if abs(issued_day - computed_day) != 1 or issued_day in new_moon_days:
            raise RuleError(f"the exception from {civil_text(computed_day)} is not a month a day apart")
        moved[computed_day] = issued_day
    return moved


def check_beijing_exceptions(new_moons, terms, plain):
    """The Republic's exceptions are just the months that the meridian of
    Beijing begins on another day than UTC+8 does, in its years."""
    first, last = (jdn_from_civil(year, month, day) for year, month, day in
                   ((BEIJING_MERIDIAN_YEARS[0], 1, 1), (BEIJING_MERIDIAN_YEARS[1], 12, 31)))
    at_beijing = months_at(new_moons, terms, BEIJING_OFFSET_HOURS)

    def starts(months):
        return {month.first_day for month in months if first <= month.first_day <= last}

    moved = {(civil_from_jdn(a), civil_from_jdn(b)) for a, b in
             zip(sorted(starts(plain) - starts(at_beijing)), sorted(starts(at_beijing) - starts(plain)))}
    listed = set(REPUBLIC_EXCEPTIONS)
    if moved != listed or len(starts(plain) ^ starts(at_beijing)) != 2 * len(moved):
        raise RuleError(f"the meridian of Beijing moves the months {sorted(moved)}, not the exceptions' {sorted(listed)}")


def month_holding(months, day):
    for month in months:
        if month.contains(day):
            return month
    raise RuleError(f"no month holds {civil_text(day)}")


def key(month):
    return (month.first_day, month.length, month.year, month.number, month.leap)


def region_calendar(then, today, last_day):
    """The months of a region: today's before Tet 1813, the calendar then in
    use up to the month that holds last_day, today's after it. The change
    must fall between two months, or inside one that both rules agree on."""
    first_then = month_holding(then, FIRST_DAY)
    first_today = month_holding(today, FIRST_DAY)
    if first_then.first_day != FIRST_DAY or first_today.first_day != FIRST_DAY:
        raise RuleError(f"Tet {FIRST_YEAR} is not {civil_text(FIRST_DAY)} by both rules")
    seam = month_holding(then, last_day)
    after = seam.first_day + seam.length
    between_months = after == last_day + 1 and month_holding(today, after).first_day == after
    if not (between_months or key(seam) == key(month_holding(today, last_day))):
        raise RuleError(f"the change of rule after {civil_text(last_day)} falls inside a month")
    return ([month for month in today if month.first_day < FIRST_DAY]
            + [month for month in then if FIRST_DAY <= month.first_day <= seam.first_day]
            + [month for month in today if month.first_day >= after])


def day_dates(months, first, last):
    """{day: (year, month, leap, day of month)} for the days in [first, last]."""
    dates = {}
    for month in months:
        for day in range(max(first, month.first_day), min(last + 1, month.first_day + month.length)):
            dates[day] = (month.year, month.number, month.leap, day - month.first_day + 1)
    return dates


def tet(months, year):
    return next(m.first_day for m in months if m.year == year and m.number == 1 and not m.leap)


def leap_month(months, year):
    return next((m.number for m in months if m.year == year and m.leap), 0)


def check_facts(north, south, today):
    """The dates published sources give, and how far the calendar then in
    use lies from today's rule; every fact that fails is named."""
    failed = []
    for year, *expected in TET_FACTS:
        for name, months, date in zip(("North", "South", "today's rule"), (north, south, today), expected):
            if civil_from_jdn(tet(months, year)) != date:
                failed.append(f"Tet {year} of {name} is {civil_text(tet(months, year))}, not {date}")
    for year, number in LEAP_FACTS:
        for name, months in (("North", north), ("South", south), ("today's rule", today)):
            if leap_month(months, year) != number:
                failed.append(f"the leap month of {year} of {name} is {leap_month(months, year)}, not {number}")
    twelve = next(m for m in north if m.year == 1924 and m.number == 12)
    one = next(m for m in north if m.year == 1925 and m.number == 1)
    if (twelve.length, one.length) != (30, 29):
        failed.append(f"month 12 of 1924 has {twelve.length} days and month 1 of 1925 {one.length}")

    north_dates = day_dates(north, FIRST_DAY, NORTH_LAST_DAY)
    today_dates = day_dates(today, FIRST_DAY, NORTH_LAST_DAY)
    differing_days = sum(north_dates[day] != today_dates[day] for day in north_dates)
    if differing_days != DIFFERING_DAYS:
        failed.append(f"{differing_days} days differ from today's rule to 1967, not {DIFFERING_DAYS}")

    def starts(months):
        return {m.first_day for m in months if FIRST_DAY <= m.first_day <= NORTH_LAST_DAY}

    month_starts = len(starts(north) - starts(today))
    if month_starts != DIFFERING_MONTH_STARTS:
        failed.append(f"{month_starts} months begin on another day, not {DIFFERING_MONTH_STARTS}")
    years = range(FIRST_YEAR, 1968)
    for what, differs, expected in (
        ("Tet", lambda months, year: tet(months, year), DIFFERING_TET_YEARS),
        ("the leap month", leap_month, DIFFERING_LEAP_YEARS),
    ):
        found = [year for year in years if differs(north, year) != differs(today, year)]
        if found != expected:
            failed.append(f"{what} differs from today's rule in {found}, not {expected}")
    found = [year for year in range(1968, 1976) if tet(south, year) != tet(today, year)]
    if found != SOUTH_DIFFERING_TET_YEARS:
        failed.append(f"the South's Tet differs after 1967 in {found}, not {SOUTH_DIFFERING_TET_YEARS}")
    if failed:
        raise RuleError("; ".join(failed))


def differing_years(words, today_words):
    """The table's words of the years whose word differs from today's."""
    entries = []
    for year, word, today_word in zip(range(lunar_table.FIRST_YEAR, lunar_table.LAST_YEAR + 1), words, today_words):
        if word != today_word:
            if not FIRST_YEAR <= year < FIRST_YEAR + (1 << (32 - YEAR_SHIFT)):
                raise RuleError(f"lunar year {year} differs from today's rule, outside the calendar then in use")
            entries.append(word | (year - FIRST_YEAR) << YEAR_SHIFT)
    return entries


def table_header(north, south, close_calls):
    lines = [
        "// The lunar calendar then in use in Vietnam, where it differs from today's",
        "// rule: the words of the lunar years, from 1813, that differ from",
        "// lunar_table::years, for the North and for the South, encoded as",
        "// lich::LunarCalendar (lunar_calendar.hpp) decodes them.",
        "//",
        "// Generated by tools/historical_table.py from the new moons and principal",
        "// terms of tools/lunar_table.py, at UTC+8, with the nine months that the",
        "// calendars as issued began on another day. Remake it with",
        "//   tools/historical_table.py calendar/tables/historical_table.hpp tests/lunar/historical.tsv",
        "// which CI does and compares; never edit it by hand.",
        "//",
        "// New moons and principal terms within two minutes of midnight at UTC+8,",
        "// 1813 to 1975, which a less precise computation could move to the other day:",
    ]
    lines += [f"//   {call}" for call in close_calls]
    lines += [
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace lich::historical_table {",
        "",
        f"inline constexpr int firstYear = {FIRST_YEAR};",
        "",
    ]
    for name, entries in (("north", north), ("south", south)):
        lines.append(f"inline constexpr std::uint32_t {name}[] = {{")
        per_line = 8  # as clang-format lays them out
        for start in range(0, len(entries), per_line):
            chunk = entries[start : start + per_line]
            lines.append("    " + " ".join(f"0x{entry:08x}," for entry in chunk))
        lines += ["};", ""]
    lines.append("} // namespace lich::historical_table")
    return "\n".join(lines) + "\n"


def months_listing(north, south):
    """Every month of the calendar then in use: "both" for the months of
    the whole country and then of the North, "south" for the South's alone."""
    lines = ["# first solar day\tlunar year\tmonth\tleap\tdays\tcalendars"]
    north_keys = {key(month) for month in north}
    for month in south:
        if FIRST_DAY <= month.first_day <= SOUTH_LAST_DAY:
            leap = "leap" if month.leap else "-"
            calendars = "both" if key(month) in north_keys and month.first_day <= NORTH_LAST_DAY else "south"
            lines.append(f"{civil_text(month.first_day)}\t{month.year}\t{month.number}\t{leap}\t{month.length}"
                         f"\t{calendars}")
    return "\n".join(lines) + "\n"


def close_calls_of(sky, new_moons, terms):
    """The events of the span within CLOSE_CALL_MINUTES of midnight at UTC+8."""
    calls = []
    for kind, instant in [("new moon", t) for t in new_moons] + [(f"term {d:3d}", t) for d, t in terms]:
        if (FIRST_DAY - 1 <= local_day(instant, UTC_OFFSET_HOURS) <= SOUTH_LAST_DAY
                and minutes_from_local_midnight(instant, UTC_OFFSET_HOURS) < CLOSE_CALL_MINUTES):
            local = sky.ephem.Date(instant + UTC_OFFSET_HOURS / 24).datetime()
            calls.append((instant, f"{kind}  {local:%Y-%m-%d %H:%M:%S} UTC+8"))
    return [text for _, text in sorted(calls)]


def build(new_moons, terms):
    """The region calendars and their tables from the instants; raises
    RuleError on the first check that fails."""
    terms = principal_terms(terms)
    today = months_at(new_moons, terms, 7)  # today's rule, at UTC+7
    plain = months_at(new_moons, terms, UTC_OFFSET_HOURS)
    check_beijing_exceptions(new_moons, terms, plain)
    then = months_at(new_moons, terms, UTC_OFFSET_HOURS, exception_days(new_moons))
    north = region_calendar(then, today, NORTH_LAST_DAY)
    south = region_calendar(then, today, SOUTH_LAST_DAY)
    check_facts(north, south, today)
    today_words = lunar_table.encode(today)
    tables = []
    for months in (north, south):
        words = lunar_table.encode(months)
        in_range = [m for m in months if lunar_table.FIRST_YEAR <= m.year <= lunar_table.LAST_YEAR]
        if [key(m) for m in lunar_table.decode(words)] != [key(m) for m in in_range]:
            raise RuleError("the encoded table does not give back the computed months")
        tables.append(differing_years(words, today_words))
    return north, south, tables


def cross_check(new_moons, terms, other_moons, other_terms, nearest_shown=5):
    """Compares the calendar then in use with the one that other instants of
    the same events give (the ERFA cross-check's, paired one by one with
    new_moons and terms): the events of its span nearest midnight at UTC+8,
    those whose day there differs, and whether the months of the North and
    of the South are the same. Returns that, and the report as lines."""
    events = [("new moon", ours, theirs) for ours, theirs in zip(new_moons, other_moons)]
    events += [(f"term {degrees:3d}", ours, theirs)
               for (degrees, ours), (_, theirs) in zip(principal_terms(terms), principal_terms(other_terms))]
    events = [event for event in events
              if FIRST_DAY - 1 <= local_day(event[1], UTC_OFFSET_HOURS) <= SOUTH_LAST_DAY]
    events.sort(key=lambda event: minutes_from_local_midnight(event[1], UTC_OFFSET_HOURS))
    lines = [f"the calendar then in use: the {nearest_shown} events of 1813-1975 nearest midnight at UTC+8:"]
    for kind, ours, theirs in events[:nearest_shown]:
        lines.append(f"  {kind} of {civil_text(local_day(ours, UTC_OFFSET_HOURS))}: PyEphem "
                     f"{minutes_from_local_midnight(ours, UTC_OFFSET_HOURS) * 60:.1f} s from midnight, ERFA "
                     f"{minutes_from_local_midnight(theirs, UTC_OFFSET_HOURS) * 60:.1f} s")
    differing = [(kind, ours, theirs) for kind, ours, theirs in events
                 if local_day(ours, UTC_OFFSET_HOURS) != local_day(theirs, UTC_OFFSET_HOURS)]
    lines.append(f"local days at UTC+8 that differ: {len(differing)}")
    for kind, ours, theirs in differing:
        lines.append(f"  {kind}: PyEphem {civil_text(local_day(ours, UTC_OFFSET_HOURS))}, "
                     f"ERFA {civil_text(local_day(theirs, UTC_OFFSET_HOURS))}")
    try:
        ours = build(new_moons, terms)[:2]
        theirs = build(other_moons, other_terms)[:2]
    except RuleError as error:
        lines.append(f"the calendar then in use from the ERFA instants breaks a check: {error}")
        return False, lines
    same = True
    for name, our_months, their_months in zip(("North", "South"), ours, theirs):
        in_span = [{key(month) for month in months if FIRST_DAY <= month.first_day <= SOUTH_LAST_DAY}
                   for months in (our_months, their_months)]
        if in_span[0] != in_span[1]:
            same = False
            lines.append(f"the {name}'s months from the ERFA instants differ: "
                         f"{sorted(civil_text(first) for first, *_ in in_span[0] ^ in_span[1])}")
    if same:
        lines.append("the months of the calendar then in use from the ERFA instants are the generator's")
    return same, lines


def main(arguments):
    if len(arguments) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[1])
    sky = lunar_table.Sky()
    try:
        new_moons, terms = lunar_table.compute_instants(sky)
        lunar_table.check_events(new_moons, terms)
        north, south, (north_table, south_table) = build(new_moons, terms)
    except RuleError as error:
        sys.exit(f"historical_table.py: {error}; nothing written")
    close_calls = close_calls_of(sky, new_moons, principal_terms(terms))
    with open(arguments[0], "w", encoding="ascii") as table:
        table.write(table_header(north_table, south_table, close_calls))
    with open(arguments[1], "w", encoding="ascii") as listing:
        listing.write(months_listing(north, south))
    if len(arguments) == 3:
        with open(arguments[2], "w", encoding="ascii") as calls:
            calls.write("\n".join(close_calls) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
