#!/usr/bin/env python3
"""Reads lunarevents' iCalendar files back with Python's icalendar library
(Debian's python3-icalendar), an independent parser, and checks them against
the program's own text output and against the generator's listing of the
lunar months (tests/lunar/months.tsv), in the C locale or, with "vi", in
Vietnamese.

    check_icalendar.py LUNAREVENTS MONTHS_TSV [vi]

Exits with status 1 and says what is wrong at the first fault.
"""
import datetime
import os
import subprocess
import sys
import tempfile

import icalendar

STAMP = 1767225600  # 2026-01-01T00:00:00Z
# Half a century with a leap month 2 (2023), 4 (2020), 6 (2025): the
# parser takes some seconds for each ten thousand events.
FIRST_YEAR = 2000
LAST_YEAR = 2049
# The environment of the runs, and the words of the output, in each language:
# the lunar line's label, the short month's note, the calendar's name, the
# words of mung 1 and ram and of an eve.
LANGUAGES = {
    "C": ({}, "  Am lich: ", " - thang thieu, lam vao ngay 29", "Lich am",
          ("Mung 1 thang ", "Ram thang ", " nhuan", "Tien thuong: "),
          ["Gieng", "Hai", "Ba", "Tu", "Nam", "Sau", "Bay", "Tam", "Chin", "Muoi", "Muoi Mot", "Chap"]),
    "vi": ({"LANG": "vi_VN.UTF-8"}, "  Âm lịch: ", " — tháng thiếu, làm vào ngày 29", "Lịch âm",
           ("Mùng 1 tháng ", "Rằm tháng ", " nhuận", "Tiên thường: "),
           ["Giêng", "Hai", "Ba", "Tư", "Năm", "Sáu", "Bảy", "Tám", "Chín", "Mười", "Mười Một", "Chạp"]),
}
# The second file: mung 1 and ram, the eves and two alarms, over a decade.
KEEPER_FIRST_YEAR = 2020
KEEPER_LAST_YEAR = 2029
KEEPER_NAME = "Giỗ họ Nguyễn, chi 2; nhà \\ thờ"
KEEPER_LIST = [(1, 1, "Giỗ cụ tổ"), (30, 12, "Gio ba, ngoai"), (15, 8, "Sinh nhật bé Na")]

# Names that the writer must escape or fold with care: commas, semicolons,
# backslashes, letters of two, three and four bytes, the longest name.
TRICKY_NAMES = [
    "Giỗ ông nội, bà nội; và cụ",
    "Giỗ cụ \\ tổ",
    "Sinh nhật âm lịch của bé Na 🎂",
    "Giỗ " + "ệ" * 64,  # 198 bytes
    "ă" * 100,
    "x" * 200,
    "a,b;c\\d" * 28,
]


def fail(message):
    print("check_icalendar: " + message)
    sys.exit(1)


def the_list():
    """Every lunar day of every month, then the tricky names on days of
    their own; returns the text and (day, month, name) of each event."""
    events = [(day, month, "%d/%d" % (day, month)) for month in range(1, 13) for day in range(1, 31)]
    for index, name in enumerate(TRICKY_NAMES):
        events.append((30 - index, 12 - index, name))
    text = "".join("%d %d %s\n" % event for event in events)
    return text, events


def listed_months(path):
    months = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if line.startswith("#"):
                continue
            first, year, month, leap, length = line.rstrip("\n").split("\t")
            months.append((datetime.date.fromisoformat(first), int(year), int(month), leap == "leap", int(length)))
    return months


def expected_events(months, events, first, last):
    """(day, name) of every occurrence of the list in [first, last], from the
    listing alone: never in a leap month, the 30th of a 29-day month on the
    29th."""
    expected = set()
    for start, _year, month, leap, length in months:
        if leap:
            continue
        for day, event_month, name in events:
            if event_month != month:
                continue
            kept = min(day, length)
            date = start + datetime.timedelta(days=kept - 1)
            if first <= date <= last:
                expected.add((date, name))
    return expected


