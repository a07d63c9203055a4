/* lich.h: the Vietnamese lunar calendar (am lich) of lich, for C and every
 * language that calls C.
 *
 * The same answers as the programs give: the lunar date of a solar day and
 * the solar day of a lunar date, a solar month laid out as data, a day's
 * marks (its solar term, its festivals, and its day page: the auspicious
 * hours, truc, lunar mansion, the day's spirit, nap am, the clashing age,
 * the days to avoid and the directions) and the names of all of them, in
 * ASCII or
 * with their Vietnamese diacritics (UTF-8). Each is answered in today's
 * rule (Decision 121-CP of 1967, at UTC+7) or in the calendar then in use,
 * as Vietnam reckoned before it, in the North or in the South: what the
 * programs' --historical=north and --historical=south give.
 *
 * Plain C11 and C++. No function allocates, keeps a state between calls,
 * reads or writes a file: each writes its answer into the struct or buffer
 * that the caller gives and returns a status, LICH_OK or the reason it
 * wrote nothing. Every function may be called from any thread at once.
 *
 * Solar dates are proleptic Gregorian; months count from 1 (January, the
 * first lunar month), weekdays from 0 (Sunday). */
#ifndef LICH_H
#define LICH_H

#include <stddef.h>

/* The version of lich, and of this interface: a caller that was built
 * against one interface version works with every library of the same one. */
#define LICH_VERSION "1.2.0"
#define LICH_INTERFACE_VERSION 1

