// solardate: asks for a lunar date (am lich) and prints its solar date, for
// the month of that number and for its leap twin when the year has one.
#include <optional>

#include "answers.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "program.hpp"

namespace {

constexpr const char* usage = N_("Cach dung: solardate [NGAY THANG NAM | NGAY/THANG/NAM]\n"
                                 "\n"
                                 "Doi mot ngay am lich ra duong lich: ngay cua thang mang so ay, va ngay\n"
                                 "cua thang nhuan cung so khi nam co thang nhuan ay. Khong co doi so,\n"
                                 "chuong trinh hoi \"Nhap ngay, thang, nam am lich: \" va doc ngay tu dau\n"
                                 "vao chuan.\n"
                                 "\n"
                                 "Ngay viet thanh ba so (1 4 2020) hoac mot chu voi cung mot dau phan cach\n"
                                 "hai lan, khong co khoang trang: 1/4/2020, 1-4-2020 hoac 1.4.2020.\n"
                                 "NGAY: 1 den 30 (29 hay 30 tuy thang). THANG: 1 den 12. NAM am lich: 1800\n"
                                 "den 2199.\n");
constexpr const char* notes = N_("Khi am lich dung luc do (truoc 1968, o mien Nam truoc 1975) dat ngay ay\n"
                                 "vao ngay khac, sau cau tra loi co dong \"Lich dung luc do:\" va cac ngay\n"
                                 "cua lich ay; voi --historical, lich luc do la cau tra loi, va dong \"Theo\n"
                                 "cach tinh hien nay:\".\n");
constexpr lich::Option options[] = {lich::historicalOption};
// Two words pass this declaration too, though the usage shows one or three; printSolarDates hands
// the line to checkDateWords before it reads a date.
constexpr lich::CommandDeclaration command{
    "solardate", options, lich::wordCounts({0, 1, 2, 3}), {usage, 23, "solardate 1/4/2020", notes}};

// The lunar date's solar days, in each calendar where they differ.
int printSolarDates(const lich::CommandLine& line, lich::AnswerReader& in, lich::TextBuffer& out) {
    // A status here ends the run before any answer is read; an empty optional lets it go on.
    if (const std::optional<int> status = lich::checkDateWords(line, command)) {
        return *status;
    }
    // 30 is only the upper bound of a lunar day. Months have 29 or 30 days, so a 30 accepted here
    // can still end as a refusal below.
    const std::optional<lich::DateTyped> typed =
        lich::readDate(in, 30, N_("Loi: ngay am lich phai tu 1 den 30"));
    if (!typed) {
        return 1;
    }
    // A refusal is written to a buffer of its own, apart from the answer in out. The TextBuffer
    // works on refusalText, so the array has to live until reportError has read it.
    char refusalText[128];
    lich::TextBuffer refusal(refusalText);
    const lich::SolarAnswer answer = lich::writeSolarAnswers(out, refusal, lich::reckoningOf(line), *typed);
    // This outcome has a fixed message and leaves the refusal buffer unread.
    if (answer == lich::SolarAnswer::beforeCalendar) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    // Only data() is passed, without a length, so the text must end in a null character. Outcomes
    // other than the two tested give status 0.
    return answer == lich::SolarAnswer::refused ? lich::reportError(refusal.text().data()) : 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap ngay, thang, nam am lich: "), printSolarDates);
}
