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
constexpr lich::OptionHelp optionHelp[] = {
    {"-t, --today", N_("nam hom nay (theo mui gio TZ)")},
};
constexpr const char* example = N_("Vi du: cycleyear 2024\n");
constexpr lich::HelpText help{.usage = usage, .options = optionHelp, .column = 17, .example = example};

constexpr lich::Option options[] = {lich::todayOption};
constexpr lich::CommandDeclaration command{"cycleyear", options, lich::wordCounts({0, 1}), help};
static_assert(lich::isValidDeclaration(command));

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine line;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, line)) {
        return *status;
    }
    lich::Answers answers(line, _("Nhap nam: "), lich::TodayAnswer::year);
    if (!answers.ready()) {
        return 1;
    }
    const std::optional<int> yearRead = lich::readYear(answers.reader(), lich::yearNotIntegerMessage);
    if (!yearRead) {
        return 1;
    }
    const int year = *yearRead;

    const lich::CycleName name = lich::yearName(year);
    const char* stem = _(lich::stemNames[name.stem]);
    const char* branch = _(lich::branchNames[name.branch]);
    std::printf("%d - %s %s\n", year, stem, branch);
    // 64 bits, so that the years near the top of the int range go on past it.
    std::printf("%lld - %s %s\n", static_cast<long long>(year) + 60, stem, branch);
    return lich::finishOutput();
}
