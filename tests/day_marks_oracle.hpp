// The days a Vietnamese calendar marks, the festivals and the solar terms,
// worked out from the generator's listings (tests/lunar/months.tsv and
// terms.tsv) and <chrono>, apart from the programs' own walks: the oracle
// of the lines that show them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "lunar_listing.hpp"

namespace lichtest {

struct ListedFestival {
    std::chrono::sys_days day;
    std::string name;
    std::string marker; // " (nghi)", " (nghi buoi chieu)" on a day off, or ""
};

// The last day the lunar programs answer for: the last of lunar year 2199.
std::chrono::sys_days lastListedDay();

// Every festival from 1 January 1800 to lastListedDay(), by day, with the
// marker of a day off by law; on one day the solar festival before the
// lunar one, each in the order of the lists.
const std::vector<ListedFestival>& listedFestivals();

// The festivals and the terms whose day lies in [first, last].
std::vector<ListedFestival> festivalsIn(std::chrono::sys_days first, std::chrono::sys_days last);
std::vector<ListedTerm> termsIn(std::chrono::sys_days first, std::chrono::sys_days last);

// The latest listed term on or before `day`: the one whose period holds it.
ListedTerm termInForce(std::chrono::sys_days day);

// The listed month that holds `day`.
const ListedMonth& monthHolding(std::chrono::sys_days day);

} // namespace lichtest
