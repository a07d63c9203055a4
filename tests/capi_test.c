/* Every function of lich.h, called from C and checked against the programs
 * themselves: for a table of days, months and years that holds the edges
 * of the range, the leap months of 2023, 2025 and 2033, Tet 1965 and 1968
 * in both calendars then in use, a day 30 that the month lacks and bad
 * input of every kind, the text that lunardate, solardate, lunarcal and
 * lunaryear print is written again from the interface's answers and
 * compared whole; where a program refuses, the interface must refuse too.
 *
 *   lich_capi_test   runs the programs named by LUNARDATE_PATH and the
 *                    others, prints each difference and exits 1 if there
 *                    is one */
#define _POSIX_C_SOURCE 200809L

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include "lich.h"

/* Runs table rows through two paths, the command-line programs started by a shell and the lich_
   functions called in this process, and compares the resulting texts byte by byte. main walks four
   tables; for a row, its check function forms the argument string, captures the program with
   runProgram, writes the expected text with the append helpers and compares the two. Names come
   through name(), whose static buffers are reused in turn, so the pointers are short-lived. A
   difference goes to fail(), which raises this shared count and returns, so one run reports many
   differences and main settles the exit status at the end. */
static int failures = 0;

/* Returns to its caller after counting, so the checks that follow still run. A check function that
   cannot go on with the values it has must return by itself. */
static void fail(int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    fprintf(stderr, "capi_test.c:%d: ", line);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
    va_end(arguments);
    ++failures;
}

/* A macro, so that __LINE__ names the check and not fail(). The message arguments sit in the
   branch not taken when the condition holds, so a name() call among them uses up a buffer only on
   failure. The (void)0 gives both branches the type void, as the conditional operator requires
   here. */
#define CHECK(condition, ...) ((condition) ? (void)0 : fail(__LINE__, __VA_ARGS__))

/* A text grown by appending, as the programs write theirs. */
typedef struct text {
    /* A terminated string in use: the functions here start a text as {{0}, 0}, which is already
       the empty string, so a text that nothing was appended to can still be compared or passed to
       %s. */
    char bytes[16384];
    /* Characters before the terminator, not counting it; the next append writes from here. */
    size_t length;
} text;

/* Appends in printf's manner. What is added must fit the room left in bytes together with its
   terminator, since vsnprintf returns the number of characters the format calls for and length
   grows by that number. */
static void append(text* into, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    /* Writing starts on the old terminator: with length 10, appending "ab" fills bytes 10 and 11,
       puts the new terminator in byte 12 and leaves length at 12. */
    const int written =
        vsnprintf(into->bytes + into->length, sizeof into->bytes - into->length, format, arguments);
    va_end(arguments);
    /* A negative return is an encoding error and must not be added to the unsigned length. */
    if (written > 0) {
        into->length += (size_t)written;
    }
}

/* A name, from one of a few buffers, so that a line can hold several. */
static const char* name(int kind, int index, int script) {
    /* Sixteen buffers taken in turn: a returned pointer keeps its text until the sixteenth call
       after it. The largest groups used at once here are six names, in the line of the day's,
       month's and year's names and in the array of Vietnamese names. */
    static char names[16][LICH_NAME_MAX];
    static int next = 0;
    char* buffer = names[next++ % 16];
    const int status = lich_name(kind, index, script, buffer, sizeof names[0]);
    CHECK(status == LICH_OK, "lich_name(%d, %d, %d) gives %d", kind, index, script, status);
    /* On failure the text is still built, with "?" in the name's place, so the comparison that
       follows shows where the name was wanted. */
    return status == LICH_OK ? buffer : "?";
}

static const char* ascii(int kind, int index) {
    return name(kind, index, LICH_ASCII);
}

/* The weekday of a solar date (0 = Sunday), by Sakamoto's method, apart
 * from the library's own. */
