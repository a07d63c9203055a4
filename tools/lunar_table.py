#!/usr/bin/python3
"""Computes the Vietnamese lunisolar calendar from the sky and writes it as
the table the lich programs read.

    tools/lunar_table.py TABLE MONTHS TERM_TABLE TERMS [CLOSE_CALLS]

TABLE (calendar/tables/lunar_table.hpp) is the C++ header with one 32-bit word per
lunar year; MONTHS (tests/lunar/months.tsv) lists every lunar month with its
first solar day, for the tests to check the decoded table against;
TERM_TABLE (calendar/tables/solar_term_table.hpp) is the C++ header with the local day
of each of the 24 solar terms from Dai Tuyet of December 1799 to the end of
lunar year 2199, and TERMS (tests/lunar/terms.tsv) lists those terms for the
tests; the optional CLOSE_CALLS lists the instants, at UTC+7, of every new
moon and term that falls within two minutes of local midnight.

The rules, as in force in Vietnam since 1968:
  - instants are taken in civil time at UTC+7, for every year;
  - a month begins on the local day of a new moon (the Moon's and the Sun's
    apparent geocentric ecliptic longitudes equal) and ends the day before
    the next one's;
  - the solar terms are the instants at which the Sun's apparent longitude
    is a multiple of 15 degrees, each on its local day; the principal ones
    are those at multiples of 30 degrees, and a month contains a principal
    term when the term's local day is one of its days;
  - month 11 is the month that contains the December solstice (270 degrees);
  - a span from one month 11 to the next has 12 or 13 months; with 13, the
    first of them after the opening month 11 that contains no term is the
    leap month and repeats the number of the month before it;
  - lunar year N begins with its month 1 (Tet), which falls in solar year N.

Positions come from PyEphem (Debian's python3-ephem: libastro, after the
methods of Meeus's Astronomical Algorithms, with VSOP87 for the Sun and the
IAU 1980 nutation; about an arcsecond, which is two seconds of time for a
new moon and twenty-five for a term) as apparent geocentric coordinates of
the equinox of date: g_ra and g_dec into an Equatorial and
then an Ecliptic, both of the epoch of the instant itself. PyEphem works in
Universal Time and applies its own Delta T.

Nothing is written before every check has passed; a failed one, or a
search for an instant that does not converge, stops the generator with a
message and writes nothing. The checks are made apart from the code they
check: the lists of new moons and terms are checked complete before the
months are made of them (check_events), and the months are numbered a
second time, by other code, from the days of the terms (rederive_numbers);
the tables are decoded again and compared with what was encoded.
"""

import bisect
import datetime
import math
import sys

# The lunar years of the table: 1799 answers the solar days of January 1800
# before Tet; the programs accept lunar years 1800 to 2199.
FIRST_YEAR = 1799
LAST_YEAR = 2199

UTC_OFFSET_DAYS = 7 / 24
# PyEphem counts days from 1899-12-31 12:00 UT, Julian date 2415020.0.
EPHEM_EPOCH_JD = 2415020.0
SYNODIC_MONTH = 29.530588853
TROPICAL_YEAR = 365.242189
CLOSE_CALL_MINUTES = 2
TERMS_PER_YEAR = 24
TERM_DEGREES = 15

# The terms' names, by longitude from 0 degrees in steps of 15, for the
# listing and the header.
TERM_NAMES = (
    "Xuan Phan", "Thanh Minh", "Coc Vu", "Lap Ha", "Tieu Man", "Mang Chung",
    "Ha Chi", "Tieu Thu", "Dai Thu", "Lap Thu", "Xu Thu", "Bach Lo",
    "Thu Phan", "Han Lo", "Suong Giang", "Lap Dong", "Tieu Tuyet", "Dai Tuyet",
    "Dong Chi", "Tieu Han", "Dai Han", "Lap Xuan", "Vu Thuy", "Kinh Trap",
)
# The term table starts with Dai Tuyet of December 1799: the days of January
# 1800 before Tieu Han lie in its period.
FIRST_TERM_DEGREES = 255
FIRST_TERM_MONTH = (1799, 12)
# Each term's day is kept as its offset from a mean day, in microdays.
UNITS_PER_DAY = 1_000_000
TERM_STEP_UNITS = round(TROPICAL_YEAR / TERMS_PER_YEAR * UNITS_PER_DAY)
OFFSET_BITS = 2
OFFSETS_PER_WORD = 32 // OFFSET_BITS
UNIX_EPOCH_JDN = 2440588