#ifdef __cplusplus
extern "C" {
#endif

/* The calendar asked for. */
enum { LICH_TODAYS_RULE = 0, LICH_NORTH = 1, LICH_SOUTH = 2 };

/* What a function returns. */
enum {
    LICH_OK = 0,
    LICH_OUT_OF_RANGE = 1, /* a year or a day that the calendar does not answer for */
    LICH_NO_SUCH_DATE = 2, /* a date that is not in the calendar: 30/2, a leap month the year lacks */
    LICH_BAD_ARGUMENT = 3, /* a null pointer, an unknown calendar, kind or script, a leap flag not 0 or 1 */
    LICH_BUFFER_TOO_SMALL = 4 /* a name longer than the buffer given */
};

/* The years answered: solar days from 1/1/1800 to 31/12/2199 and the lunar
 * years 1800 to 2199, in today's rule; the calendars then in use from their
 * first day, Tet of 1813 (1/2/1813). */
#define LICH_FIRST_YEAR 1800
#define LICH_LAST_YEAR 2199
#define LICH_FIRST_HISTORICAL_YEAR 1813

typedef struct lich_lunar {
    int year;
    int month; /* 1..12 */
    int day;   /* 1..30 */
    int leap;  /* 1 for the leap month that follows the month of that number, else 0 */
} lich_lunar;

typedef struct lich_solar {
    int year;
    int month; /* 1..12 */
    int day;   /* 1..31 */
} lich_solar;

/* The lunar date of the solar day `day`/`month`/`year` in `calendar`, as
 * lunardate gives it. LICH_OUT_OF_RANGE for a year outside 1800..2199, or,
 * in a calendar then in use, a day before 1/2/1813; LICH_NO_SUCH_DATE for a
 * month outside 1..12 or a day the month does not have; LICH_BAD_ARGUMENT
 * for an unknown calendar or a null `out`. 1/1/1800 is a day of lunar year
 * 1799. */
int lich_lunar_date(int year, int month, int day, int calendar, lich_lunar* out);

/* The solar day of the lunar date `date` in `calendar`, as solardate gives
 * it: of the ordinary month of its number, or, with `leap` 1, of the leap
 * month that follows it. LICH_OUT_OF_RANGE for a lunar year outside
 * 1800..2199, or before 1813 in a calendar then in use; LICH_NO_SUCH_DATE
 * for a month outside 1..12 or a day outside 1..30, a leap month the year
 * does not have or a day 30 of a 29-day month; LICH_BAD_ARGUMENT for a leap
 * flag other than 0 and 1, an unknown calendar or a null pointer. The days
 * of lunar year 2199 run into February 2200. */
int lich_solar_date(const lich_lunar* date, int calendar, lich_solar* out);

/* A name of the sixty-year cycle: stem 0..9 (0 = Giap), branch 0..11
 * (0 = Ti). */
typedef struct lich_cycle {
    int stem;
    int branch;
} lich_cycle;

/* The most festivals that fall on one day. */
#define LICH_MAX_DAY_FESTIVALS 8
/* The auspicious double hours (gio hoang dao) of every day. */
#define LICH_AUSPICIOUS_HOURS 6
/* Hac than's direction on its days in heaven (tren troi). */
#define LICH_IN_HEAVEN 8

/* Whether the law made a festival a day off in its year: the North's law
 * until 1975, the whole country's since; the South's before 30/4/1975 is
 * not given. */
enum { LICH_NO_DAY_OFF = 0, LICH_DAY_OFF = 1, LICH_AFTERNOON_OFF = 2 };

/* One day of a calendar and what a Vietnamese calendar marks on it. */
typedef struct lich_day {
    lich_solar solar;
    lich_lunar lunar;
    int weekday; /* 0 = Sunday */
    lich_cycle day_name;
    lich_cycle month_name; /* a leap month has the name of its month */
    lich_cycle year_name;
    int term;              /* the solar term whose period holds the day: 0..23, LICH_TERM_NAME */
    lich_solar term_start; /* the day it began */
    int term_begins;       /* 1 when it begins on this day, else 0 */
    int festival_count;
    int festivals[LICH_MAX_DAY_FESTIVALS]; /* LICH_FESTIVAL_NAME indices, in the festivals' order */
    int day_off[LICH_MAX_DAY_FESTIVALS];   /* of each festival: LICH_DAY_OFF and the others */
    int hours[LICH_AUSPICIOUS_HOURS];      /* the auspicious double hours, by branch, from Ti on */
    int truc;                              /* 0..11, LICH_TRUC_NAME */
    int mansion;                           /* 0..27, LICH_MANSION_NAME */
    int spirit;          /* the day's own, 0..11 from Thanh Long, LICH_DAY_SPIRIT_NAME; by the lunar month */
    int yellow_path;     /* 1 on a day of the yellow path (hoang dao), 0 on one of the black (hac dao) */
    int day_nap_am;      /* 0..29, LICH_NAP_AM_NAME: of the day's name */
    int year_nap_am;     /* of the lunar year's name */
    int clashing_branch; /* the age that clashes with the day (xung tuoi), LICH_BRANCH_NAME */
    int days_to_avoid; /* bit 1 << k set for each kind k of LICH_DAY_TO_AVOID_NAME the day is; 0 on others */
    int hy_than;  /* the directions for setting out, LICH_DIRECTION_NAME: 0..7 clockwise from the north */
    int hac_than; /* the same, or LICH_IN_HEAVEN on Hac than's 16 days in heaven */
} lich_day;

/* The day `day`/`month`/`year` in `calendar`, with its marks, as lunardate
 * shows them; the lunar festivals are those of `calendar`. The statuses of
 * lich_lunar_date. */
int lich_day_marks(int year, int month, int day, int calendar, lich_day* out);

/* One day of a solar month as a wall calendar shows it. */
typedef struct lich_cell {
    lich_lunar lunar;
    int term; /* the solar term that begins on the day, 0..23, or -1 */
    int festival_count;
    int festivals[LICH_MAX_DAY_FESTIVALS]; /* LICH_FESTIVAL_NAME indices, in the festivals' order */
    int day_off[LICH_MAX_DAY_FESTIVALS];   /* of each festival: LICH_DAY_OFF and the others */
} lich_cell;

typedef struct lich_month {
    int year;
    int month;
    int first_weekday;  /* of day 1, 0 = Sunday */
    int day_count;      /* 28..31 */
    lich_cell days[31]; /* days[0] is day 1; those past day_count are zero */
} lich_month;

/* The solar month `month`/`year` in `calendar`, each day with its lunar
 * date, the term that begins on it and its festivals, as lunarcal shows
 * them. LICH_OUT_OF_RANGE for a year outside 1800..2199, or, in a calendar
 * then in use, a month before February 1813; LICH_NO_SUCH_DATE for a month
 * outside 1..12; LICH_BAD_ARGUMENT for an unknown calendar or a null
 * `out`. */
int lich_solar_month(int year, int month, int calendar, lich_month* out);

typedef struct lich_lunar_month {
    int month;       /* 1..12 */
    int leap;        /* 1 for the leap month */
    lich_cycle name; /* a leap month has the name of its month */
    lich_solar first_day;
    int length; /* 29 or 30 */
} lich_lunar_month;

typedef struct lich_year {
    int year;
    lich_cycle name;
    int leap_month;              /* the number of the month the leap month follows, or 0 */
    int month_count;             /* 12, or 13 with a leap month */
    lich_lunar_month months[13]; /* in calendar order, the leap month after its twin */
    int length;                  /* in days, 353 to 385 */
} lich_year;

/* The lunar year `year` in `calendar`, from Tet, as lunaryear lists its
 * months. LICH_OUT_OF_RANGE for a year outside 1800..2199, or before 1813
 * in a calendar then in use; LICH_BAD_ARGUMENT for an unknown calendar or a
 * null `out`. */
int lich_lunar_year(int year, int calendar, lich_year* out);

/* A festival of the table that the programs mark: its date rule. */
typedef struct lich_festival {
    int lunar;      /* 1 for a lunar date (never in a leap month), 0 for a solar one */
    int month;      /* 1..12 */
    int day;        /* 1..31; 0 for the last day of the lunar month (Giao Thua) */
    int first_year; /* the solar years in which it is marked: a day of remembrance */
    int last_year;  /* from the year of its event; 9999 for one still kept */
} lich_festival;

/* The festival of index `index`, 0 to its count less one
 * (lich_name_count(LICH_FESTIVAL_NAME)). LICH_OUT_OF_RANGE for another
 * index; LICH_BAD_ARGUMENT for a null `out`. */
int lich_festival_rule(int index, lich_festival* out);

/* The kinds of names, each numbered as the fields above number them. */
enum {
    LICH_STEM_NAME = 0,          /* 10: Giap .. Quy */
    LICH_BRANCH_NAME = 1,        /* 12: Ti .. Hoi */
    LICH_LUNAR_MONTH_NAME = 2,   /* 12 by month - 1: Gieng .. Chap */
    LICH_TERM_NAME = 3,          /* 24 by the Sun's longitude / 15 degrees: 0 = Xuan Phan, 21 = Lap Xuan */
    LICH_FESTIVAL_NAME = 4,      /* the festivals, as lich_day numbers them */
    LICH_TRUC_NAME = 5,          /* 12: Kien .. Be */
    LICH_MANSION_NAME = 6,       /* 28: Giac .. Chan */
    LICH_HOUR_NAME = 7,          /* 12 double hours by branch, with their clock hours: "Ti (23-1)" */
    LICH_WEEKDAY_NAME = 8,       /* 7 from Sunday: Chu Nhat .. Thu Bay */
    LICH_DAY_SPIRIT_NAME = 9,    /* 12 from Thanh Long .. Cau Tran */
    LICH_NAP_AM_NAME = 10,       /* 30 from Hai Trung Kim .. Dai Hai Thuy */
    LICH_DAY_TO_AVOID_NAME = 11, /* 3: Tam nuong, Nguyet ky, Duong cong ky nhat */
    LICH_DIRECTION_NAME = 12 /* 9: Bac, Dong Bac, .. Tay Bac clockwise, and "tren troi" (LICH_IN_HEAVEN) */
};

/* How a name is written. */
enum {
    LICH_ASCII = 0,     /* Vietnamese without diacritics, as the programs write it in the C locale */
    LICH_VIETNAMESE = 1 /* with its diacritics, in UTF-8 (NFC), as in a Vietnamese locale */
};

/* The longest name, in bytes with its terminating zero: a buffer of this
 * size holds every name. */
#define LICH_NAME_MAX 64

/* The number of names of `kind`, into *count. LICH_BAD_ARGUMENT for an
 * unknown kind or a null `count`. */
int lich_name_count(int kind, int* count);

/* The name of index `index` of `kind`, written as `script` says, with its
 * terminating zero, into `buffer` of `size` bytes. LICH_OUT_OF_RANGE for an
 * index outside 0 to the kind's count less one; LICH_BAD_ARGUMENT for an
 * unknown kind or script or a null `buffer`; LICH_BUFFER_TOO_SMALL (and
 * nothing written) when the name and its zero do not fit in `size`. */
int lich_name(int kind, int index, int script, char* buffer, size_t size);

typedef struct lich_version_info {
    int major;
    int minor;
    int patch;
    int interface_version; /* LICH_INTERFACE_VERSION of the library */
    char text[16];         /* LICH_VERSION of the library */
} lich_version_info;

/* The version of the library linked, which may be newer than the header's:
 * LICH_BAD_ARGUMENT for a null `out`. */
int lich_version(lich_version_info* out);

#ifdef __cplusplus
}
#endif

#endif /* LICH_H */
