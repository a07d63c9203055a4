// cycleyear: asks for a year and prints its name in the sixty-year cycle of
// ten stems and twelve branches, and the year sixty years on, which bears the
// same name.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "calendar.hpp"
#include "console.hpp"

namespace {

// Fixed 5-character slots: at most four letters and the terminating zero.
constexpr char stemNames[10][5] = {
    "Canh", "Tan", "Nham", "Quy", "Giap", "At", "Binh", "Dinh", "Mau", "Ky",
};

// "Ti" and "Ty" are two different branches.
constexpr char branchNames[12][5] = {
    "Than", "Dau", "Tuat", "Hoi", "Ti", "Suu", "Dan", "Meo", "Thin", "Ty", "Ngo", "Mui",
};

} // namespace

int main() {
    const std::optional<int> yearRead = lich::askForYear();
    if (!yearRead) {
        return 1;
    }
    const int year = *yearRead;

    // Non-negative remainders keep the cycle unbroken through year 0.
    const char* stem = stemNames[lich::floorMod(year, 10)];
    const char* branch = branchNames[lich::floorMod(year, 12)];
    std::printf("%d - %s %s\n", year, stem, branch);
    // 64 bits, so that the years near the top of the int range go on past it.
    std::printf("%lld - %s %s\n", static_cast<long long>(year) + 60, stem, branch);
    return lich::finishOutput();
}
