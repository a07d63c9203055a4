// lunaryear: asks for a lunar year and prints it as the back page of a
// Vietnamese wall calendar does, from its Tet to the day before the next:
// its months, the solar terms that begin in it and its festivals.
#include <optional>

#include "answers.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"

namespace {

constexpr const char* usage =
    N_("Cach dung: lunaryear [NAM]\n"
       "           lunaryear --today\n"
       "\n"
       "In mot nam am lich nhu to lich cuoi nam: tu Tet den het ngay truoc Tet nam\n"
       "sau, cac thang (ten can chi, ngay dau thang duong lich, 29 hay 30 ngay),\n"
       "cac tiet khi va cac ngay le trong nam. Khong co doi so, chuong trinh hoi\n"
       "\"Nhap nam: \" va doc nam tu dau vao chuan.\n"
       "\n"
       "NAM: nam am lich, 1800 den 2199.\n");
constexpr lich::OptionHelp optionHelp[] = {
    {"-t, --today", N_("nam am lich cua hom nay (theo mui gio TZ)")},
    lich::historicalHelp,
};
constexpr const char* notes =
    N_("Nam co ngay ma am lich dung luc do (truoc 1968, o mien Nam truoc 1975)\n"
       "khac cach tinh hien nay co them dong \"Lich dung luc do khac vao ngay: \";\n"
       "voi --historical, nam la nam cua lich luc do, tu Tet cua no, va dong\n"
       "\"Theo cach tinh hien nay khac vao ngay: \".\n");
constexpr const char* example = N_("Vi du: lunaryear 2025\n");
constexpr lich::HelpText help{
    .usage = usage, .options = optionHelp, .column = 23, .notes = notes, .example = example};

constexpr lich::Option options[] = {lich::todayOption, lich::historicalOption};
constexpr lich::CommandDeclaration command{"lunaryear", options, lich::wordCounts({0, 1}), help};
static_assert(lich::isValidDeclaration(command));

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine commandLine;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, commandLine)) {
        return *status;
    }
    lich::Answers answers(commandLine, _("Nhap nam: "), lich::TodayAnswer::lunarYear);
    if (!answers.ready()) {
        return 1;
    }
    const std::optional<int> year =
        lich::readNumber(answers.reader(), lich::firstLunarYear, lich::lastLunarYear,
                         lich::yearNotIntegerMessage, lich::lunarYearRangeMessage);
    if (!year) {
        return 1;
    }

    const lich::Reckoning reckoning = lich::reckoningOf(commandLine);
    const lich::LunarCalendar calendar{reckoning};
    if (*year < calendar.firstYear()) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    // Some 3 KB, 4 KB in Vietnamese.
    char text[8192];
    lich::TextBuffer out(text);
    lich::writeLunarYear(out, reckoning, *year);
    return lich::finishOutput(out);
}
