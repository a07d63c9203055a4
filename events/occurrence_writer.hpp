// The occurrences of a span written out, in the language of the run: as
// text, two lines each,
//
//   Thu Nam, 9/4/2026: Gio ong noi
//     Am lich: ngay 12 thang Ba nam Binh Ngo (2026)
//
// or as an iCalendar file (RFC 5545) of all-day VEVENTs, each with a UID
// made from what stays the same from run to run, machine to machine and
// locale to locale, so that a file imported again replaces its events
// rather than adding them twice.
#pragma once

#include <cstdint>
#include <string_view>

#include "anniversaries.hpp"
#include "event_list.hpp"
#include "output_buffer.hpp"

namespace lich {

enum class OccurrenceFormat {
    text,
    icalendar,
};

// What an iCalendar file says of itself and of its events.
struct IcalendarHeading {
    std::string_view producerVersion; // in PRODID: "-//lich//lunarevents 1.2.0//VI"
    std::int64_t stamp;               // the DTSTAMP of every VEVENT, in seconds since 1970
    std::string_view calendarName;    // X-WR-CALNAME and NAME (RFC 7986), valid UTF-8
    // The days before each event on which it is recalled, at 09:00: bit
    // DAYS for each, DAYS in [0, maxReminderDays].
    std::uint32_t reminderDays;
};
inline constexpr int maxReminderDays = 30;

class OccurrenceWriter final : public OccurrenceSink {
public:
    OccurrenceWriter(OutputBuffer& out, OccurrenceFormat format, const IcalendarHeading& heading,
                     const EventList& list);
    OccurrenceWriter(const OccurrenceWriter&) = delete;
    OccurrenceWriter& operator=(const OccurrenceWriter&) = delete;

    // The lines before the first occurrence and after the last.
    void begin();
    void end();
    void write(const Occurrence& occurrence) override;

private:
    // "thang Chap nam At Ty (2025)", in the language of the run, made once
    // for each month; and whether an iCalendar TEXT value takes it as it is.
    struct MonthText {
        char text[64];
        bool plain;
    };
    // "Am lich: mung 1 " for each lunar day, and whether a TEXT value takes
    // it as it is.
    struct DayText {
        char text[64];
        std::size_t size;
        bool plain;
        std::string_view view() const { return {text, size}; }
    };

    // An occurrence's name in three parts: "Tien thuong: " before an eve's,
    // the name, and what the year adds, " (gio dau)" or " (3 tuoi)".
    struct Name {
        std::string_view before;
        std::string_view name;
        std::string_view after;
        bool plain; // whether a TEXT value takes the three as they are
        char afterText[64];
    };

    const MonthText& monthText(const LunarMonth& month);
    void nameOf(const Occurrence& occurrence, Name& name) const;
    std::string_view leapNoteOf(const Occurrence& occurrence) const;
    void writeText(const Occurrence& occurrence, int lunarDay);
    void writeEvent(const Occurrence& occurrence, int lunarDay);
    void writeAlarms(const Name& name);

    OutputBuffer& out_;
    OccurrenceFormat format_;
    IcalendarHeading heading_;
    const EventList& list_;
    // The month of monthText_, by its first day.
    int monthTextOf_ = 0;
    bool monthTextMade_ = false;
    MonthText monthText_ = {};
    // Whether the month's words are the code's own, which are put together
    // piece by piece: printf would be a tenth of the run.
    bool monthWordsAsWritten_;
    char stampLine_[27] = "DTSTAMP:YYYYMMDDTHHMMSSZ\r\n";
    bool plainName_[maxEvents] = {};
    const char* weekdayNames_[daysPerWeek] = {};
    DayText dayTexts_[31] = {};
    const char* note_;
    // "Mung 1 thang Gieng" and "Ram thang Gieng" for each month, leap
    // months after the others, each with its plainness.
    struct MonthlyName {
        char text[80];
        bool plain;
    };
    MonthlyName monthlyNames_[2][2 * monthsPerYear] = {};
    // " (ngay cua thang 2 nhuan)" for each month.
    char leapNotes_[monthsPerYear][64] = {};
    // "TRIGGER:-PT15H" and its CRLF for each day of reminderDays.
    char triggers_[maxReminderDays + 1][24] = {};
    const char* evePrefix_;
    const char* firstAnniversary_;
    const char* lastAnniversary_;
    const char* ageFormat_;
    bool evePrefixPlain_;
    bool firstAnniversaryPlain_;
    bool lastAnniversaryPlain_;
    bool ageFormatPlain_;
};

} // namespace lich