static int weekdayOf(int year, int month, int day) {
    /* Indexed by month - 1, so the month must be 1 to 12. Rows with a bad month have been refused
       and left behind before a caller gets here. */
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    /* January and February are counted with the year before, which puts the leap day at the end of
       the counted year: the year / 4 terms then take it in from March on. */
    if (month < 3) {
        --year;
    }
    /* For 10 February 2024 the year has become 2023: 2023 + 505 - 20 + 5 + 3 + 10 = 2526, and 2526
       % 7 = 6, a Saturday. */
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

/* The name of a lunar year in the cycle, for the positive years asked. */
static lich_cycle yearCycle(int year) {
    /* The offsets make 2024 come out as Giap Thin: 2030 % 10 = 0 is Giap, and 2032 % 12 = 4 is
       Thin. Stem and branch turn separately, one step a year each. */
    const lich_cycle name = {(year + 6) % 10, (year + 8) % 12};
    return name;
}

/* A program's whole output, standard error first as it is unbuffered,
 * and its exit status. */
typedef struct run {
    text output;
    /* The exit status, or -1 when the program could not be started or did not exit normally; the
       checks expect 0 or 1, so -1 does not pass for either. */
    int status;
} run;

static run runProgram(const char* locale, const char* program, const char* arguments) {
    /* What is returned if popen fails: no output and status -1, so the caller's own check on the
       run fails as well. */
    run ran = {{{0}, 0}, -1};
    char command[512];
    /* LANGUAGE, LC_ALL and LC_MESSAGES would take precedence over LANG, so they are emptied and
       the tester's own environment cannot choose the language of the messages. The program's path
       is quoted, while the arguments are left bare for the shell to split into words: "10 2 2024"
       becomes three. */
    snprintf(command, sizeof command, "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=%s '%s' %s 2>&1", locale, program,
             arguments);
    FILE* pipe = popen(command, "r");
    if (pipe == NULL) {
        fail(__LINE__, "cannot run %s", command);
        return ran;
    }
    /* One byte is held back for the terminator set below. The read goes on to the end of the
       output or a full buffer, and comes before pclose, which waits for the program to end. */
    ran.output.length = fread(ran.output.bytes, 1, sizeof ran.output.bytes - 1, pipe);
    ran.output.bytes[ran.output.length] = '\0';
    const int status = pclose(pipe);
    /* WEXITSTATUS has a meaning only after a normal exit; a run ended by a signal is given -1
       instead. */
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

/* The option carries its own trailing space, so it can stand directly before the numbers:
   "--historical=north 2 2 1965". Today's rule is the programs' default and adds nothing, which
   leaves "2 2 1965". */
static const char* calendarOption(int calendar) {
    return calendar == LICH_NORTH   ? "--historical=north "
           : calendar == LICH_SOUTH ? "--historical=south "
                                    : "";
}

/* "thang Chap nam Giap Thin (2024)", or "thang Hai nhuan ...". */
static void appendLunarMonth(text* into, int year, int month, int leap) {
    /* Months count from 1 and their names from 0: month 12 takes name 11, Chap. The year must be
       the lunar one, as both the cycle name and the number in brackets are taken from it. */
    const lich_cycle name = yearCycle(year);
    append(into, "thang %s%s nam %s %s (%d)", ascii(LICH_LUNAR_MONTH_NAME, month - 1), leap ? " nhuan" : "",
           ascii(LICH_STEM_NAME, name.stem), ascii(LICH_BRANCH_NAME, name.branch), year);
}

/* "mung 1 thang Gieng nam Giap Thin (2024)". */
static void appendLunarDate(text* into, const lich_lunar* date) {
    /* The first ten days of a lunar month are written with "mung", the later ones with "ngay":
       "mung 10", then "ngay 11". */
    append(into, "%s %d ", date->day <= 10 ? "mung" : "ngay", date->day);
    appendLunarMonth(into, date->year, date->month, date->leap);
}

/* The weekday is worked out from the date here and not taken from an answer of the library, so the
   weekday the program prints is held against a separate calculation. */
static void appendSolarDateLine(text* into, const lich_solar* date) {
    append(into, "Duong lich: %s, %d/%d/%d\n",
           ascii(LICH_WEEKDAY_NAME, weekdayOf(date->year, date->month, date->day)), date->day, date->month,
           date->year);
}

/* The leap flag counts too: 1/2/2023 and the first day of the leap second month of 2023 share
   year, month and day, yet are different dates. */
static int sameLunar(const lich_lunar* one, const lich_lunar* other) {
    return one->year == other->year && one->month == other->month && one->day == other->day &&
           one->leap == other->leap;
}

/* What follows a festival's name on a day off. */
static const char* dayOffMarker(int dayOff) {
    /* Takes an entry of a day_off array, which runs beside the festivals array at the same index.
       A value that is neither of the two constants gives no marker. */
    return dayOff == LICH_DAY_OFF ? " (nghi)" : dayOff == LICH_AFTERNOON_OFF ? " (nghi buoi chieu)" : "";
}

/* Indexed directly by the calendar constants, so the texts must stay in the order of their values:
   today's rule, the North's, the South's. */
static const char* const comparedNames[3] = {"Theo cach tinh hien nay", "Lich dung luc do",
                                             "Lich mien Nam luc do"};

/* The program's output is the text expected, or begins with it. */
static void checkOutput(const char* program, const char* arguments, const text* expected, const run* ran,
                        int prefixOnly) {
    /* With prefixOnly, expected->length bounds the comparison and whatever the program prints
       after it is ignored; lunarcal and lunaryear are checked so. Without it, one extra line from
       the program is a difference. */
    const int same = prefixOnly ? strncmp(ran->output.bytes, expected->bytes, expected->length) == 0
                                : strcmp(ran->output.bytes, expected->bytes) == 0;
    /* Even the right text fails if the exit status is not 0, so this function does not suit a run
       that is meant to refuse. */
    CHECK(same && ran->status == 0, "%s %s says (exit %d)\n%s\nthe interface\n%s", program, arguments,
          ran->status, ran->output.bytes, expected->bytes);
}

/* A solar day, as lunardate shows it. */
typedef struct solarDay {
    /* Rows are written year first, whereas the programs take the day first: {2023, 3, 22} is run
       as "22 3 2023". */
    int year, month, day, calendar;
    int status; /* what lich_lunar_date and lich_day_marks return */
} solarDay;

/* Many rows stand on both sides of an edge: 31/12/1799 and 1/1/2200 lie one day outside today's
   rule, and 31/1/1813 one day before the first day asked of the calendars then in use. 29/2/2000
   exists and 29/2/2100 does not, by the Gregorian rule for centuries. The rows do not depend on
   one another, so their order is free. */
static const solarDay solarDays[] = {
    {1800, 1, 1, LICH_TODAYS_RULE, LICH_OK},
    {2199, 12, 31, LICH_TODAYS_RULE, LICH_OK},
    {2199, 12, 31, LICH_NORTH, LICH_OK},
    {2199, 12, 31, LICH_SOUTH, LICH_OK},
    {2023, 3, 22, LICH_TODAYS_RULE, LICH_OK},
    {2023, 4, 19, LICH_TODAYS_RULE, LICH_OK},
    {2025, 7, 25, LICH_TODAYS_RULE, LICH_OK},
    {2025, 8, 22, LICH_TODAYS_RULE, LICH_OK},
    {2033, 12, 22, LICH_TODAYS_RULE, LICH_OK},
    {2034, 1, 19, LICH_TODAYS_RULE, LICH_OK},
    {1965, 2, 1, LICH_TODAYS_RULE, LICH_OK},
    {1965, 2, 2, LICH_TODAYS_RULE, LICH_OK},
    {1965, 2, 1, LICH_NORTH, LICH_OK},
    {1965, 2, 2, LICH_NORTH, LICH_OK},
    {1965, 2, 2, LICH_SOUTH, LICH_OK},
    {1968, 1, 29, LICH_TODAYS_RULE, LICH_OK},
    {1968, 1, 29, LICH_NORTH, LICH_OK},
    {1968, 1, 29, LICH_SOUTH, LICH_OK},
    {1968, 1, 30, LICH_NORTH, LICH_OK},
    {1968, 1, 30, LICH_SOUTH, LICH_OK},
    {1813, 2, 1, LICH_NORTH, LICH_OK},
    {1813, 2, 1, LICH_SOUTH, LICH_OK},
    {1975, 6, 12, LICH_SOUTH, LICH_OK},
    {1975, 6, 13, LICH_SOUTH, LICH_OK},
    {2024, 2, 4, LICH_TODAYS_RULE, LICH_OK},
    {2024, 2, 9, LICH_TODAYS_RULE, LICH_OK},
    {2024, 2, 10, LICH_TODAYS_RULE, LICH_OK},
    {2000, 2, 29, LICH_TODAYS_RULE, LICH_OK},
    {1992, 11, 17, LICH_TODAYS_RULE, LICH_OK}, /* two days to avoid at once */
    {1799, 12, 31, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2200, 1, 1, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {1813, 1, 31, LICH_NORTH, LICH_OUT_OF_RANGE},
    {1813, 1, 31, LICH_SOUTH, LICH_OUT_OF_RANGE},
    {1800, 1, 1, LICH_NORTH, LICH_OUT_OF_RANGE},
    {2023, 2, 29, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2100, 2, 29, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 4, 31, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 1, 0, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 1, 32, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 0, 1, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 13, 1, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
};

/* lunardate's lines, written from lich_lunar_date and lich_day_marks. */
static void checkSolarDay(const solarDay* asked) {
    char arguments[96];
    snprintf(arguments, sizeof arguments, "%s%d %d %d", calendarOption(asked->calendar), asked->day,
             asked->month, asked->year);
    const run ran = runProgram("C", LUNARDATE_PATH, arguments);
    lich_lunar lunar;
    lich_day day;
    const int status = lich_lunar_date(asked->year, asked->month, asked->day, asked->calendar, &lunar);
    const int marksStatus = lich_day_marks(asked->year, asked->month, asked->day, asked->calendar, &day);
    /* Both functions must give the status in the table, for good and for refused days alike:
       neither may accept a day that the other refuses. */
    CHECK(status == asked->status && marksStatus == asked->status, "lunardate %s: statuses %d and %d, not %d",
          arguments, status, marksStatus, asked->status);
    /* A function that refuses leaves its answer unwritten, so lunar and day must not be read for
       such a row; the program's exit status is all that is left to check. */
    if (asked->status != LICH_OK) {
        CHECK(ran.status == 1, "lunardate %s refuses with exit 1, not %d:\n%s", arguments, ran.status,
              ran.output.bytes);
        return;
    }
    CHECK(sameLunar(&lunar, &day.lunar), "lunardate %s: lich_day_marks has another lunar date", arguments);
    CHECK(day.weekday == weekdayOf(asked->year, asked->month, asked->day), "lunardate %s: weekday",
          arguments);
    /* The name belongs to the lunar year, which can differ from the solar year asked: 9 February
       2024 is still in lunar 2023, so Quy Meo (stem 9, branch 3) is expected and not Giap Thin. */
    CHECK(day.year_name.stem == yearCycle(lunar.year).stem &&
              day.year_name.branch == yearCycle(lunar.year).branch,
          "lunardate %s: the year's name", arguments);
    text expected = {{0}, 0};
    /* From here the appends follow the page from top to bottom. The text is compared whole at the
       end, so a line added to lunardate or moved there needs the same change at the same place
       here. */
    appendSolarDateLine(&expected, &day.solar);
    append(&expected, "Am lich: ");
    appendLunarDate(&expected, &lunar);
    /* Six names are alive in one call, whatever order the arguments are evaluated in; each has a
       buffer of its own from name(). */
    append(&expected, "\nNgay %s %s, thang %s %s, nam %s %s\n", ascii(LICH_STEM_NAME, day.day_name.stem),
           ascii(LICH_BRANCH_NAME, day.day_name.branch), ascii(LICH_STEM_NAME, day.month_name.stem),
           ascii(LICH_BRANCH_NAME, day.month_name.branch), ascii(LICH_STEM_NAME, day.year_name.stem),
           ascii(LICH_BRANCH_NAME, day.year_name.branch));
    /* The other calendar named where it dates the day otherwise: today's
     * rule beside one then in use; beside today's rule, the North's, else
     * the South's. */
    const int candidates[2][2] = {{LICH_NORTH, LICH_SOUTH}, {LICH_TODAYS_RULE, LICH_TODAYS_RULE}};
    /* For today's rule the North is tried first, then the South. For the other calendars both
       places hold today's rule: if the first try finds no difference the second finds none either,
       and nothing is written. */
    for (int at = 0; at < 2; ++at) {
        const int compared = candidates[asked->calendar == LICH_TODAYS_RULE ? 0 : 1][at];
        lich_lunar other;
        /* A calendar that does not cover the day is passed over: 1/1/1800 is out of range for the
           North, so no line of comparison is expected from it. */
        if (lich_lunar_date(asked->year, asked->month, asked->day, compared, &other) == LICH_OK &&
            !sameLunar(&other, &lunar)) {
            append(&expected, "%s: ", comparedNames[compared]);
            appendLunarDate(&expected, &other);
            append(&expected, "\n");
            /* At most one comparison is printed, so once the North differs the South is not asked. */
            break;
        }
    }
    append(&expected, "Tiet khi: %s (tu %d/%d/%d)\n", ascii(LICH_TERM_NAME, day.term), day.term_start.day,
           day.term_start.month, day.term_start.year);
    /* The right side is 0 or 1, so term_begins must be exactly that, not merely nonzero. It is 1
       on the one day that equals term_start in year, month and day. */
    CHECK(day.term_begins == (day.term_start.year == asked->year && day.term_start.month == asked->month &&
                              day.term_start.day == asked->day),
          "lunardate %s: term_begins", arguments);
    /* The label goes out with the first festival, so a day without festivals has no such line at
       all, not an empty one. */
    for (int at = 0; at < day.festival_count; ++at) {
        append(&expected, "%s%s%s", at == 0 ? "Ngay le: " : ", ",
               ascii(LICH_FESTIVAL_NAME, day.festivals[at]), dayOffMarker(day.day_off[at]));
    }
    /* The festival line is left open by the loop above; its newline is written here, and only if
       the line was begun. */
    append(&expected, day.festival_count > 0 ? "\nGio hoang dao: " : "Gio hoang dao: ");
    for (int at = 0; at < LICH_AUSPICIOUS_HOURS; ++at) {
        append(&expected, "%s%s", at == 0 ? "" : ", ", ascii(LICH_HOUR_NAME, day.hours[at]));
    }
    append(&expected, "\nTruc: %s\nSao: %s\n", ascii(LICH_TRUC_NAME, day.truc),
           ascii(LICH_MANSION_NAME, day.mansion));
    append(&expected, "%s%s\n",
           day.yellow_path ? "Ngay hoang dao: " : "Ngay hac dao: ", ascii(LICH_DAY_SPIRIT_NAME, day.spirit));
    append(&expected, "Nap am: ngay %s, ", ascii(LICH_NAP_AM_NAME, day.day_nap_am));
    append(&expected, "nam %s\nXung tuoi: %s\n", ascii(LICH_NAP_AM_NAME, day.year_nap_am),
           ascii(LICH_BRANCH_NAME, day.clashing_branch));
    /* The separator starts as the line's label and becomes a comma after the first kind found.
       With days_to_avoid 6, bits 1 and 2 are set: kind 1 follows "Ngay ky: " and kind 2 follows ",
       ". With 0 nothing is written. */
    const char* separator = "Ngay ky: ";
    for (int kind = 0; kind < 3; ++kind) {
        if ((day.days_to_avoid >> kind & 1) != 0) {
            append(&expected, "%s%s", separator, ascii(LICH_DAY_TO_AVOID_NAME, kind));
            separator = ", ";
        }
    }
    /* Closes the line of days to avoid if there is one. On other days the previous line has
       already ended with its own newline, and a second one would leave an empty line. */
    append(&expected,
           day.days_to_avoid != 0 ? "\nHuong xuat hanh: Hy than %s, " : "Huong xuat hanh: Hy than %s, ",
           ascii(LICH_DIRECTION_NAME, day.hy_than));
    append(&expected, "Hac than %s\n", ascii(LICH_DIRECTION_NAME, day.hac_than));
    checkOutput("lunardate", arguments, &expected, &ran, 0);

    /* In Vietnamese, the names with their diacritics where the page shows
     * them. */
    const run vietnamese = runProgram("vi_VN.UTF-8", LUNARDATE_PATH, arguments);
    /* Used again for each labelled line below, so each search must come before the next snprintf. */
    char line[160];
    const char* const shown[] = {
        name(LICH_TERM_NAME, day.term, LICH_VIETNAMESE),
        name(LICH_STEM_NAME, day.day_name.stem, LICH_VIETNAMESE),
        name(LICH_BRANCH_NAME, day.year_name.branch, LICH_VIETNAMESE),
        name(LICH_LUNAR_MONTH_NAME, lunar.month - 1, LICH_VIETNAMESE),
        name(LICH_HOUR_NAME, day.hours[5], LICH_VIETNAMESE),
        name(LICH_WEEKDAY_NAME, day.weekday, LICH_VIETNAMESE),
    };
    /* Each name is looked for anywhere in the page; neither its place nor the text around it is
       compared. The six pointers come from the reused buffers of name(), so no long run of further
       names may be asked for before this loop is done. */
    for (size_t at = 0; at < sizeof shown / sizeof shown[0]; ++at) {
        CHECK(strstr(vietnamese.output.bytes, shown[at]) != NULL, "lunardate %s in Vietnamese has no %s:\n%s",
              arguments, shown[at], vietnamese.output.bytes);
    }
    /* Searched with label and line end because these names can be very short: "Vĩ" alone could be
       found inside some other word of the page. */
    snprintf(line, sizeof line, "Trực: %s\nSao: %s\n", name(LICH_TRUC_NAME, day.truc, LICH_VIETNAMESE),
             name(LICH_MANSION_NAME, day.mansion, LICH_VIETNAMESE));
    CHECK(strstr(vietnamese.output.bytes, line) != NULL, "lunardate %s in Vietnamese has no\n%s", arguments,
          line);
    snprintf(line, sizeof line, "Nạp âm: ngày %s, ", name(LICH_NAP_AM_NAME, day.day_nap_am, LICH_VIETNAMESE));
    CHECK(strstr(vietnamese.output.bytes, line) != NULL, "lunardate %s in Vietnamese has no %s", arguments,
          line);
    snprintf(line, sizeof line, "Hướng xuất hành: Hỷ thần %s, ",
             name(LICH_DIRECTION_NAME, day.hy_than, LICH_VIETNAMESE));
    CHECK(strstr(vietnamese.output.bytes, line) != NULL, "lunardate %s in Vietnamese has no %s", arguments,
          line);
    /* The newline fixes where the name ends. Without it, a day whose direction is Tay would also
       be satisfied by a page that says Tay Bac. */
    snprintf(line, sizeof line, "Hạc thần %s\n", name(LICH_DIRECTION_NAME, day.hac_than, LICH_VIETNAMESE));
    CHECK(strstr(vietnamese.output.bytes, line) != NULL, "lunardate %s in Vietnamese has no %s", arguments,
          line);
    /* Asked for one at a time, so a day with many festivals still holds just one buffer of name(). */
    for (int at = 0; at < day.festival_count; ++at) {
        const char* festival = name(LICH_FESTIVAL_NAME, day.festivals[at], LICH_VIETNAMESE);
        CHECK(strstr(vietnamese.output.bytes, festival) != NULL, "lunardate %s in Vietnamese has no %s",
              arguments, festival);
    }
}

/* A lunar date, as solardate answers for it. */
typedef struct lunarDay {
    /* The year is the lunar one: a date of month 12 usually falls in the next solar year. */
    int year, month, day, calendar;
    int status; /* of lich_solar_date for the ordinary month; the leap month may differ */
} lunarDay;

/* The leap months appear through their ordinary numbers, 2/2023, 6/2025 and 11/2033, since the
   check asks for both twins from one row. 30/12/1967 is there in the South's calendar and missing
   by today's rule, which exercises the comparison where one side has no such day. 30/12/2024 is a
   day the month lacks; day 31 and month 13 are days of no month. */
static const lunarDay lunarDays[] = {
    {1800, 1, 1, LICH_TODAYS_RULE, LICH_OK},
    {2199, 12, 29, LICH_TODAYS_RULE, LICH_OK},
    {2023, 2, 1, LICH_TODAYS_RULE, LICH_OK},
    {2023, 2, 30, LICH_TODAYS_RULE, LICH_OK},
    {2025, 6, 1, LICH_TODAYS_RULE, LICH_OK},
    {2025, 6, 30, LICH_TODAYS_RULE, LICH_OK},
    {2033, 11, 1, LICH_TODAYS_RULE, LICH_OK},
    {2033, 11, 30, LICH_TODAYS_RULE, LICH_OK},
    {1965, 1, 1, LICH_TODAYS_RULE, LICH_OK},
    {1965, 1, 1, LICH_NORTH, LICH_OK},
    {1965, 1, 1, LICH_SOUTH, LICH_OK},
    {1968, 1, 1, LICH_TODAYS_RULE, LICH_OK},
    {1968, 1, 1, LICH_NORTH, LICH_OK},
    {1968, 1, 1, LICH_SOUTH, LICH_OK},
    {1967, 12, 30, LICH_SOUTH, LICH_OK},
    {1967, 12, 30, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {1813, 1, 1, LICH_NORTH, LICH_OK},
    {2024, 12, 30, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {1812, 1, 1, LICH_NORTH, LICH_OUT_OF_RANGE},
    {1812, 1, 1, LICH_SOUTH, LICH_OUT_OF_RANGE},
    {1799, 1, 1, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2200, 1, 1, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2024, 0, 1, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 13, 1, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 1, 0, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 1, 31, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
};

/* The answers of one calendar for the ordinary month and its leap twin,
 * as solardate writes them; the number of answers. */
static int appendSolarAnswers(text* into, const lunarDay* asked, int calendar) {
    /* Stays 0 when neither month has the day, and then nothing has been appended; 1/2/2023 gives
       2, the day in the ordinary month and the day in the leap one. */
    int count = 0;
    /* The ordinary month comes first, as solardate prints it. A refusal for either twin is not a
       failure here, it just adds no lines. */
    for (int leap = 0; leap <= 1; ++leap) {
        const lich_lunar date = {asked->year, asked->month, asked->day, leap};
        lich_solar solar;
        if (lich_solar_date(&date, calendar, &solar) == LICH_OK) {
            append(into, "Am lich: ");
            appendLunarDate(into, &date);
            append(into, "\n");
            appendSolarDateLine(into, &solar);
            ++count;
        }
    }
    return count;
}

/* The length of the ordinary month of that number, from lich_lunar_year. */
static int monthLength(int year, int month, int calendar) {
    lich_year listed;
    if (lich_lunar_year(year, calendar, &listed) != LICH_OK) {
        /* A year the calendar does not cover gives 0, like a month not found; no real month has
           that length. */
        return 0;
    }
    /* The list is searched and not indexed by month - 1, since a leap month pushes the later ones
       back: in 2023 the third month is the fourth entry, after the second and its leap twin. */
    for (int at = 0; at < listed.month_count; ++at) {
        if (listed.months[at].month == month && !listed.months[at].leap) {
            return listed.months[at].length;
        }
    }
    return 0;
}

static void checkLunarDay(const lunarDay* asked) {
    char arguments[96];
    snprintf(arguments, sizeof arguments, "%s%d %d %d", calendarOption(asked->calendar), asked->day,
             asked->month, asked->year);
    const run ran = runProgram("C", SOLARDATE_PATH, arguments);
    const lich_lunar date = {asked->year, asked->month, asked->day, 0};
    lich_solar solar;
    const int status = lich_solar_date(&date, asked->calendar, &solar);
    CHECK(status == asked->status, "solardate %s: status %d, not %d", arguments, status, asked->status);
    const lich_lunar leapDate = {asked->year, asked->month, asked->day, 1};
    /* The same solar is written again, as neither answer is read here; appendSolarAnswers asks for
       both once more when it writes the text. */
    const int leapStatus = lich_solar_date(&leapDate, asked->calendar, &solar);
    /* Day 30 passes this test because some months have it: 30/12/2024 goes on to the message that
       tells the month's length. Day 31, day 0 or month 13 fits no month, so the leap twin must be
       refused with the same status as the ordinary one. */
    const int noDayOfAnyMonth = asked->month < 1 || asked->month > 12 || asked->day < 1 || asked->day > 30;
    if (asked->status == LICH_OUT_OF_RANGE || noDayOfAnyMonth) {
        CHECK(leapStatus == asked->status, "solardate %s: the leap month's status %d", arguments, leapStatus);
        CHECK(ran.status == 1, "solardate %s refuses with exit 1, not %d:\n%s", arguments, ran.status,
              ran.output.bytes);
        return;
    }
    text expected = {{0}, 0};
    const int count = appendSolarAnswers(&expected, asked, asked->calendar);
    /* The month exists but lacks the day, so the program names its length: for 30/12/2024, "Loi:
       thang Chap nam Giap Thin (2024) chi co 29 ngay". The error is put first because standard
       error comes first in the captured output. */
    if (count == 0) {
        text refusal = {{0}, 0};
        append(&refusal, "Loi: ");
        appendLunarMonth(&refusal, asked->year, asked->month, 0);
        append(&refusal, " chi co %d ngay\n%s", monthLength(asked->year, asked->month, asked->calendar),
               expected.bytes);
        /* Copies the whole structure, so the comparison with another calendar is appended after
           the error line. */
        expected = refusal;
    }
    const int candidates[2][2] = {{LICH_NORTH, LICH_SOUTH}, {LICH_TODAYS_RULE, LICH_TODAYS_RULE}};
    /* The same choice of calendars as for lunardate, but here the calendars differ when their
       answers, written out as text, differ. */
    for (int at = 0; at < 2; ++at) {
        const int compared = candidates[asked->calendar == LICH_TODAYS_RULE ? 0 : 1][at];
        lich_year listed;
        text mine = {{0}, 0};
        text other = {{0}, 0};
        /* Written afresh and not taken from expected, which may begin with the error line and
           would then never equal the other calendar's answers. */
        appendSolarAnswers(&mine, asked, asked->calendar);
        const int otherCount = appendSolarAnswers(&other, asked, compared);
        /* lich_lunar_year tells a calendar that does not cover the year, which is passed over,
           from one that covers it and lacks the day, which is reported below. Equal texts include
           the case where both are empty. */
        if (lich_lunar_year(asked->year, compared, &listed) != LICH_OK ||
            strcmp(mine.bytes, other.bytes) == 0) {
            continue;
        }
        /* Here the asked calendar has the day and the compared one has not. For 30/12/1967 in the
           South's calendar the line is "Theo cach tinh hien nay: thang Chap nam Dinh Mui (1967)
           chi co 29 ngay". */
        if (otherCount == 0) {
            append(&expected, "%s: ", comparedNames[compared]);
            appendLunarMonth(&expected, asked->year, asked->month, 0);
            append(&expected, " chi co %d ngay\n", monthLength(asked->year, asked->month, compared));
        } else {
            append(&expected, "%s:\n%s", comparedNames[compared], other.bytes);
        }
        /* The first calendar that differs is the one shown. */
        break;
    }
    const int same = strcmp(ran.output.bytes, expected.bytes) == 0;
    /* Compared here and not through checkOutput, which insists on exit 0: a day that the asked
       calendar lacks must give exit 1 along with its text, even if the other calendar has an
       answer. */
    CHECK(same && ran.status == (count == 0 ? 1 : 0),
          "solardate %s: the program says (exit %d)\n%s\nthe interface\n%s", arguments, ran.status,
          ran.output.bytes, expected.bytes);
}

/* A solar month, as lunarcal lays it out. */
typedef struct solarMonth {
    int year, month, calendar, status;
} solarMonth;

/* 1/1813 is refused while 2/1813 is served, in line with the table of days, where the North's
   calendar refuses 31/1/1813 and accepts the day after. */
static const solarMonth solarMonths[] = {
    {1800, 1, LICH_TODAYS_RULE, LICH_OK},
    {2199, 12, LICH_TODAYS_RULE, LICH_OK},
    {2024, 2, LICH_TODAYS_RULE, LICH_OK},
    {2023, 3, LICH_TODAYS_RULE, LICH_OK},
    {2025, 7, LICH_TODAYS_RULE, LICH_OK},
    {2033, 12, LICH_TODAYS_RULE, LICH_OK},
    {1965, 2, LICH_TODAYS_RULE, LICH_OK},
    {1965, 2, LICH_NORTH, LICH_OK},
    {1968, 1, LICH_NORTH, LICH_OK},
    {1968, 1, LICH_SOUTH, LICH_OK},
    {1813, 2, LICH_NORTH, LICH_OK},
    {1975, 6, LICH_SOUTH, LICH_OK},
    {1813, 1, LICH_NORTH, LICH_OUT_OF_RANGE},
    {1799, 12, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2200, 1, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2024, 13, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
    {2024, 0, LICH_TODAYS_RULE, LICH_NO_SUCH_DATE},
};

/* lunarcal's grid and the lines under it, written from lich_solar_month;
 * the lines that compare another calendar, which follow, are not. */
static void checkSolarMonth(const solarMonth* asked) {
    char arguments[96];
    snprintf(arguments, sizeof arguments, "%s%d %d", calendarOption(asked->calendar), asked->month,
             asked->year);
    const run ran = runProgram("C", LUNARCAL_PATH, arguments);
    lich_month month;
    const int status = lich_solar_month(asked->year, asked->month, asked->calendar, &month);
    CHECK(status == asked->status, "lunarcal %s: status %d, not %d", arguments, status, asked->status);
    if (status != LICH_OK) {
        CHECK(ran.status == 1, "lunarcal %s refuses with exit 1, not %d:\n%s", arguments, ran.status,
              ran.output.bytes);
        return;
    }
    CHECK(month.first_weekday == weekdayOf(asked->year, asked->month, 1), "lunarcal %s: first weekday",
          arguments);
    text expected = {{0}, 0};
    append(&expected, "Duong lich: thang %d nam %d\nAm lich: ", asked->month, asked->year);
    for (int day = 0; day < month.day_count; ++day) {
        const lich_lunar* lunar = &month.days[day].lunar;
        /* Names each lunar month the solar month touches: the one running on the first day, then
           each that begins later. For February 2024 these are Chap of 2023 and Gieng of 2024. One
           condition covers both cases, so a lunar month that begins on the first is not named
           twice. */
        if (day == 0 || lunar->day == 1) {
            if (day > 0) {
                append(&expected, ", ");
            }
            appendLunarMonth(&expected, lunar->year, lunar->month, lunar->leap);
        }
    }
    append(&expected, "\n     CN    Hai     Ba     Tu    Nam    Sau    Bay\n");
    /* The first row starts at the Sunday on or before the 1st, so first is 0 or less unless the
       month begins on a Sunday. February 2024 begins on a Thursday (4): first is -3, days -3 to 0
       are blank, and the 1st falls in the fifth column. The next row starts at -3 + 7 = 4, a
       Sunday. */
    for (int first = 1 - month.first_weekday; first <= month.day_count; first += 7) {
        text solarRow = {{0}, 0};
        text lunarRow = {{0}, 0};
        /* A last row that is not full stops at the month's end without blanks after it, and since
           the text is compared byte by byte trailing spaces would count. */
        for (int day = first; day < first + 7 && day <= month.day_count; ++day) {
            if (day < 1) {
                append(&solarRow, "       ");
                append(&lunarRow, "       ");
                continue;
            }
            const lich_lunar* lunar = &month.days[day - 1].lunar;
            char cell[16];
            /* The lunar month is written beside the day where a reader needs it, on the solar 1st
               and where a lunar month begins, with N for a leap one: 22 March 2023 shows "1/2N",
               the day after it just "2". */
            if (day == 1 || lunar->day == 1) {
                snprintf(cell, sizeof cell, "%d/%d%s", lunar->day, lunar->month, lunar->leap ? "N" : "");
            } else {
                snprintf(cell, sizeof cell, "%d", lunar->day);
            }
            /* Seven characters a cell, the same as the blanks above and the headings, so the solar
               and lunar rows line up. */
            append(&solarRow, "%7d", day);
            append(&lunarRow, "%7s", cell);
        }
        append(&expected, "%s\n%s\n", solarRow.bytes, lunarRow.bytes);
    }
    append(&expected, "Tiet khi: ");
    int terms = 0;
    for (int day = 0; day < month.day_count; ++day) {
        /* A negative term means that none begins on that day. The day is counted from 0 in the
           array and printed from 1. */
        if (month.days[day].term >= 0) {
            append(&expected, "%s%d %s", terms++ == 0 ? "" : ", ", day + 1,
                   ascii(LICH_TERM_NAME, month.days[day].term));
        }
    }
    append(&expected, "\n");
    int festivals = 0;
    for (int day = 0; day < month.day_count; ++day) {
        for (int at = 0; at < month.days[day].festival_count; ++at) {
            /* The count does two things: it picks the label for the month's first festival and a
               comma for the rest, whether they share a day or not, and it tells afterwards whether
               a line was begun. */
            append(&expected, "%s%d %s%s", festivals++ == 0 ? "Ngay le: " : ", ", day + 1,
                   ascii(LICH_FESTIVAL_NAME, month.days[day].festivals[at]),
                   dayOffMarker(month.days[day].day_off[at]));
        }
    }
    /* Without a festival the line is missing altogether, unlike the line of terms above, which is
       ended in every case. */
    if (festivals > 0) {
        append(&expected, "\n");
    }
    checkOutput("lunarcal", arguments, &expected, &ran, 1);
    /* The array has room for 31 days whatever the month. In February 2024 entries 0 to 28 must
       agree with lich_lunar_date asked day by day, and entries 29 and 30 must be zero. */
    for (int day = 0; day < 31; ++day) {
        lich_lunar lunar;
        if (day < month.day_count) {
            lich_lunar_date(asked->year, asked->month, day + 1, asked->calendar, &lunar);
            CHECK(sameLunar(&lunar, &month.days[day].lunar), "lunarcal %s: day %d", arguments, day + 1);
        } else {
            CHECK(month.days[day].lunar.year == 0 && month.days[day].festival_count == 0,
                  "lunarcal %s: day %d past the month is not zero", arguments, day + 1);
        }
    }
}

/* A lunar year, as lunaryear lists its months. */
typedef struct lunarYear {
    int year, calendar, status;
} lunarYear;

static const lunarYear lunarYears[] = {
    {1800, LICH_TODAYS_RULE, LICH_OK},
    {2199, LICH_TODAYS_RULE, LICH_OK},
    {2023, LICH_TODAYS_RULE, LICH_OK},
    {2025, LICH_TODAYS_RULE, LICH_OK},
    {2033, LICH_TODAYS_RULE, LICH_OK},
    {1965, LICH_NORTH, LICH_OK},
    {1968, LICH_SOUTH, LICH_OK},
    {1813, LICH_NORTH, LICH_OK},
    {1799, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {2200, LICH_TODAYS_RULE, LICH_OUT_OF_RANGE},
    {1812, LICH_NORTH, LICH_OUT_OF_RANGE},
};

/* Takes the year's first day from the list of months, but its last day by turning the last lunar
   date back into a solar one, so the heading line also ties lich_lunar_year to lich_solar_date. */
static void checkLunarYear(const lunarYear* asked) {
    char arguments[96];
    snprintf(arguments, sizeof arguments, "%s%d", calendarOption(asked->calendar), asked->year);
    const run ran = runProgram("C", LUNARYEAR_PATH, arguments);
    lich_year listed;
    const int status = lich_lunar_year(asked->year, asked->calendar, &listed);
    CHECK(status == asked->status, "lunaryear %s: status %d, not %d", arguments, status, asked->status);
    if (status != LICH_OK) {
        CHECK(ran.status == 1, "lunaryear %s refuses with exit 1, not %d:\n%s", arguments, ran.status,
              ran.output.bytes);
        return;
    }
    const lich_lunar_month* first = &listed.months[0];
    /* The length of the last month is also the number of its last day. The leap flag is fixed at
       0, so this holds for years whose last listed month is an ordinary one. */
    const lich_lunar lastDate = {asked->year, listed.months[listed.month_count - 1].month,
                                 listed.months[listed.month_count - 1].length, 0};
    lich_solar end;
    CHECK(lich_solar_date(&lastDate, asked->calendar, &end) == LICH_OK, "lunaryear %s: its last day",
          arguments);
    text expected = {{0}, 0};
    append(&expected, "Am lich nam %s %s (%d): tu %d/%d/%d den %d/%d/%d, %d thang, %d ngay\nCac thang:\n",
           ascii(LICH_STEM_NAME, listed.name.stem), ascii(LICH_BRANCH_NAME, listed.name.branch), asked->year,
           first->first_day.day, first->first_day.month, first->first_day.year, end.day, end.month, end.year,
           listed.month_count, listed.length);
    for (int at = 0; at < listed.month_count; ++at) {
        const lich_lunar_month* month = &listed.months[at];
        /* Room for a name, " nhuan" and the terminator: LICH_NAME_MAX already counts a terminator,
           and the suffix takes 6 of the 8 more. Two names with a space between them fit 2 *
           LICH_NAME_MAX in the same way. */
        char monthName[LICH_NAME_MAX + 8];
        char cycleName[2 * LICH_NAME_MAX];
        char firstDay[24];
        snprintf(monthName, sizeof monthName, "%s%s", ascii(LICH_LUNAR_MONTH_NAME, month->month - 1),
                 month->leap ? " nhuan" : "");
        snprintf(cycleName, sizeof cycleName, "%s %s", ascii(LICH_STEM_NAME, month->name.stem),
                 ascii(LICH_BRANCH_NAME, month->name.branch));
        snprintf(firstDay, sizeof firstDay, "%d/%d/%d", month->first_day.day, month->first_day.month,
                 month->first_day.year);
        /* The parts are joined beforehand because a width such as %-16s pads one argument: "Hai
           nhuan" has to be padded as a unit for the columns to line up. */
        append(&expected, "  %-16s%-11s%-12s%d ngay\n", monthName, cycleName, firstDay, month->length);
    }
    /* A leap_month of 0 stands for none, which makes twelve months; any other value means one
       more. */
    CHECK(listed.month_count == (listed.leap_month == 0 ? 12 : 13), "lunaryear %s: month count", arguments);
    checkOutput("lunaryear", arguments, &expected, &ran, 1);
}

/* Each festival's rule places it where lich_day_marks finds it. */
static void checkFestivalRules(void) {
    /* The number of festivals is asked of the library and not fixed here, so a festival added to
       its table is checked without a change to this function. */
    int count = 0;
    CHECK(lich_name_count(LICH_FESTIVAL_NAME, &count) == LICH_OK && count > 0, "no festivals");
    for (int index = 0; index < count; ++index) {
        lich_festival festival;
        CHECK(lich_festival_rule(index, &festival) == LICH_OK, "lich_festival_rule(%d)", index);
        /* 2024, or the first year a festival of remembrance is marked in. */
        const int year =
            festival.first_year <= 2024 && 2024 <= festival.last_year ? 2024 : festival.first_year;
        /* For a festival of the solar calendar this is already its day; for a lunar one, month and
           day are only placeholders until lich_solar_date overwrites them below. */
        lich_solar solar = {year, festival.month, festival.day};
        if (festival.lunar) {
            /* Day 0 in a rule means the last day of the lunar month, which has 30 or 29 days, so
               30 is tried first. */
            const lich_lunar date = {year, festival.month, festival.day == 0 ? 30 : festival.day, 0};
            lich_lunar shorter = date;
            shorter.day = 29;
            /* The calls are made for what they write as much as for their status. If day 30 is
               missing, day 29 is tried, but only for a rule with day 0: a rule with a fixed day
               that the year lacks is a failure. Lunar 2024 has no 30/12, so a rule for the end of
               month 12 would land on the 29th. */
            if (lich_solar_date(&date, LICH_TODAYS_RULE, &solar) != LICH_OK) {
                CHECK(festival.day == 0 && lich_solar_date(&shorter, LICH_TODAYS_RULE, &solar) == LICH_OK,
                      "festival %d has no day in 2024", index);
            }
        }
        lich_day day;
        CHECK(lich_day_marks(solar.year, solar.month, solar.day, LICH_TODAYS_RULE, &day) == LICH_OK,
              "festival %d: its day", index);
        int found = 0;
        /* Several festivals can share a day, so the whole list is searched for this index. */
        for (int at = 0; at < day.festival_count; ++at) {
            found = found || day.festivals[at] == index;
        }
        CHECK(found, "festival %s is not marked on %d/%d/%d", ascii(LICH_FESTIVAL_NAME, index), solar.day,
              solar.month, solar.year);
    }
    lich_festival festival;
    /* Valid indexes run from 0 to count - 1, so count and -1 are the nearest ones outside. */
    CHECK(lich_festival_rule(count, &festival) == LICH_OUT_OF_RANGE, "a festival past the table");
    CHECK(lich_festival_rule(-1, &festival) == LICH_OUT_OF_RANGE, "festival -1");
    CHECK(lich_festival_rule(0, NULL) == LICH_BAD_ARGUMENT, "lich_festival_rule(0, NULL)");
}

/* Names that are known, among them those that only their context tells
 * apart in ASCII: the 6th and 17th mansions, Vi and Vi, are Vĩ and Vị. */
static void checkNames(void) {
    static const struct {
        int kind, index;
        const char *ascii, *vietnamese;
    } known[] = {
        {LICH_STEM_NAME, 0, "Giap", "Giáp"},
        {LICH_STEM_NAME, 9, "Quy", "Quý"},
        {LICH_BRANCH_NAME, 0, "Ti", "Tý"},
        {LICH_BRANCH_NAME, 5, "Ty", "Tỵ"},
        {LICH_LUNAR_MONTH_NAME, 0, "Gieng", "Giêng"},
        {LICH_LUNAR_MONTH_NAME, 11, "Chap", "Chạp"},
        {LICH_TERM_NAME, 21, "Lap Xuan", "Lập Xuân"},
        {LICH_TERM_NAME, 18, "Dong Chi", "Đông Chí"},
        {LICH_TRUC_NAME, 3, "Binh", "Bình"},
        {LICH_TRUC_NAME, 11, "Be", "Bế"},
        {LICH_MANSION_NAME, 5, "Vi", "Vĩ"},
        {LICH_MANSION_NAME, 16, "Vi", "Vị"},
        {LICH_MANSION_NAME, 21, "Tinh", "Tỉnh"},
        {LICH_MANSION_NAME, 24, "Tinh", "Tinh"},
        {LICH_HOUR_NAME, 0, "Ti (23-1)", "Tý (23-1)"},
        {LICH_WEEKDAY_NAME, 0, "Chu Nhat", "Chủ Nhật"},
        {LICH_DAY_SPIRIT_NAME, 5, "Kim Duong", "Kim Đường"},
        {LICH_NAP_AM_NAME, 23, "Thoa Xuyen Kim", "Thoa Xuyến Kim"},
        {LICH_DAY_TO_AVOID_NAME, 2, "Duong cong ky nhat", "Dương công kỵ nhật"},
        /* Nam, the south, is not the fifth month, Năm. */
        {LICH_DIRECTION_NAME, 4, "Nam", "Nam"},
        {LICH_LUNAR_MONTH_NAME, 4, "Nam", "Năm"},
        {LICH_DIRECTION_NAME, LICH_IN_HEAVEN, "tren troi", "trên trời"},
    };
    /* Two names are held at a time. Both scripts are compared for one index, since equal ASCII
       names, such as Ty and Ti without their marks elsewhere, give no proof that the index is
       right. */
    for (size_t at = 0; at < sizeof known / sizeof known[0]; ++at) {
        const char* inAscii = ascii(known[at].kind, known[at].index);
        const char* inVietnamese = name(known[at].kind, known[at].index, LICH_VIETNAMESE);
        CHECK(strcmp(inAscii, known[at].ascii) == 0 && strcmp(inVietnamese, known[at].vietnamese) == 0,
              "name %d/%d: %s, %s", known[at].kind, known[at].index, inAscii, inVietnamese);
    }
    /* Indexed by the kind, so the numbers must stay in the order of the kind constants; a kind
       added after LICH_DIRECTION_NAME needs an entry here and a new end for the loop. The -1
       leaves the number of festivals open. */
    static const int counts[] = {10, 12, 12, 24, -1, 12, 28, 12, 7, 12, 30, 3, 9};
    for (int kind = LICH_STEM_NAME; kind <= LICH_DIRECTION_NAME; ++kind) {
        int count = 0;
        CHECK(lich_name_count(kind, &count) == LICH_OK, "lich_name_count(%d)", kind);
        CHECK(counts[kind] < 0 || count == counts[kind], "kind %d has %d names", kind, count);
        for (int index = 0; index < count; ++index) {
            /* ASCII is ASCII; each name fits LICH_NAME_MAX. */
            const char* inAscii = ascii(kind, index);
            for (const char* byte = inAscii; *byte != '\0'; ++byte) {
                /* The range from space to tilde also shuts out control characters. A byte of a
                   UTF-8 letter lies outside it whether char is signed or not: it is negative in
                   one case and above the tilde in the other. */
                CHECK(*byte >= ' ' && *byte <= '~', "name %d/%d is not ASCII: %s", kind, index, inAscii);
            }
            CHECK(strlen(name(kind, index, LICH_VIETNAMESE)) > 0, "name %d/%d has no Vietnamese", kind,
                  index);
        }
        char buffer[LICH_NAME_MAX];
        /* The first index past the names and the one before them must both be refused, even though
           the buffer is large enough. */
        CHECK(lich_name(kind, count, LICH_ASCII, buffer, sizeof buffer) == LICH_OUT_OF_RANGE, "kind %d past",
              kind);
        CHECK(lich_name(kind, -1, LICH_ASCII, buffer, sizeof buffer) == LICH_OUT_OF_RANGE, "kind %d: -1",
              kind);
    }
    /* A buffer one byte short gets nothing; one of the exact size the name. */
    char buffer[LICH_NAME_MAX];
    /* Filled with a known letter so that the next check can tell that a refused call left the
       buffer alone. */
    memset(buffer, 'x', sizeof buffer);
    /* strlen counts bytes of UTF-8, not letters, and leaves out the terminator: a buffer of that
       size holds the letters but not the end of the string, and one byte more is exactly enough. */
    CHECK(lich_name(LICH_TERM_NAME, 21, LICH_VIETNAMESE, buffer, strlen("Lập Xuân")) ==
                  LICH_BUFFER_TOO_SMALL &&
              buffer[0] == 'x',
          "a buffer too small");
    CHECK(lich_name(LICH_TERM_NAME, 21, LICH_VIETNAMESE, buffer, strlen("Lập Xuân") + 1) == LICH_OK &&
              strcmp(buffer, "Lập Xuân") == 0,
          "a buffer of the exact size");
    CHECK(lich_name(LICH_STEM_NAME, 0, LICH_ASCII, buffer, 0) == LICH_BUFFER_TOO_SMALL, "a buffer of size 0");
    int count;
    CHECK(lich_name(-1, 0, LICH_ASCII, buffer, sizeof buffer) == LICH_BAD_ARGUMENT, "kind -1");
    CHECK(lich_name(LICH_DIRECTION_NAME + 1, 0, LICH_ASCII, buffer, sizeof buffer) == LICH_BAD_ARGUMENT,
          "kind past");
    CHECK(lich_name(LICH_STEM_NAME, 0, 2, buffer, sizeof buffer) == LICH_BAD_ARGUMENT, "script 2");
    CHECK(lich_name(LICH_STEM_NAME, 0, LICH_ASCII, NULL, 8) == LICH_BAD_ARGUMENT, "a null buffer");
    CHECK(lich_name_count(-1, &count) == LICH_BAD_ARGUMENT, "lich_name_count(-1)");
    CHECK(lich_name_count(LICH_STEM_NAME, NULL) == LICH_BAD_ARGUMENT, "lich_name_count(NULL)");
}

/* Arguments that no date makes good: unknown calendars, null pointers, a
 * leap flag that is not 0 or 1. Nothing is written then. */
static void checkBadArguments(void) {
    /* The value -7 marks an answer as untouched, since no year of the range can be -7. The checks
       look at year alone. */
    lich_lunar lunar = {-7, -7, -7, -7};
    lich_solar solar = {-7, -7, -7};
    lich_day day;
    lich_month month;
    lich_year year;
    const lich_lunar tet = {2024, 1, 1, 0};
    const lich_lunar leapTwo = {2024, 1, 1, 2};
    /* The step of 4 visits -1 and 3, the values on either side of the three calendars. */
    for (int calendar = -1; calendar <= 3; calendar += 4) {
        CHECK(lich_lunar_date(2024, 2, 10, calendar, &lunar) == LICH_BAD_ARGUMENT && lunar.year == -7,
              "lich_lunar_date, calendar %d", calendar);
        CHECK(lich_solar_date(&tet, calendar, &solar) == LICH_BAD_ARGUMENT && solar.year == -7,
              "lich_solar_date, calendar %d", calendar);
        CHECK(lich_day_marks(2024, 2, 10, calendar, &day) == LICH_BAD_ARGUMENT, "lich_day_marks, calendar %d",
              calendar);
        CHECK(lich_solar_month(2024, 2, calendar, &month) == LICH_BAD_ARGUMENT,
              "lich_solar_month, calendar %d", calendar);
        CHECK(lich_lunar_year(2024, calendar, &year) == LICH_BAD_ARGUMENT, "lich_lunar_year, calendar %d",
              calendar);
    }
    CHECK(lich_solar_date(&leapTwo, LICH_TODAYS_RULE, &solar) == LICH_BAD_ARGUMENT, "leap 2");
    CHECK(lich_lunar_date(2024, 2, 10, LICH_TODAYS_RULE, NULL) == LICH_BAD_ARGUMENT, "lich_lunar_date(NULL)");
    CHECK(lich_solar_date(NULL, LICH_TODAYS_RULE, &solar) == LICH_BAD_ARGUMENT, "lich_solar_date(NULL, ...)");
    CHECK(lich_solar_date(&tet, LICH_TODAYS_RULE, NULL) == LICH_BAD_ARGUMENT, "lich_solar_date(..., NULL)");
    CHECK(lich_day_marks(2024, 2, 10, LICH_TODAYS_RULE, NULL) == LICH_BAD_ARGUMENT, "lich_day_marks(NULL)");
    CHECK(lich_solar_month(2024, 2, LICH_TODAYS_RULE, NULL) == LICH_BAD_ARGUMENT, "lich_solar_month(NULL)");
    CHECK(lich_lunar_year(2024, LICH_TODAYS_RULE, NULL) == LICH_BAD_ARGUMENT, "lich_lunar_year(NULL)");
    CHECK(lich_version(NULL) == LICH_BAD_ARGUMENT, "lich_version(NULL)");
    /* A status other than LICH_OK writes nothing. */
    CHECK(lich_lunar_date(2023, 2, 29, LICH_TODAYS_RULE, &lunar) == LICH_NO_SUCH_DATE && lunar.year == -7,
          "29/2/2023 wrote its answer");
    const lich_lunar missing = {2024, 12, 30, 0};
    /* The mark is still in solar because each call before this one was refused as well; a call
       that succeeds must not be put before this check, or it would overwrite the -7. */
    CHECK(lich_solar_date(&missing, LICH_TODAYS_RULE, &solar) == LICH_NO_SUCH_DATE && solar.year == -7,
          "30/12/2024 wrote its answer");
}

/* The version of the library is the header's, and the programs'. */
static void checkVersion(void) {
    lich_version_info version;
    CHECK(lich_version(&version) == LICH_OK, "lich_version");
    char text[32];
    /* The three numbers are joined again so that they, and not just the ready-made text, are held
       against the header's version. */
    snprintf(text, sizeof text, "%d.%d.%d", version.major, version.minor, version.patch);
    CHECK(strcmp(version.text, LICH_VERSION) == 0 && strcmp(text, LICH_VERSION) == 0, "version %s, %s",
          version.text, text);
    CHECK(version.interface_version == LICH_INTERFACE_VERSION, "interface version %d",
          version.interface_version);
    const run ran = runProgram("C", LUNARDATE_PATH, "--version");
    char said[64];
    snprintf(said, sizeof said, "lunardate (lich) %s\n", LICH_VERSION);
    /* Only the beginning is compared, so the program may print further lines after its version. */
    CHECK(strncmp(ran.output.bytes, said, strlen(said)) == 0, "lunardate --version says %s",
          ran.output.bytes);
}

/* The groups share nothing but the failure count and the name buffers, so they could run in
   another order. */
int main(void) {
    for (size_t at = 0; at < sizeof solarDays / sizeof solarDays[0]; ++at) {
        checkSolarDay(&solarDays[at]);
    }
    for (size_t at = 0; at < sizeof lunarDays / sizeof lunarDays[0]; ++at) {
        checkLunarDay(&lunarDays[at]);
    }
    for (size_t at = 0; at < sizeof solarMonths / sizeof solarMonths[0]; ++at) {
        checkSolarMonth(&solarMonths[at]);
    }
    for (size_t at = 0; at < sizeof lunarYears / sizeof lunarYears[0]; ++at) {
        checkLunarYear(&lunarYears[at]);
    }
    checkFestivalRules();
    checkNames();
    checkBadArguments();
    checkVersion();
    /* The status 1 is what tells a test runner of a failure; the details have already gone to
       standard error, and the line of success below is printed only when no check failed. */
    if (failures > 0) {
        fprintf(stderr, "%d checks failed\n", failures);
        return 1;
    }
    puts("every answer of lich.h is the programs'");
    return 0;
}
