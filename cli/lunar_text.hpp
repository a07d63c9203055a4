// How the lunar programs read dates, and which calendar their command line
// asks for; the lines they write are in date_text.hpp.
#pragma once

#include <optional>

#include "command_line.hpp"
#include "console.hpp"
#include "date_text.hpp"

namespace lich {

// Reads a day in [1, lastDay], a month in [1, 12] and a year of the lunar
// range, each checked as soon as it is read; reports the first that is
// wrong, with `dayRangeMessage` for the day, and returns nothing then. The
// date is three numbers ("10 2 2024") or one word of them with the same
// separator twice, no space and no sign within it: "10/2/2024", "10-2-2024"
// or "10.2.2024".
std::optional<DateTyped> readDate(AnswerReader& in, int lastDay, const char* dayRangeMessage);

// The words of a date given on the command line, counted before they are
// read: a whole date word ("10/2/2024") is the answer, and a word after it
// is one too many ("Loi: thua doi so: 5"); two words that begin no date
// word lack the year ("Loi: thieu doi so"). Either is a usage error, whose
// exit status this returns; anything else is left to readDate, which
// refuses it as a typed answer, "10/2 2024" as no numbers. A program that
// takes such a date declares wordCounts({0, 1, 2, 3}).
std::optional<int> checkDateWords(const CommandLine& line, const CommandDeclaration& command);

// The calendar that historicalOption asks for: today's rule without it.
inline Reckoning reckoningOf(const CommandLine& line) {
    if (!line.has(optionIds::historical)) {
        return Reckoning::today;
    }
    return line.choiceOf(optionIds::historical, 0) == 0 ? Reckoning::north : Reckoning::south;
}

// The calendar that historicalOption asks for, when it answers for the
// solar day `day`; otherwise nothing, after reporting that the calendar
// then in use begins at Tet 1813 (historicalRangeMessage).
inline std::optional<LunarCalendar> calendarFor(const CommandLine& line, int day) {
    const LunarCalendar calendar{reckoningOf(line)};
    if (day < calendar.firstDay()) {
        (void)reportError(_(historicalRangeMessage));
        return std::nullopt;
    }
    return calendar;
}

} // namespace lich