MONTH_BITS = 13
LEAP_SHIFT = 13
TET_SHIFT = 17


class RuleError(Exception):
    """A result that breaks the rules of the calendar: nothing is written."""


def wrap(angle):
    """The angle in radians brought into [-pi, pi)."""
    return (angle + math.pi) % (2 * math.pi) - math.pi


class Sky:
    def __init__(self):
        import ephem

        self.ephem = ephem
        self.sun = ephem.Sun()
        self.moon = ephem.Moon()

    def apparent_longitude(self, body, when):
        """Apparent geocentric ecliptic longitude of the equinox of date."""
        date = self.ephem.Date(when)
        body.compute(date)
        equatorial = self.ephem.Equatorial(body.g_ra, body.g_dec, epoch=date)
        return float(self.ephem.Ecliptic(equatorial, epoch=date).lon)

    def solve(self, offset, guess, rate):
        """The instant near `guess` at which offset(t) is zero: Newton's
        steps with a fixed slope, `rate` radians a day, are enough for
        longitudes that move as evenly as these."""
        when = guess
        for _ in range(50):
            step = wrap(offset(when)) / rate
            when -= step
            if abs(step) < 1e-7:  # a hundredth of a second
                return when
        raise RuleError(f"no convergence near PyEphem date {guess}")

    def new_moon_near(self, guess):
        return self.solve(
            lambda t: self.apparent_longitude(self.moon, t) - self.apparent_longitude(self.sun, t),
            guess,
            2 * math.pi / SYNODIC_MONTH,
        )

    def term_near(self, longitude, guess):
        return self.solve(
            lambda t: self.apparent_longitude(self.sun, t) - longitude, guess, 2 * math.pi / TROPICAL_YEAR
        )


def local_day(instant):
    """Julian day number of the local civil day (UTC+7) of a PyEphem instant."""
    return math.floor(instant + EPHEM_EPOCH_JD + 0.5 + UTC_OFFSET_DAYS)


def minutes_from_local_midnight(instant):
    fraction = (instant + EPHEM_EPOCH_JD + 0.5 + UTC_OFFSET_DAYS) % 1.0
    return min(fraction, 1.0 - fraction) * 24 * 60


def civil_from_jdn(jdn):
    """(year, month, day) of a Julian day number, proleptic Gregorian."""
    date = datetime.date.fromordinal(jdn - 1721425)
    return date.year, date.month, date.day


def jdn_from_civil(year, month, day):
    return datetime.date(year, month, day).toordinal() + 1721425


def ephem_date(year, month, day, minutes=0):
    """The PyEphem instant of a civil date and time of day in UT."""
    return jdn_from_civil(year, month, day) - 0.5 - EPHEM_EPOCH_JD + minutes / (24 * 60)


# The instants computed: from before the month 11 of 1798 to after the one
# after the month 11 of 2200.
FIRST_INSTANT = ephem_date(1798, 10, 1)
LAST_INSTANT = ephem_date(2201, 3, 1)


def when(instant):
    """A PyEphem instant as its local date, for messages."""
    return civil_text(local_day(instant))


def compute_instants(sky):
    """New moons and the 24 terms, as PyEphem instants, from FIRST_INSTANT to
    LAST_INSTANT, each list in the order of its first guesses."""
    new_moons = []
    # A known new moon, 2000-01-06 18:14 UT, stepped by mean months; each
    # guess lies within a day of its new moon.
    reference = ephem_date(2000, 1, 6, 18 * 60 + 14)
    index = math.floor((FIRST_INSTANT - reference) / SYNODIC_MONTH)
    while True:
        instant = sky.new_moon_near(reference + index * SYNODIC_MONTH)
        if instant > LAST_INSTANT:
            break
        if instant >= FIRST_INSTANT:
            new_moons.append(instant)
        index += 1
    terms = []  # (longitude in degrees, instant)
    for year in range(1797, 2202):
        for step in range(TERMS_PER_YEAR):
            degrees = (270 + TERM_DEGREES * step) % 360
            # Mean date of the term: the solstice about 21 December, then a
            # 24th of a year per term.
            guess = ephem_date(year, 12, 21) + step * TROPICAL_YEAR / TERMS_PER_YEAR
            instant = sky.term_near(math.radians(degrees), guess)
            if FIRST_INSTANT <= instant <= LAST_INSTANT:
                terms.append((degrees, instant))
    return new_moons, terms


