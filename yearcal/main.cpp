// yearcal: asks for a year and prints its twelve months, one block after the
// other, each under a one-letter weekday header, Sunday first.
#include <cstdio>
#include <optional>

#include "calendar.hpp"
#include "console.hpp"

namespace {

constexpr const char* weekdayLabels[lich::daysPerWeek] = {"S", "M", "T", "W", "T", "F", "S"};

} // namespace

int main() {
    const std::optional<int> yearRead = lich::askForYear();
    if (!yearRead) {
        return 1;
    }
    const int year = *yearRead;

    // Each month begins on the weekday after the last day of the one before.
    int start = lich::weekdayOf(year, 1, 1);
    for (int month = 1; month <= 12; ++month) {
        std::printf("Thang %d\n", month);
        start = start % lich::daysPerWeek;
        const int monthLength = lich::daysInMonth(month, year);
        std::printf("%3s%3s%3s%3s%3s%3s%3s\n", weekdayLabels[0], weekdayLabels[1], weekdayLabels[2],
                    weekdayLabels[3], weekdayLabels[4], weekdayLabels[5], weekdayLabels[6]);
        int day = 1;
        for (int cell = 0; cell < lich::daysPerWeek; ++cell) {
            if (cell < start) {
                std::printf("%3c", ' ');
            } else {
                std::printf("%3d", day++);
            }
        }
        std::putchar('\n');
        while (day <= monthLength) {
            for (int cell = 0; cell < lich::daysPerWeek && day <= monthLength; ++cell) {
                std::printf("%3d", day++);
            }
            std::putchar('\n');
        }
        start += monthLength;
    }
    return lich::finishOutput();
}
