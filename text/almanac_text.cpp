#include "almanac_text.hpp"

#include "almanac.hpp"
#include "lunar.hpp"
#include "messages.hpp"
#include "names.hpp"

namespace lich {

void writeAlmanacLines(TextBuffer& out, int days) {
    const auto [first, second, third, fourth, fifth, sixth] = auspiciousHours(dayName(days).branch).branches;
    out.format(_("Gio hoang dao: %s, %s, %s, %s, %s, %s\nTruc: %s\nSao: %s\n"), _(doubleHourTexts[first]),
               _(doubleHourTexts[second]), _(doubleHourTexts[third]), _(doubleHourTexts[fourth]),
               _(doubleHourTexts[fifth]), _(doubleHourTexts[sixth]), _(trucNames[trucOfDay(days)]),
               _(mansionNames[mansionOf(days)]));
}

} // namespace lich
