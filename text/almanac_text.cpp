/*
 * Derives the day's cycle name once from the solar day number and combines it with the lunar month
 * and year to look up each line's entry in the name tables, translating it as it is written.
 */
#include "almanac_text.hpp"

#include "almanac.hpp"
#include "lunar.hpp"
#include "messages.hpp"
#include "names.hpp"

namespace lich {

void writeAlmanacLines(TextBuffer& out, int days, const LunarDate& date) {
    const CycleName name = dayName(days);
    const auto [first, second, third, fourth, fifth, sixth] = auspiciousHours(name.branch).branches;
    out.format(_("Gio hoang dao: %s, %s, %s, %s, %s, %s\nTruc: %s\nSao: %s\n"), _(doubleHourTexts[first]),
               _(doubleHourTexts[second]), _(doubleHourTexts[third]), _(doubleHourTexts[fourth]),
               _(doubleHourTexts[fifth]), _(doubleHourTexts[sixth]), _(trucNames[trucOfDay(days)]),
               _(mansionNames[mansionOf(days)]));
    // Depends on the lunar month as well as the day's branch, so `date` must be the lunar date of
    // `days`.
    const int spirit = daySpiritOf(name.branch, date.month);
    out.format(spiritOfYellowPath[spirit] ? _("Ngay hoang dao: %s\n") : _("Ngay hac dao: %s\n"),
               _(daySpiritNames[spirit]));
    out.format(_("Nap am: ngay %s, nam %s\nXung tuoi: %s\n"), _(napAmNames[napAmOf(name)]),
               _(napAmNames[napAmOf(yearName(date.year))]), _(branchNames[clashingBranchOf(name.branch)]));
    const unsigned toAvoid = daysToAvoidOf(date);
    // Holds the label until the first kind is written, then the comma: bits 0 and 1 set (toAvoid
    // 3) give the label, kind 0, ", ", kind 1.
    const char* separator = _("Ngay ky: ");
    for (int kind = 0; kind < dayToAvoidKinds; ++kind) {
        if ((toAvoid >> kind & 1U) != 0) {
            out.append(separator);
            out.append(_(dayToAvoidNames[kind]));
            separator = ", ";
        }
    }
    // With no bit set the loop wrote nothing, so a newline here would leave a blank line.
    if (toAvoid != 0) {
        out.put('\n');
    }
    out.format(_("Huong xuat hanh: Hy than %s, Hac than %s\n"),
               _(directionNames[hyThanDirectionOf(name.stem)]),
               _(directionNames[hacThanDirectionOf(cycleIndexOf(name))]));
}

} // namespace lich