# The shortest and longest lunations of the centuries, about 29.27 and 29.83
# days, and the intervals from one term to the next, 14.7 days about
# perihelion in January to 15.7 about aphelion in July, with a margin.
LUNATION_DAYS = (29.2, 29.9)
TERM_INTERVAL_DAYS = (14.5, 16.0)


def check_events(new_moons, terms):
    """The event lists, each in time order, complete before anything is made
    of them: consecutive new moons a lunation apart, none missing and none
    twice, from one end of the computed span to the other; every term
    15 degrees on from the one before it and between its neighbours in
    time, and every solar year of the span with its 24 terms."""
    if not new_moons or not terms:
        raise RuleError("no new moons or no terms computed")
    shortest, longest = LUNATION_DAYS
    if new_moons[0] - FIRST_INSTANT > longest or LAST_INSTANT - new_moons[-1] > longest:
        raise RuleError(f"the new moons from {when(new_moons[0])} to {when(new_moons[-1])} do not cover the span")
    for new_moon, following in zip(new_moons, new_moons[1:]):
        if not shortest <= following - new_moon <= longest:
            raise RuleError(
                f"the new moons of {when(new_moon)} and {when(following)} lie {following - new_moon:.2f} days "
                "apart: one is missing, twice or misplaced"
            )
    shortest, longest = TERM_INTERVAL_DAYS
    if terms[0][1] - FIRST_INSTANT > longest or LAST_INSTANT - terms[-1][1] > longest:
        raise RuleError(f"the terms from {when(terms[0][1])} to {when(terms[-1][1])} do not cover the span")
    for (degrees, instant), (following_degrees, following) in zip(terms, terms[1:]):
        if following_degrees != (degrees + TERM_DEGREES) % 360:
            raise RuleError(
                f"the term of {degrees} degrees of {when(instant)} is followed by one of {following_degrees} "
                f"degrees of {when(following)}"
            )
        if not shortest <= following - instant <= longest:
            raise RuleError(
                f"the terms of {degrees} degrees of {when(instant)} and {following_degrees} degrees of "
                f"{when(following)} lie {following - instant:.2f} days apart"
            )
    first_year, last_year = (civil_from_jdn(local_day(instant))[0] for instant in (FIRST_INSTANT, LAST_INSTANT))
    by_year = {year: [] for year in range(first_year + 1, last_year)}
    for degrees, instant in terms:
        by_year.get(civil_from_jdn(local_day(instant))[0], []).append(degrees)
    for year, of_year in by_year.items():
        if sorted(of_year) != list(range(0, 360, TERM_DEGREES)):
            raise RuleError(f"the solar year {year} has {len(of_year)} terms, not one of each of the 24")


class Month:
    def __init__(self, first_day, length):
        self.first_day = first_day
        self.length = length
        self.year = None
        self.number = None
        self.leap = False

    def contains(self, day):
        return self.first_day <= day < self.first_day + self.length


def assemble(new_moon_days, term_days, solstice_days):
    """Applies the rules to the local days of the new moons, of the principal
    terms and of the December solstices (one per solar year, in order), and
    returns the numbered months of every span that opens with a month 11."""
    months = [Month(day, following - day) for day, following in zip(new_moon_days, new_moon_days[1:])]
    term_days = sorted(term_days)

    def has_term(month):
        return any(month.contains(day) for day in term_days)

    def index_of_month_11(solstice_day):
        for index, month in enumerate(months):
            if month.contains(solstice_day):
                return index
        raise RuleError(f"no month contains the solstice of day {solstice_day}")

    elevens = [index_of_month_11(day) for day in solstice_days]
    numbered = []
    for opening, closing in zip(elevens, elevens[1:]):
        span = months[opening:closing]
        solar_year = civil_from_jdn(span[0].first_day)[0]
        if len(span) not in (12, 13):
            raise RuleError(f"the span from month 11 of {solar_year} has {len(span)} months")
        leap_at = None
        if len(span) == 13:
            leap_at = next((at for at in range(1, 13) if not has_term(span[at])), None)
            if leap_at is None:
                raise RuleError(f"the span from month 11 of {solar_year} has 13 months and no month without a term")
        number = 10
        year = solar_year  # months 11 and 12 belong to the lunar year of the month 1 before them
        for at, month in enumerate(span):
            month.leap = at == leap_at
            if not month.leap:
                number = number % 12 + 1
                if number == 1:
                    year = solar_year + 1
            month.number = number
            month.year = year
            numbered.append(month)
    return numbered


