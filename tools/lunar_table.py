#!/usr/bin/python3
"""Computes the Vietnamese lunisolar calendar from the sky and writes it as
the table the lich programs read.

    tools/lunar_table.py TABLE MONTHS [CLOSE_CALLS]

TABLE (common/lunar_table.hpp) is the C++ header with one 32-bit word per
lunar year; MONTHS (tests/lunar/months.tsv) lists every lunar month with its
first solar day, for the tests to check the decoded table against; the
optional CLOSE_CALLS lists the instants, in Universal Time, of every new moon
and principal term that falls within two minutes of local midnight.

The rules, as in force in Vietnam since 1968:
  - instants are taken in civil time at UTC+7, for every year;
  - a month begins on the local day of a new moon (the Moon's and the Sun's
    apparent geocentric ecliptic longitudes equal) and ends the day before
    the next one's;
  - the principal terms are the instants at which the Sun's apparent
    longitude is a multiple of 30 degrees; a month contains a term when the
    term's local day is one of its days;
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

Every check of the rules above that can fail is made on the result before
anything is written; a failed one stops the generator with a message and
writes nothing.
"""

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


def compute_instants(sky):
    """New moons and principal terms, as PyEphem instants, from the span
    opened by the month 11 of 1798 to the one after the month 11 of 2200."""
    first = sky.ephem.Date("1798/10/1")
    last = sky.ephem.Date("2201/3/1")
    new_moons = []
    # A known new moon, 2000-01-06 18:14 UT, stepped by mean months; each
    # guess lies within a day of its new moon.
    reference = float(sky.ephem.Date("2000/1/6 18:14"))
    index = math.floor((first - reference) / SYNODIC_MONTH)
    while True:
        instant = sky.new_moon_near(reference + index * SYNODIC_MONTH)
        if instant > last:
            break
        if instant >= first:
            new_moons.append(instant)
        index += 1
    terms = []  # (longitude in degrees, instant)
    for year in range(1798, 2202):
        for step in range(12):
            degrees = (270 + 30 * step) % 360
            # Mean date of the term: the solstice about 21 December, then a
            # twelfth of a year per term.
            guess = float(sky.ephem.Date(f"{year}/12/21")) + step * TROPICAL_YEAR / 12
            instant = sky.term_near(math.radians(degrees), guess)
            if first <= instant <= last:
                terms.append((degrees, instant))
    terms.sort(key=lambda term: term[1])
    return new_moons, terms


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
    for year in {month.year for month in months}:
        of_year = [month for month in months if month.year == year]
        if sum(month.leap for month in of_year) > 1:
            raise RuleError(f"lunar year {year} has more than one leap month")


def encode(months):
    """One word per lunar year, as common/lunar.hpp decodes them."""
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


def civil_text(jdn):
    year, month, day = civil_from_jdn(jdn)
    return f"{year:04d}-{month:02d}-{day:02d}"


def table_header(words, close_calls):
    lines = [
        "// The Vietnamese lunisolar calendar of the lunar years 1799 to 2199, one",
        "// word per year, encoded as lich::lunarYear (lunar.hpp) decodes it.",
        "//",
        "// Generated by tools/lunar_table.py from PyEphem's apparent geocentric",
        "// positions of the Sun (VSOP87) and the Moon (after Meeus), of the equinox",
        "// of date, with PyEphem's Delta T: observed values into the 2000s, then",
        "// extrapolated (about 70 s in 2025, 108 s in 2050, 225 s in 2100 and 442 s",
        "// in 2200, after Morrison and Stephenson's -20 + 32 t^2 s, t in centuries",
        "// from 1820), uncertain by a minute or more after about 2050. Remake it with",
        "//   tools/lunar_table.py common/lunar_table.hpp tests/lunar/months.tsv",
        "// which CI does and compares; never edit it by hand.",
        "//",
        "// New moons and principal terms within two minutes of local midnight",
        "// (UTC+7), which a less precise computation could move to the other day:",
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


def months_listing(months):
    lines = ["# first solar day\tlunar year\tmonth\tleap\tdays"]
    for month in months:
        if FIRST_YEAR <= month.year <= LAST_YEAR:
            leap = "leap" if month.leap else "-"
            lines.append(f"{civil_text(month.first_day)}\t{month.year}\t{month.number}\t{leap}\t{month.length}")
    return "\n".join(lines) + "\n"


def main(arguments):
    if len(arguments) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[1])
    sky = Sky()
    new_moons, terms = compute_instants(sky)
    new_moon_days = [local_day(instant) for instant in new_moons]
    term_days = [local_day(instant) for _, instant in terms]
    solstice_days = [local_day(instant) for degrees, instant in terms if degrees == 270]
    try:
        months = assemble(new_moon_days, term_days, solstice_days)
        check(months, term_days, solstice_days)
        words = encode(months)
        in_range = [month for month in months if FIRST_YEAR <= month.year <= LAST_YEAR]
        decoded = decode(words)
        if [(m.first_day, m.length, m.year, m.number, m.leap) for m in decoded] != [
            (m.first_day, m.length, m.year, m.number, m.leap) for m in in_range
        ]:
            raise RuleError("the encoded table does not give back the computed months")
    except RuleError as error:
        sys.exit(f"lunar_table.py: {error}; nothing written")

    first_day, last_day = in_range[0].first_day, in_range[-1].first_day + in_range[-1].length
    close_calls = []
    for kind, instant in [("new moon", t) for t in new_moons] + [(f"term {d:3d}", t) for d, t in terms]:
        if first_day - 1 <= local_day(instant) <= last_day and minutes_from_local_midnight(instant) < CLOSE_CALL_MINUTES:
            local = sky.ephem.Date(instant + UTC_OFFSET_DAYS).datetime()
            close_calls.append((instant, f"{kind}  {local:%Y-%m-%d %H:%M:%S} UTC+7"))
    close_calls = [text for _, text in sorted(close_calls)]

    with open(arguments[0], "w", encoding="ascii") as table:
        table.write(table_header(words, close_calls))
    with open(arguments[1], "w", encoding="ascii") as listing:
        listing.write(months_listing(in_range))
    if len(arguments) == 3:
        with open(arguments[2], "w", encoding="ascii") as calls:
            calls.write("\n".join(close_calls) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
