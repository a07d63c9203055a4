// cycleyear: asks for a year and prints its name in the sixty-year cycle of
// ten stems and twelve branches, and the year sixty years on, which bears the
// same name.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "lunar.hpp"
#include "messages.hpp"
#include "names.hpp"
#include "program.hpp"

namespace {

constexpr const char* usage = N_("Cach dung: cycleyear [NAM]\n"
                                 "           cycleyear --today\n"
                                 "\n"
                                 "In ten cua mot nam theo chu ky 60 nam can chi (mot trong 10 can va mot\n"
                                 "trong 12 chi), roi nam sau do 60 nam, cung mang ten ay. Khong co doi so,\n"
                                 "chuong trinh hoi \"Nhap nam: \" va doc nam tu dau vao chuan.\n"
                                 "\n"
                                 "NAM: so nguyen bat ky tu -2147483648 den 2147483647, ca nam 0 va nam am\n"
                                 "(cycleyear -44).\n");
constexpr lich::CommandDeclaration command{
    "cycleyear", lich::todaysYearOptions, lich::wordCounts({0, 1}), {usage, 17, "cycleyear 2024"}};

// The year's name and the year sixty years on.
int printCycleNames(const lich::CommandLine& /*line*/, int year, lich::TextBuffer& out) {
    const lich::CycleName name = lich::yearName(year);
    const char* stem = _(lich::stemNames[name.stem]);
    const char* branch = _(lich::branchNames[name.branch]);
    out.format("%d - %s %s\n", year, stem, branch);
    // 64 bits, so that the years near the top of the int range go on past it.
    out.format("%lld - %s %s\n", static_cast<long long>(year) + 60, stem, branch);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, N_("Nhap nam: "), lich::TodayAnswer::year, printCycleNames);
}