def rederive_numbers(months, term_days, solstice_days):
    """Works out again, apart from assemble(), where the rules put month 11
    and the leap month of every span of `months` (in order, without gaps) and
    checks their numbers, leap marks and years against that."""
    firsts = [month.first_day for month in months]
    end = months[-1].first_day + months[-1].length
    terms = sorted(term_days)

    def principal_terms_in(month):
        return bisect.bisect_left(terms, month.first_day + month.length) - bisect.bisect_left(terms, month.first_day)

    # Where each solstice falls: the month of that day, or the end of the
    # months when it falls in the month just after them.
    elevens = []
    for solstice in sorted(solstice_days):
        if firsts[0] <= solstice < end:
            elevens.append(bisect.bisect_right(firsts, solstice) - 1)
        elif end <= solstice < end + 30:
            elevens.append(len(months))
    if not elevens or elevens[0] != 0 or elevens[-1] != len(months):
        raise RuleError("the months do not run from one month 11 to another")
    for opening, closing in zip(elevens, elevens[1:]):
        span = months[opening:closing]
        # The numbers in turn from 11; with 13 months the first one without a
        # principal term after month 11 repeats the number before it.
        numbers = [(10 + at) % 12 + 1 for at in range(12)]
        leap_at = None
        if len(span) == 13:
            leap_at = next((at for at in range(1, 13) if principal_terms_in(span[at]) == 0), None)
            if leap_at is None:
                raise RuleError(f"the span from {civil_text(span[0].first_day)} has 13 months, none without a term")
            numbers.insert(leap_at, numbers[leap_at - 1])
        elif len(span) != 12:
            raise RuleError(f"the span from {civil_text(span[0].first_day)} has {len(span)} months")
        opening_year = civil_from_jdn(span[0].first_day)[0]
        for at, month in enumerate(span):
            number, leap = numbers[at], at == leap_at
            year = opening_year if at < numbers.index(1) else opening_year + 1
            if (month.number, month.leap, month.year) != (number, leap, year):
                raise RuleError(
                    f"the month from {civil_text(month.first_day)} is numbered {month.number}"
                    f"{' (leap)' if month.leap else ''} of {month.year}, but the rules give {number}"
                    f"{' (leap)' if leap else ''} of {year}"
                )


def check(months, term_days, solstice_days):
    """Every rule the result must keep, checked on the result itself."""
    for month, following in zip(months, months[1:]):
        if following.first_day != month.first_day + month.length:
            raise RuleError(f"a gap after the month from day {month.first_day}")
    for month in months:
        where = f"month {month.number}{' (leap)' if month.leap else ''} of lunar year {month.year}"
        if month.length not in (29, 30):
            raise RuleError(f"{where} has {month.length} days")
        if month.leap and any(month.contains(day) for day in term_days):
            raise RuleError(f"{where} is a leap month but contains a principal term")
        if month.number == 11 and not month.leap and not any(month.contains(day) for day in solstice_days):
            raise RuleError(f"{where} misses the December solstice")
        if month.number == 1 and not month.leap and civil_from_jdn(month.first_day)[0] != month.year:
            raise RuleError(f"Tet of lunar year {month.year} falls outside solar year {month.year}")
    rederive_numbers(months, term_days, solstice_days)
    for year in {month.year for month in months}:
        of_year = [month for month in months if month.year == year]
        if sum(month.leap for month in of_year) > 1:
            raise RuleError(f"lunar year {year} has more than one leap month")


def encode(months):
    """One word per lunar year, as calendar/lunar.hpp decodes them."""
    words = []
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        of_year = [month for month in months if month.year == year]
        if len(of_year) not in (12, 13) or of_year[0].number != 1 or of_year[-1].number != 12:
            raise RuleError(f"lunar year {year} is incomplete in the computed span")
        tet_offset = of_year[0].first_day - jdn_from_civil(year, 1, 1)
        if not 0 <= tet_offset < 64:
            raise RuleError(f"Tet of {year} is {tet_offset} days after 1 January")
        long_months = sum(1 << at for at, month in enumerate(of_year) if month.length == 30)
        leap_month = next((month.number for month in of_year if month.leap), 0)
        words.append(long_months | leap_month << LEAP_SHIFT | tet_offset << TET_SHIFT)
    return words