def run(program, arguments, list_path, locale):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    environment.update(locale, SOURCE_DATE_EPOCH=str(STAMP))
    result = subprocess.run([program] + arguments + [list_path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=environment, check=False)
    if result.returncode != 0 or result.stderr:
        fail("%s %s: status %d, %r" % (program, " ".join(arguments), result.returncode, result.stderr))
    return result.stdout


def check_lines(data):
    """CRLF everywhere, at most 75 octets a line, continuations after a
    space, no fold inside a UTF-8 character."""
    if not data.endswith(b"\r\n"):
        fail("the file does not end in CRLF")
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            fail("line %d holds a bare CR or LF" % number)
        if len(line) > 75:
            fail("line %d has %d octets" % (number, len(line)))
        if line[:1] == b" " and len(line) > 1 and 0x80 <= line[1] < 0xC0:
            fail("line %d begins inside a UTF-8 character" % number)
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail("line %d ends inside a UTF-8 character: %r" % (number, line))


def text_occurrences(text, lunar_label):
    """(day, name, lunar line) of every occurrence of the text output."""
    lines = text.decode("utf-8").split("\n")
    if lines[-1] != "":
        fail("the text output does not end in a line break")
    occurrences = []
    for heading, lunar in zip(lines[0:-1:2], lines[1:-1:2]):
        when, name = heading.split(": ", 1)
        day, month, year = (int(part) for part in when.split(", ", 1)[1].split("/"))
        if not lunar.startswith(lunar_label):
            fail("not a lunar line: " + lunar)
        occurrences.append((datetime.date(year, month, day), name, lunar[2:]))
    return occurrences


def calendar_occurrences(data, name, alarms=()):
    """(day, summary, description, uid) of every VEVENT; each has the
    alarms, the hours of their triggers from the start of its day, and
    the calendar has the name."""
    calendar = icalendar.Calendar.from_ical(data)
    for prop in ("X-WR-CALNAME", "NAME"):
        if str(calendar.get(prop)) != name:
            fail("%s is %r, not %r" % (prop, calendar.get(prop), name))
    for name, value in (("VERSION", "2.0"), ("CALSCALE", "GREGORIAN"), ("METHOD", "PUBLISH")):
        if str(calendar.get(name)) != value:
            fail("%s is %r" % (name, calendar.get(name)))
    if not str(calendar.get("PRODID")).startswith("-//lich//lunarevents "):
        fail("PRODID is %r" % calendar.get("PRODID"))
    occurrences = []
    uids = set()
    stamp = datetime.datetime.fromtimestamp(STAMP, datetime.timezone.utc)
    for event in calendar.walk("VEVENT"):
        start = event.get("DTSTART").dt
        end = event.get("DTEND").dt
        uid = str(event.get("UID"))
        if isinstance(start, datetime.datetime) or not isinstance(start, datetime.date):
            fail("%s: DTSTART is no date: %r" % (uid, start))
        if end != start + datetime.timedelta(days=1):
            fail("%s: DTEND %s is not the day after %s" % (uid, end, start))
        if event.get("DTSTAMP").dt != stamp:
            fail("%s: DTSTAMP %s" % (uid, event.get("DTSTAMP").dt))
        if str(event.get("TRANSP")) != "TRANSPARENT" or "RRULE" in event:
            fail("%s: not a transparent event of one day" % uid)
        if uid in uids:
            fail("two events share the UID " + uid)
        uids.add(uid)
        found = []
        for alarm in event.walk("VALARM"):
            if str(alarm.get("ACTION")) != "DISPLAY" or str(alarm.get("DESCRIPTION")) != str(event.get("SUMMARY")):
                fail("%s: an alarm that does not show the event's name: %r" % (uid, alarm.to_ical()))
            found.append(alarm.get("TRIGGER").dt)
        if sorted(found) != sorted(datetime.timedelta(hours=hours) for hours in alarms):
            fail("%s: alarms at %r, not %r hours" % (uid, found, alarms))
        occurrences.append((start, str(event.get("SUMMARY")), str(event.get("DESCRIPTION")), uid))
    return occurrences


def expected_monthly(months, words, month_names, first, last):
    """(day, summary) of mung 1 and ram of every month, leap months too,
    from the listing alone."""
    first_word, full_moon_word, leap_word, _ = words
    expected = set()
    for start, _year, month, leap, _length in months:
        name = month_names[month - 1] + (leap_word if leap else "")
        for day, word in ((start, first_word), (start + datetime.timedelta(days=14), full_moon_word)):
            if first <= day <= last:
                expected.add((day, word + name))
    return expected


def check_keeper_file(program, months_path, locale, words, month_names):
    """The calendar keeper's file: its name, mung 1 and ram against the
    listing, an eve the day before each death anniversary, two alarms on
    every event."""
    with tempfile.TemporaryDirectory() as folder:
        list_path = os.path.join(folder, "gio.txt")
        with open(list_path, "w", encoding="utf-8") as listing:
            listing.write("".join("%d %d %s\n" % event for event in KEEPER_LIST))
        data = run(program, ["--monthly", "--eve", "--remind=1,3", "--name=" + KEEPER_NAME,
                             str(KEEPER_FIRST_YEAR), str(KEEPER_LAST_YEAR)], list_path, locale)
    check_lines(data)
    occurrences = calendar_occurrences(data, KEEPER_NAME, alarms=(-15, -63))
    first, last = datetime.date(KEEPER_FIRST_YEAR, 1, 1), datetime.date(KEEPER_LAST_YEAR, 12, 31)
    monthly = {(day, summary) for day, summary, _, uid in occurrences if uid.startswith("monthly-")}
    if monthly != expected_monthly(listed_months(months_path), words, month_names, first, last):
        fail("mung 1 and ram differ from the listing")
    events = [(day, summary) for day, summary, _, uid in occurrences if uid.startswith("event-")]
    eves = {(day, summary) for day, summary, _, uid in occurrences if uid.startswith("eve-")}
    deaths = {(day - datetime.timedelta(days=1), words[3] + summary) for day, summary in events
              if summary.startswith("Gio") or summary.startswith("Giỗ")}
    if eves != {eve for eve in deaths if eve[0] >= first}:
        fail("the eves are not the days before the death anniversaries")
    if len(eves) < 2 * (KEEPER_LAST_YEAR - KEEPER_FIRST_YEAR):
        fail("too few eves: %d" % len(eves))
    return len(occurrences)


def main():
    program, months_path = sys.argv[1], sys.argv[2]
    locale, lunar_label, short_month_note, calendar_word, words, month_names = \
        LANGUAGES[sys.argv[3] if len(sys.argv) > 3 else "C"]
    text, events = the_list()
    with tempfile.TemporaryDirectory() as folder:
        list_path = os.path.join(folder, "gio.txt")
        with open(list_path, "w", encoding="utf-8") as listing:
            listing.write(text)
        options = ["--festivals", "--terms", str(FIRST_YEAR), str(LAST_YEAR)]
        data = run(program, ["--ics"] + options, list_path, locale)
        plain = run(program, options, list_path, locale)
        # The file of -o is the same bytes.
        output_path = os.path.join(folder, "gio.ics")
        run(program, ["--ics", "-o", output_path] + options, list_path, locale)
        with open(output_path, "rb") as written:
            if written.read() != data:
                fail("-o wrote other bytes than standard output")

    check_lines(data)
    from_calendar = calendar_occurrences(data, "%s %d-%d" % (calendar_word, FIRST_YEAR, LAST_YEAR))
    from_text = text_occurrences(plain, lunar_label)
    if [entry[:3] for entry in from_calendar] != from_text:
        for got, want in zip(from_calendar, from_text):
            if got[:3] != want:
                fail("the calendar has %r where the text has %r" % (got[:3], want))
        fail("the calendar has %d events, the text %d" % (len(from_calendar), len(from_text)))

    expected = expected_events(listed_months(months_path), events, datetime.date(FIRST_YEAR, 1, 1),
                               datetime.date(LAST_YEAR, 12, 31))
    listed = {(start, summary) for start, summary, _, uid in from_calendar if uid.startswith("event-")}
    if listed != expected:
        missing = sorted(expected - listed)[:3]
        extra = sorted(listed - expected)[:3]
        fail("the list's events differ from the listing: missing %r, extra %r" % (missing, extra))
    notes = sum(1 for _, _, description, _ in from_calendar if description.endswith(short_month_note))
    if notes == 0:
        fail("no event is kept on the 29th of a short month")
    keeper = check_keeper_file(program, months_path, locale, words, month_names)
    print("check_icalendar: %d events read back, %d of the list, %d kept on the 29th; %d of the keeper's file"
          % (len(from_calendar), len(listed), notes, keeper))


if __name__ == "__main__":
    main()
