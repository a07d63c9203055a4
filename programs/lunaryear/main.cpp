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
#include "program.hpp"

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
constexpr const char* notes =
    N_("Nam co ngay ma am lich dung luc do (truoc 1968, o mien Nam truoc 1975)\n"
       "khac cach tinh hien nay co them dong \"Lich dung luc do khac vao ngay: \";\n"
       "voi --historical, nam la nam cua lich luc do, tu Tet cua no, va dong\n"
       "\"Theo cach tinh hien nay khac vao ngay: \".\n");
constexpr lich::Option options[] = {
    lich::withHelp(lich::todayOption, N_("nam am lich cua hom nay (theo mui gio TZ)")),
    lich::historicalOption};
constexpr lich::CommandDeclaration command{
    "lunaryear", options, lich::wordCounts({0, 1}), {usage, 23, "lunaryear 2025", notes}};

// The lunar year's page.
int printLunarYear(const lich::CommandLine& commandLine, lich::AnswerReader& in, lich::TextBuffer& out) {
    const std::optional<int> year =
        lich::readNumber(in, lich::firstLunarYear, lich::lastLunarYear, lich::yearNotIntegerMessage,
                         lich::lunarYearRangeMessage);
    if (!year) {
        return 1;
    }

    const lich::Reckoning reckoning = lich::reckoningOf(commandLine);
    const lich::LunarCalendar calendar{reckoning};
    if (*year < calendar.firstYear()) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    // Some 3 KB, 4 KB in Vietnamese, within the room of the output.
    lich::writeLunarYear(out, reckoning, *year);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap nam: "), lich::TodayAnswer::lunarYear,
                                     printLunarYear);
}