def decode(words):
    """The months the words describe, to prove the encoding loses nothing."""
    months = []
    for year, word in zip(range(FIRST_YEAR, LAST_YEAR + 1), words):
        leap_month = word >> LEAP_SHIFT & 0xF
        day = jdn_from_civil(year, 1, 1) + (word >> TET_SHIFT)
        for at in range(13 if leap_month else 12):
            month = Month(day, 30 if word >> at & 1 else 29)
            month.year = year
            month.leap = leap_month != 0 and at == leap_month
            month.number = at + 1 if leap_month == 0 or at < leap_month else at
            months.append(month)
            day += month.length
    return months


def table_terms(terms, last_day):
    """The terms of the term table, (degrees, instant): from Dai Tuyet of
    December 1799 to the last whose local day is on or before `last_day`."""
    first = next(
        (
            at
            for at, (degrees, instant) in enumerate(terms)
            if degrees == FIRST_TERM_DEGREES and civil_from_jdn(local_day(instant))[:2] == FIRST_TERM_MONTH
        ),
        None,
    )
    if first is None:
        raise RuleError(f"no term of {FIRST_TERM_DEGREES} degrees in {FIRST_TERM_MONTH[1]}/{FIRST_TERM_MONTH[0]}")
    return [(degrees, instant) for degrees, instant in terms[first:] if local_day(instant) <= last_day]


def local_days_since(instant, first_day):
    """A PyEphem instant as local (UTC+7) days and fraction from the start of
    the local day `first_day` (a Julian day number)."""
    return instant + EPHEM_EPOCH_JD + 0.5 + UTC_OFFSET_DAYS - first_day


