// The calendar arithmetic on any year a user can type, against <chrono>: a
// year outside chrono's range is taken to the year with the same place in
// the 400-year Gregorian cycle. The sanitizers catch any overflow on the way.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "calendar.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t year = 0;
    std::uint8_t monthByte = 0;
    std::uint8_t dayByte = 0;
    if (size < sizeof year + 2) {
        return 0;
    }
    std::memcpy(&year, data, sizeof year);
    monthByte = data[sizeof year];
    dayByte = data[sizeof year + 1];

    const int month = monthByte % 12 + 1;
    const int length = lich::daysInMonth(month, year);
    const int day = dayByte % length + 1;

    using namespace std::chrono;
    const int sameYear = static_cast<int>(2000 + ((std::int64_t{year} % 400) + 400) % 400);
    const year_month oracle{std::chrono::year{sameYear}, std::chrono::month{static_cast<unsigned>(month)}};
    const year_month_day_last last{oracle.year(), month_day_last{oracle.month()}};
    const sys_days date{oracle / std::chrono::day{static_cast<unsigned>(day)}};
    if (length != static_cast<int>(unsigned{last.day()}) ||
        lich::weekdayOf(year, month, day) != static_cast<int>(weekday{date}.c_encoding())) {
        std::abort();
    }
    return 0;
}
