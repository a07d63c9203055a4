// The web page's module: the calendar and its texts, compiled to
// WebAssembly, for a page that lays out, listens and downloads but writes
// no date and names no day itself.
//
// Every function writes into room that the page gives in the module's
// memory and returns the size its whole text needs, so that the page gives
// more room and asks again when that is more than it gave; an error goes
// into a second room, as a program writes it to standard error, and the
// first then holds what the program would still have written. The texts
// are the programs' own: the same code writes them.
//
// A month is written as records, one a line, its kind first and its fields
// separated by tabs (no text of the calendar holds a tab or a newline):
//   A  2024-02                                  the month's address
//   T  Duong lich: thang 2 nam 2024             a line above the grid
//   W  CN  Hai  Ba  Tu  Nam  Sau  Bay           the weekday labels
//   D  solar day  weekday  lunar cell  data-solar  data-lunar  data-festivals
//      red  underlined  bold  today  label                        one a day
//   U  Tiet khi: 4 Lap Xuan, 19 Vu Thuy         a line under the grid
// the flags of a day 1 or 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "anniversaries.hpp"
#include "answers.hpp"
#include "calendar.hpp"
#include "date_text.hpp"
#include "event_list.hpp"
#include "file_options.hpp"
#include "lich.h"
#include "lunar_calendar.hpp"
#include "messages.hpp"
#include "names.hpp"
#include "occurrence_writer.hpp"
#include "output_buffer.hpp"
#include "text_buffer.hpp"

#define LICH_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using lich::TextBuffer;

// The calendar as lich.h and the page name it: today's rule, the North's
// then in use or the South's, as the programs' --historical=north|south.
lich::Reckoning reckoningOf(int calendar) {
    return calendar == LICH_NORTH   ? lich::Reckoning::north
           : calendar == LICH_SOUTH ? lich::Reckoning::south
                                    : lich::Reckoning::today;
}

TextBuffer room(char* bytes, std::size_t size) {
    return TextBuffer({bytes, size});
}

bool solarYearInRange(int year) {
    return year >= lich::firstSolarYear && year <= lich::lastSolarYear;
}

// "2024-02-10", the address of a day and the page's data-solar.
void writeIsoDate(TextBuffer& out, int days) {
    const lich::CivilDate date = lich::civilFromDays(days);
    out.format("%04d-%02d-%02d", date.year, date.month, date.day);
}