def encode_terms(chosen):
    """The term table, as calendar/solar_terms.hpp decodes it: the first day,
    the phase of each of the 24 terms and the words of 2-bit offsets. The
    mean day of the term of serial s and longitude 15 k degrees is
    floor((s * TERM_STEP_UNITS + phases[k]) / UNITS_PER_DAY) days after the
    first day; its local day is that plus its offset minus one."""
    first_day = local_day(chosen[0][1])
    phases = []
    for term in range(TERMS_PER_YEAR):
        residuals = [
            round(local_days_since(instant, first_day) * UNITS_PER_DAY) - serial * TERM_STEP_UNITS
            for serial, (degrees, instant) in enumerate(chosen)
            if degrees == term * TERM_DEGREES
        ]
        if not residuals:
            raise RuleError(f"the term table has no term of {term * TERM_DEGREES} degrees")
        phases.append(round(sum(residuals) / len(residuals)))
    words = [0] * -(-len(chosen) // OFFSETS_PER_WORD)
    for serial, (degrees, instant) in enumerate(chosen):
        if degrees != (FIRST_TERM_DEGREES + serial * TERM_DEGREES) % 360:
            raise RuleError(f"term {serial} of the term table is at {degrees} degrees, out of turn")
        mean_day = (serial * TERM_STEP_UNITS + phases[degrees // TERM_DEGREES]) // UNITS_PER_DAY
        offset = local_day(instant) - first_day - mean_day + 1
        if not 0 <= offset < 1 << OFFSET_BITS:
            raise RuleError(f"the term of {civil_text(local_day(instant))} lies {offset - 1} days from its mean day")
        words[serial // OFFSETS_PER_WORD] |= offset << serial % OFFSETS_PER_WORD * OFFSET_BITS
    return first_day, phases, words


def decode_terms(first_day, phases, words, count):
    """The (degrees, local day) of every term of the table, decoded as
    calendar/solar_terms.hpp decodes them."""
    decoded = []
    for serial in range(count):
        term = (FIRST_TERM_DEGREES // TERM_DEGREES + serial) % TERMS_PER_YEAR
        mean_day = (serial * TERM_STEP_UNITS + phases[term]) // UNITS_PER_DAY
        offset = words[serial // OFFSETS_PER_WORD] >> serial % OFFSETS_PER_WORD * OFFSET_BITS & ((1 << OFFSET_BITS) - 1)
        decoded.append((term * TERM_DEGREES, first_day + mean_day + offset - 1))
    return decoded


def civil_text(jdn):
    year, month, day = civil_from_jdn(jdn)
    return f"{year:04d}-{month:02d}-{day:02d}"


EPHEM_EPOCH = datetime.datetime(1899, 12, 31, 12)


def local_text(instant):
    """A PyEphem instant as its local date and time at UTC+7, to the second."""
    return f"{EPHEM_EPOCH + datetime.timedelta(days=instant + UTC_OFFSET_DAYS):%Y-%m-%d %H:%M:%S}"


REMAKE = [
    "//   tools/lunar_table.py calendar/tables/lunar_table.hpp tests/lunar/months.tsv",
    "//       calendar/tables/solar_term_table.hpp tests/lunar/terms.tsv",
    "// (one command), which CI does and compares; never edit it by hand.",
]

PROVENANCE = [
    "// Generated by tools/lunar_table.py from PyEphem's apparent geocentric",
    "// positions of the Sun (VSOP87) and the Moon (after Meeus), of the equinox",
    "// of date, with PyEphem's Delta T: observed values into the 2000s, then",
    "// extrapolated (about 70 s in 2025, 108 s in 2050, 225 s in 2100 and 442 s",
    "// in 2200, after Morrison and Stephenson's -20 + 32 t^2 s, t in centuries",
    "// from 1820), uncertain by a minute or more after about 2050. Remake it with",
]


def table_header(words, close_calls):
    lines = [
        "// The Vietnamese lunisolar calendar of the lunar years 1799 to 2199, one",
        "// word per year, encoded as lich::lunarYear (lunar.hpp) decodes it.",
        "//",
        *PROVENANCE,
        *REMAKE,
        "//",
        "// New moons and terms (the Sun's longitude a multiple of 15 degrees) within",
        "// two minutes of local midnight (UTC+7), which a less precise computation",
        "// could move to the other day:",
    ]
    lines += [f"//   {call}" for call in close_calls]
    lines += [
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace lich::lunar_table {",
        "",
        f"inline constexpr int firstYear = {FIRST_YEAR};",
        f"inline constexpr int lastYear = {LAST_YEAR};",
        "",
        "inline constexpr std::uint32_t years[] = {",
    ]
    per_line = 10
    for start in range(0, len(words), per_line):
        chunk = words[start : start + per_line]
        lines.append("    " + " ".join(f"0x{word:06x}," for word in chunk))
    lines += [
        "};",
        "",
        "static_assert(sizeof years / sizeof years[0] == lastYear - firstYear + 1);",
        "",
        "} // namespace lich::lunar_table",
    ]
    return "\n".join(lines) + "\n"


def term_table_header(first_day, phases, words, chosen, close_calls):
    last_day = local_day(chosen[-1][1])
    lines = [
        "// The local days (UTC+7) of the 24 solar terms, from Dai Tuyet of",
        f"// {civil_text(first_day)} to {TERM_NAMES[chosen[-1][0] // TERM_DEGREES]} of {civil_text(last_day)}, "
        "the last before the end of",
        "// lunar year 2199, encoded as lich::solarTermAt (solar_terms.hpp) decodes them.",
        "//",
        *PROVENANCE,
        *REMAKE,
        "//",
        "// Terms within two minutes of local midnight (UTC+7), which a less precise",
        "// computation could move to the other day:",
    ]
    lines += [f"//   {call}" for call in close_calls]
    lines += [
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace lich::solar_term_table {",
        "",
        f"inline constexpr int firstDay = {first_day - UNIX_EPOCH_JDN};",
        f"inline constexpr int firstTerm = {FIRST_TERM_DEGREES // TERM_DEGREES};",
        f"inline constexpr int count = {len(chosen)};",
        f"inline constexpr std::int64_t unitsPerDay = {UNITS_PER_DAY};",
        f"inline constexpr std::int64_t stepUnits = {TERM_STEP_UNITS};",
        "",
        "inline constexpr std::int64_t phaseUnits[] = {",
    ]
    # In columns, as clang-format lays them out.
    cells = [f"{phase}," for phase in phases]
    width = max(len(cell) for cell in cells)
    per_line = 8
    for start in range(0, len(cells), per_line):
        lines.append("    " + " ".join(cell.ljust(width) for cell in cells[start : start + per_line]).rstrip())
    lines += [
        "};",
        "",
        "inline constexpr std::uint32_t offsets[] = {",
    ]
    per_line = 8
    for start in range(0, len(words), per_line):
        lines.append("    " + " ".join(f"0x{word:08x}," for word in words[start : start + per_line]))
    lines += [
        "};",
        "",
        f"static_assert(sizeof phaseUnits / sizeof phaseUnits[0] == {TERMS_PER_YEAR});",
        f"static_assert(sizeof offsets / sizeof offsets[0] == (count + {OFFSETS_PER_WORD - 1}) / {OFFSETS_PER_WORD});",
        "",
        "} // namespace lich::solar_term_table",
    ]
    return "\n".join(lines) + "\n"


def months_listing(months):
    lines = ["# first solar day\tlunar year\tmonth\tleap\tdays"]
    for month in months:
        if FIRST_YEAR <= month.year <= LAST_YEAR:
            leap = "leap" if month.leap else "-"
            lines.append(f"{civil_text(month.first_day)}\t{month.year}\t{month.number}\t{leap}\t{month.length}")
    return "\n".join(lines) + "\n"


def terms_listing(chosen):
    lines = ["# solar day\tlongitude\tname\ttime at UTC+7"]
    for degrees, instant in chosen:
        lines.append(
            f"{civil_text(local_day(instant))}\t{degrees}\t{TERM_NAMES[degrees // TERM_DEGREES]}\t"
            f"{local_text(instant)[11:16]}"
        )
    return "\n".join(lines) + "\n"


def main(arguments):
    if len(arguments) not in (4, 5):
        sys.exit(__doc__.split("\n\n")[1])
    sky = Sky()
    try:
        new_moons, terms = compute_instants(sky)
        check_events(new_moons, terms)
        principal = [(degrees, instant) for degrees, instant in terms if degrees % 30 == 0]
        new_moon_days = [local_day(instant) for instant in new_moons]
        term_days = [local_day(instant) for _, instant in principal]
        solstice_days = [local_day(instant) for degrees, instant in principal if degrees == 270]
        months = assemble(new_moon_days, term_days, solstice_days)
        check(months, term_days, solstice_days)
        words = encode(months)
        in_range = [month for month in months if FIRST_YEAR <= month.year <= LAST_YEAR]
        decoded = decode(words)
        if [(m.first_day, m.length, m.year, m.number, m.leap) for m in decoded] != [
            (m.first_day, m.length, m.year, m.number, m.leap) for m in in_range
        ]:
            raise RuleError("the encoded table does not give back the computed months")
        last_lunar_day = in_range[-1].first_day + in_range[-1].length - 1
        chosen = table_terms(terms, last_lunar_day)
        first_term_day, phases, term_words = encode_terms(chosen)
        if decode_terms(first_term_day, phases, term_words, len(chosen)) != [
            (degrees, local_day(instant)) for degrees, instant in chosen
        ]:
            raise RuleError("the encoded term table does not give back the computed terms")
    except RuleError as error:
        sys.exit(f"lunar_table.py: {error}; nothing written")

    def close_calls(events, first_day, last_day):
        calls = []
        for kind, instant in events:
            if first_day <= local_day(instant) <= last_day and minutes_from_local_midnight(instant) < CLOSE_CALL_MINUTES:
                calls.append((instant, f"{kind}  {local_text(instant)} UTC+7"))
        return [text for _, text in sorted(calls)]

    term_events = [(f"term {degrees:3d}", instant) for degrees, instant in terms]
    lunar_calls = close_calls(
        [("new moon", instant) for instant in new_moons] + term_events,
        in_range[0].first_day - 1,
        last_lunar_day + 1,
    )
    term_calls = close_calls(term_events, first_term_day, local_day(chosen[-1][1]))

    with open(arguments[0], "w", encoding="ascii") as table:
        table.write(table_header(words, lunar_calls))
    with open(arguments[1], "w", encoding="ascii") as listing:
        listing.write(months_listing(in_range))
    with open(arguments[2], "w", encoding="ascii") as table:
        table.write(term_table_header(first_term_day, phases, term_words, chosen, term_calls))
    with open(arguments[3], "w", encoding="ascii") as listing:
        listing.write(terms_listing(chosen))
    if len(arguments) == 5:
        with open(arguments[4], "w", encoding="ascii") as calls:
            calls.write("\n".join(lunar_calls) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
