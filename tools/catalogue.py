#!/usr/bin/env python3
"""The message catalogue: po/lich.pot, the template that xgettext makes from
the texts marked in the code, and po/vi.po, their Vietnamese.

  tools/catalogue.py update  writes po/lich.pot from the code and merges it
                             into po/vi.po (msgmerge), where a text newly
                             marked comes with the translation that an
                             obsolete entry (#~) kept for it, or else waits
                             for its translation
  tools/catalogue.py check   fails unless po/lich.pot is what xgettext makes
                             of the code now, po/vi.po is what msgmerge makes
                             of it with the template, msgfmt --check finds
                             nothing to say about it, every text of the
                             template has its translation (none fuzzy), and
                             every translation is in Unicode's NFC

A developer who marks a text runs update, translates what waits in
po/vi.po and runs the check; so does a translator after an edit.

Needs Debian's gettext.
"""
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATE = ROOT / "po" / "lich.pot"
CATALOGUE = ROOT / "po" / "vi.po"
# The marks of text/messages.hpp and calendar/marked_text.hpp.
KEYWORDS = ["_", "N_", "P_:1c,2", "NP_:1c,2"]
# The line of the header that changes whenever xgettext runs.
CREATION_DATE = re.compile(r'^"POT-Creation-Date: .*\\n"\n', re.MULTILINE)


def sources():
    """The layers' folders, each program's, as CMakeLists.txt lists them, and
    the web page's module, whose texts are the page's own."""
    cmake = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    programs = re.search(r"^set\(lich_programs ([^)]*)\)$", cmake, re.MULTILINE)
    if programs is None:
        sys.exit("CMakeLists.txt has no line set(lich_programs ...)")
    files = []
    folders = ["calendar", "text", "cli", "events"] + ["programs/" + name for name in programs.group(1).split()]
    folders.append("web")
    for folder in folders:
        files += sorted(p for p in (ROOT / folder).iterdir() if p.suffix in (".cpp", ".hpp"))
    return [str(p.relative_to(ROOT)) for p in files]


def extract():
    """The template as xgettext makes it now."""
    with tempfile.TemporaryDirectory() as scratch:
        output = pathlib.Path(scratch) / "lich.pot"
        subprocess.run(
            # File names without line numbers: a template that changes
            # whenever a line moves would be stale after every edit.
            ["xgettext", "--language=C++", "--from-code=UTF-8", "--add-comments=TRANSLATORS:",
             "--add-location=file",
             "--package-name=lich", "--msgid-bugs-address=maintainers@lich.example",
             "--copyright-holder=the lich developers", f"--output={output}"]
            + [f"--keyword={keyword}" for keyword in KEYWORDS] + sources(),
            cwd=ROOT, check=True)
        return output.read_text(encoding="utf-8")


def same_but_for_the_date(one, other):
    return CREATION_DATE.sub("", one) == CREATION_DATE.sub("", other)


def merged():
    """po/vi.po as msgmerge makes it with the template: an entry for each text
    of the template, translated where po/vi.po had the text, and the other
    translations kept as obsolete entries. No fuzzy guesses: a translation
    is a translator's, or none."""
    return subprocess.run(["msgmerge", "--quiet", "--no-fuzzy-matching", "--output-file=-", str(CATALOGUE),
                           str(TEMPLATE)], capture_output=True, text=True, check=True).stdout


def update():
    made = extract()
    # An unchanged template keeps its date, so that it does not change on
    # every run.
    if TEMPLATE.exists() and same_but_for_the_date(made, TEMPLATE.read_text(encoding="utf-8")):
        print(f"{TEMPLATE.relative_to(ROOT)} is up to date")
    else:
        TEMPLATE.write_text(made, encoding="utf-8")
        print(f"wrote {TEMPLATE.relative_to(ROOT)}")
    CATALOGUE.write_text(merged(), encoding="utf-8")
    print(f"merged it into {CATALOGUE.relative_to(ROOT)}")


def translations(mo):
    """The (key, translation) pairs of a compiled catalogue, as the GNU
    gettext manual lays the file out ("The Format of GNU MO Files")."""
    magic = struct.unpack_from("<I", mo)[0]
    order = "<" if magic == 0x950412DE else ">"
    count, keys, texts = struct.unpack_from(order + "3I", mo, 8)

    def string(table, index):
        length, offset = struct.unpack_from(order + "2I", mo, table + 8 * index)
        return mo[offset:offset + length].decode("utf-8")

    return [(string(keys, i), string(texts, i)) for i in range(count)]


def check():
    problems = []
    if not TEMPLATE.exists() or not same_but_for_the_date(extract(), TEMPLATE.read_text(encoding="utf-8")):
        problems.append(f"{TEMPLATE.relative_to(ROOT)} is not what xgettext makes of the code: "
                        "run tools/catalogue.py update")
    elif merged() != CATALOGUE.read_text(encoding="utf-8"):
        problems.append(f"{CATALOGUE.relative_to(ROOT)} is not merged with the template: "
                        "run tools/catalogue.py update")
    with tempfile.TemporaryDirectory() as scratch:
        mo = pathlib.Path(scratch) / "vi.mo"
        compiled = subprocess.run(["msgfmt", "--check", "--statistics", f"--output-file={mo}", str(CATALOGUE)],
                                  capture_output=True, text=True)
        statistics = compiled.stderr.strip()
        if compiled.returncode != 0 or not re.fullmatch(r"\d+ translated messages?\.", statistics):
            problems.append(f"msgfmt --check po/vi.po: {statistics}")
        missing = subprocess.run(["msgcmp", str(CATALOGUE), str(TEMPLATE)], capture_output=True, text=True)
        if missing.returncode != 0:
            problems.append(f"texts of the template without a translation in po/vi.po:\n{missing.stderr.strip()}")
        # The obsolete entries too, which the compiled catalogue leaves out.
        if not unicodedata.is_normalized("NFC", CATALOGUE.read_text(encoding="utf-8")):
            problems.append(f"{CATALOGUE.relative_to(ROOT)} is not all in NFC")
        if mo.exists():
            for key, text in translations(mo.read_bytes()):
                if not unicodedata.is_normalized("NFC", text):
                    problems.append(f"the translation of {key!r} is not in NFC: {text!r}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"{TEMPLATE.relative_to(ROOT)} is up to date; po/vi.po: {statistics[:-1]}, all in NFC")


if __name__ == "__main__":
    commands = {"update": update, "check": check}
    if len(sys.argv) != 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]]()