// The lines of `text` joined by "; ", for a cell's label.
void appendLinesJoined(TextBuffer& out, std::string_view text) {
    std::string_view separator;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.append(separator);
        out.append(text.substr(0, end));
        separator = "; ";
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// One day of the month's grid, as the D record above tells: `cell` as
// lich.h gives it, the day `day` of `month`.
void writeDayRecord(TextBuffer& out, const lich::LunarCalendar& calendar, const lich_month& month, int day,
                    bool today) {
    const lich_cell& cell = month.days[day - 1];
    const lich::LunarDate lunar{cell.lunar.year, cell.lunar.month, cell.lunar.leap != 0, cell.lunar.day};
    const int weekday = (month.first_weekday + day - 1) % lich::daysPerWeek;
    const int days = lich::daysFromCivil(month.year, month.month, day);
    const lich::LunarCellText lunarText = lich::lunarCellText(lunar, day == 1);
    out.format("D\t%d\t%d\t%s\t", day, weekday, lunarText.text);
    writeIsoDate(out, days);
    out.format("\t%d/%d%s/%d\t", lunar.day, lunar.month, lunar.leap ? "N" : "", lunar.year);
    // Red as lunarcal --color paints a Sunday and a whole day off,
    // underlined as it does a festival day that is no whole day off; mung 1
    // and ram (the 15th) in bold.
    bool dayOff = false;
    for (int at = 0; at < cell.festival_count; ++at) {
        char name[LICH_NAME_MAX];
        (void)lich_name(LICH_FESTIVAL_NAME, cell.festivals[at], LICH_ASCII, name, sizeof name);
        out.append(at == 0 ? "" : "|");
        out.append(name);
        dayOff = dayOff || cell.day_off[at] == LICH_DAY_OFF;
    }
    const bool red = weekday == lich::sunday || dayOff;
    const bool underlined = cell.festival_count > 0 && !dayOff;
    out.format("\t%d\t%d\t%d\t%d\t", red ? 1 : 0, underlined ? 1 : 0,
               lunar.day == 1 || lunar.day == 15 ? 1 : 0, today ? 1 : 0);
    // The label begins with what the cell shows, as a name must hold the
    // text seen (WCAG 2.5.3), then the day's lines.
    out.format("%d %s; ", day, lunarText.text);
    char lines[1024];
    TextBuffer label({lines, sizeof lines});
    lich::writeSolarDateLine(label, days);
    lich::writeLunarDateLine(label, lunar);
    lich::writeDayMarkLines(label, calendar, days);
    appendLinesJoined(out, label.text());
    out.put('\n');
}

// The lines of `text` as records of `kind`.
void appendRecords(TextBuffer& out, char kind, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.put(kind);
        out.put('\t');
        out.append(text.substr(0, end));
        out.put('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// The texts of the page itself, each after its key, one a line; the page
// finds each by its key.
struct PageText {
    const char* key;
    const char* text;
};
constexpr PageText pageTexts[] = {
    {"title", N_("Lich van nien")},
    {"previous", N_("Thang truoc")},
    {"next", N_("Thang sau")},
    {"today", N_("Hom nay")},
    {"month", N_("Thang")},
    {"year", N_("Nam")},
    {"show", N_("Xem")},
    {"calendar", N_("Lich")},
    {"rule", N_("Cach tinh hien nay")},
    {"north", N_("Lich dung luc do, mien Bac")},
    {"south", N_("Lich dung luc do, mien Nam")},
    {"language", N_("Chu")},
    {"diacritics", N_("Co dau")},
    {"ascii", N_("Khong dau")},
    {"grid", N_("Lich thang")},
    {"day", N_("Ngay")},
    {"lunarToSolar", N_("Doi ngay am lich ra duong lich")},
    {"lunarDay", N_("Ngay am lich")},
    {"lunarMonth", N_("Thang am lich")},
    {"lunarYear", N_("Nam am lich")},
    {"convert", N_("Doi")},
    {"yearPage", N_("Mot nam am lich")},
    {"events", N_("Ngay gio, ngay ky niem trong gia dinh")},
    {"eventList", N_("Danh sach: moi dong mot ngay am lich, thang va ten (12 3 Gio ong noi)")},
    {"openFile", N_("Mo tep danh sach")},
    {"from", N_("Tu nam")},
    {"to", N_("Den nam")},
    {"festivals", N_("Ca ngay le")},
    {"terms", N_("Ca tiet khi")},
    {"monthly", N_("Ca mung 1 va ram (15) moi thang")},
    {"eve", N_("Ca ngay tien thuong, truoc moi ngay gio")},
    {"leapKeptInLeap", N_("Ngay cua thang nhuan giu vao thang nhuan")},
    {"lastAtThird", N_("Gio het vao nam thu ba sau nam mat")},
    {"reminders", N_("Nhac truoc (so ngay, cach nhau bang dau phay)")},
    {"calendarName", N_("Ten cua lich trong tep .ics")},
    {"fixedStamp", N_("DTSTAMP co dinh (nhu SOURCE_DATE_EPOCH)")},
    {"list", N_("Liet ke")},
    {"download", N_("Tai tep .ics")},
    {"newVersion", N_("Da co phien ban moi cua trang.")},
    {"reload", N_("Tai lai")},
    {"help", N_("Huong dan")},
    {"helpPrivacy", N_("Trang tinh lich ngay tren may cua ban va khong gui gi di dau ca.")},
    {"helpKeys",
     N_("Bam vao mot ngay, hoac dung phim mui ten, Page Up, Page Down va Enter, de xem ngay ay.")},
    {"helpFile", N_("Mo tep lich.html tu may tinh, hoac chep vao dien thoai qua ung dung Tep.")},
    {"helpSite", N_("Dat tren may chu web, trang \"Them vao Man hinh chinh\" duoc va chay ca khi mat mang.")},
    {"version", N_("Phien ban")},
};

} // namespace

// The language of every text after it: Vietnamese with its diacritics
// (1), or the texts as the code writes them (0), "Khong dau".
LICH_EXPORT(lich_set_language) void lichSetLanguage(int vietnamese) {
    lich::setLanguage(vietnamese != 0 ? lich::Language::vietnamese : lich::Language::ascii);
}

// The suite's version, and the page's own texts as key, tab, text lines.
LICH_EXPORT(lich_page_texts) std::size_t lichPageTexts(char* outBytes, std::size_t outSize) {
    TextBuffer out = room(outBytes, outSize);
    out.format("version-number\t%s\n", LICH_VERSION);
    for (const PageText& text : pageTexts) {
        out.format("%s\t%s\n", text.key, _(text.text));
    }
    return out.needed();
}

// The month `month` of `year` in the calendar `calendar`, as records;
// today's day framed when `todayYear`, `todayMonth`, `todayDay` fall in it.
LICH_EXPORT(lich_month)
std::size_t lichMonth(char* outBytes, std::size_t outSize, char* errorBytes, std::size_t errorSize,
                      int calendar, int year, int month, int todayYear, int todayMonth, int todayDay) {
    TextBuffer out = room(outBytes, outSize);
    TextBuffer error = room(errorBytes, errorSize);
    if (!solarYearInRange(year) || month < 1 || month > 12) {
        error.append(_(lich::lunarYearRangeMessage));
        return out.needed();
    }
    const lich::Reckoning reckoning = reckoningOf(calendar);
    const lich::LunarCalendar shown{reckoning};
    lich_month cells{};
    if (lich_solar_month(year, month, calendar, &cells) != LICH_OK) {
        error.append(_(lich::historicalRangeMessage));
        return out.needed();
    }
    const int firstDay = lich::daysFromCivil(year, month, 1);
    const int lastDay = firstDay + cells.day_count - 1;
    out.format("A\t%04d-%02d\n", year, month);
    char text[2048];
    TextBuffer lines({text, sizeof text});
    lich::writeMonthHeading(lines, shown, year, month);
    appendRecords(out, 'T', lines.text());
    out.put('W');
    for (const char* label : lich::weekdayLabels) {
        out.put('\t');
        out.append(_(label));
    }
    out.put('\n');
    const bool todayInMonth = todayYear == year && todayMonth == month;
    for (int day = 1; day <= cells.day_count; ++day) {
        writeDayRecord(out, shown, cells, day, todayInMonth && day == todayDay);
    }
    TextBuffer under({text, sizeof text});
    lich::writeLinesUnderMonth(under, reckoning, firstDay, lastDay);
    appendRecords(out, 'U', under.text());
    return out.needed();
}

// The day page of lunardate for the solar date `day` `month` `year`.
LICH_EXPORT(lich_day)
std::size_t lichDay(char* outBytes, std::size_t outSize, char* errorBytes, std::size_t errorSize,
                    int calendar, int year, int month, int day) {
    TextBuffer out = room(outBytes, outSize);
    TextBuffer error = room(errorBytes, errorSize);
    if (!solarYearInRange(year) || month < 1 || month > 12 || day < 1 ||
        day > lich::daysInMonth(month, year)) {
        error.append(_(lich::lunarYearRangeMessage));
        return out.needed();
    }
    const lich::Reckoning reckoning = reckoningOf(calendar);
    const int days = lich::daysFromCivil(year, month, day);
    if (days < lich::LunarCalendar{reckoning}.firstDay()) {
        error.append(_(lich::historicalRangeMessage));
        return out.needed();
    }
    lich::writeDayPage(out, reckoning, days);
    return out.needed();
}

// solardate's answer for the lunar date `day` `month` `year`.
LICH_EXPORT(lich_solar)
std::size_t lichSolar(char* outBytes, std::size_t outSize, char* errorBytes, std::size_t errorSize,
                      int calendar, int year, int month, int day) {
    TextBuffer out = room(outBytes, outSize);
    TextBuffer error = room(errorBytes, errorSize);
    if (year < lich::firstLunarYear || year > lich::lastLunarYear || month < 1 || month > 12 || day < 1 ||
        day > 30) {
        error.append(_(lich::lunarYearRangeMessage));
        return out.needed();
    }
    if (lich::writeSolarAnswers(out, error, reckoningOf(calendar), {day, month, year}) ==
        lich::SolarAnswer::beforeCalendar) {
        error.append(_(lich::historicalRangeMessage));
    }
    return out.needed();
}

// lunaryear's page of the lunar year `year`.
LICH_EXPORT(lich_year)
std::size_t lichYear(char* outBytes, std::size_t outSize, char* errorBytes, std::size_t errorSize,
                     int calendar, int year) {
    TextBuffer out = room(outBytes, outSize);
    TextBuffer error = room(errorBytes, errorSize);
    const lich::Reckoning reckoning = reckoningOf(calendar);
    if (year < lich::firstLunarYear || year > lich::lastLunarYear) {
        error.append(_(lich::lunarYearRangeMessage));
    } else if (year < lich::LunarCalendar{reckoning}.firstYear()) {
        error.append(_(lich::historicalRangeMessage));
    } else {
        lich::writeLunarYear(out, reckoning, year);
    }
    return out.needed();
}

// The options of lunarevents that the page passes as bits.
enum EventOptions : int {
    festivalsOption = 1,
    termsOption = 2,
    monthlyOption = 4,    // --monthly
    eveOption = 8,        // --eve
    leapKeptInLeap = 16,  // --leap-kept-in-leap
    lastAtThirdYear = 32, // --gio-het=3
};

// What lunarevents writes for the request of `requestSize` bytes at
// `request` over the solar years [from, to]: its text, or with `icalendar`
// its iCalendar file, whose DTSTAMP is `stamp` seconds since 1970. The
// request is the calendar's name (--name; none for the one lunarevents
// gives), a newline, the days of --remind as it takes them (none for no
// reminder), a newline and the list; `options` the bits above. Refused as
// lunarevents refuses, in the same order.
LICH_EXPORT(lich_events)
std::size_t lichEvents(const char* request, std::size_t requestSize, char* outBytes, std::size_t outSize,
                       char* errorBytes, std::size_t errorSize, int calendar, int from, int to, int options,
                       int icalendar, double stamp) {
    TextBuffer out = room(outBytes, outSize);
    TextBuffer error = room(errorBytes, errorSize);
    std::string_view rest(request, requestSize);
    const auto takeLine = [&rest]() {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return line;
    };
    const std::string_view name = takeLine();
    const std::string_view reminders = takeLine();

    const lich::Reckoning reckoning = reckoningOf(calendar);
    lich::SpanOfYears years = lich::spanOfYears(from, to, reckoning, (options & festivalsOption) != 0,
                                                (options & termsOption) != 0);
    if (!years.span) {
        error.append(_(years.refusal));
        return out.needed();
    }
    years.span->monthly = (options & monthlyOption) != 0;
    years.span->eves = (options & eveOption) != 0;
    years.span->leapKeptInLeap = (options & leapKeptInLeap) != 0;
    years.span->mourningYears = (options & lastAtThirdYear) != 0 ? 3 : 2;
    const std::optional<std::uint32_t> reminderDays =
        reminders.empty() ? std::optional<std::uint32_t>{0} : lich::reminderDaysOf(reminders);
    if (!reminderDays) {
        error.append(_(lich::reminderDaysMessage));
        return out.needed();
    }
    if (!name.empty() && !lich::isValidName(name)) {
        error.append(_(lich::calendarNameMessage));
        return out.needed();
    }
    const lich::CalendarName givenName = lich::defaultCalendarName(from, to);

    lich::EventList events;
    lich::EventListReader reader(events, years.span->calendar);
    reader.feed(rest);
    reader.finish();
    if (reader.failed()) {
        char message[256];
        lich::formatEventListError(events, message, sizeof message);
        error.append(message);
        return out.needed();
    }
    if (events.count == 0 && !years.span->festivals && !years.span->terms && !years.span->monthly) {
        error.append(_(lich::noEventsMessage));
        return out.needed();
    }
    lich::OutputBuffer buffer(out);
    lich::OccurrenceWriter writer(
        buffer, icalendar != 0 ? lich::OccurrenceFormat::icalendar : lich::OccurrenceFormat::text,
        {LICH_VERSION, static_cast<std::int64_t>(stamp),
         name.empty() ? std::string_view(givenName.text) : name, *reminderDays},
        events);
    writer.begin();
    lich::writeAnniversaries(events, *years.span, writer);
    writer.end();
    (void)buffer.flush();
    return out.needed();
}

// The solar date `days` days and `months` months from `day` `month` `year`,
// the day kept within the month it lands in, as "2024-02-10": where the
// keys move the page.
LICH_EXPORT(lich_move)
std::size_t lichMove(char* outBytes, std::size_t outSize, int year, int month, int day, int days,
                     int months) {
    TextBuffer out = room(outBytes, outSize);
    const int monthIndex = year * 12 + month - 1 + months;
    const int newYear = monthIndex / 12;
    const int newMonth = monthIndex % 12 + 1;
    const int moved = lich::daysFromCivil(newYear, newMonth,
                                          day < 1 ? 1 : std::min(day, lich::daysInMonth(newMonth, newYear))) +
                      days;
    writeIsoDate(out, moved);
    return out.needed();
}
