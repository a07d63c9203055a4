// lunarevents' customs end to end: a leap month's date, the year of a death
// or a birth, the eves, mung 1 and ram, each checked against what the
// generator's listing of the lunar months (tests/lunar/months.tsv) gives,
// worked out here without the program's tables or code; the refusals; and
// the UIDs of every list and option of before these customs, which must
// not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "lunar_listing.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"

namespace {

using namespace lichtest;
using namespace std::chrono;

constexpr const char* shortMonthNote = " - thang thieu, lam vao ngay 29";

RunResult run(const std::vector<std::string>& arguments, std::string_view list) {
    RunOptions options;
    options.arguments = arguments;
    options.environment = {"SOURCE_DATE_EPOCH=1767225600"};
    return runProgram(lunarevents, list, options);
}

// The listed month `month` (leap or not) of the lunar year `year`.
const ListedMonth& listedMonth(int year, int month, bool leap) {
    for (const ListedMonth& listed : listedMonths()) {
        if (listed.year == year && listed.month == month && listed.leap == leap) {
            return listed;
        }
    }
    throw std::runtime_error("no such month in the listing");
}

bool hasLeapMonth(int year, int month) {
    return std::any_of(listedMonths().begin(), listedMonths().end(), [&](const ListedMonth& listed) {
        return listed.year == year && listed.month == month && listed.leap;
    });
}

// "Thu Hai, 16/2/2026: NAME" and the lunar line under it.
std::string occurrence(sys_days day, const std::string& name, const ListedMonth& month, int lunarDay,
                       const std::string& notes = "") {
    return std::string(weekdays[weekday{day}.c_encoding()]) + ", " + dateText(day) + ": " + name + "\n  " +
           lunarLine(month, lunarDay) + notes + "\n";
}

// An event of the list on day `day` of the month `month` (leap or not) of
// the lunar year `year`, kept there: on the 29th when that month lacks
// its 30th.
std::string keptIn(int year, int month, bool leap, int day, const std::string& name,
                   const std::string& note = "") {
    const ListedMonth& listed = listedMonth(year, month, leap);
    const int kept = std::min(day, listed.length);
    return occurrence(listed.firstDay + days{kept - 1}, name, listed, kept,
                      note + (kept < day ? shortMonthNote : ""));
}

struct Custom {
    const char* what;
    std::string list;
    std::vector<std::string> arguments;
    std::string expected;
};

TEST(LunarEventsCustoms, KeepsEachCustomOnItsDay) {
    const std::string leap2 = " (ngay cua thang 2 nhuan)";
    const std::string leap4 = " (ngay cua thang 4 nhuan)";
    const Custom customs[] = {
        // 2023 has a leap month 2, 2024 none, 2042 one again.
        {"a death in leap month 2, a year without one",
         "15/2N Gio cu\n",
         {"2024"},
         keptIn(2024, 2, false, 15, "Gio cu", leap2)},
        {"a death in leap month 2, a year without one, kept in the leap month",
         "15/2N Gio cu\n",
         {"--leap-kept-in-leap", "2024"},
         keptIn(2024, 2, false, 15, "Gio cu", leap2)},
        {"a death in leap month 2, a year with one",
         "15 2N Gio cu\n",
         {"2042"},
         keptIn(2042, 2, false, 15, "Gio cu", leap2)},
        {"a death in leap month 2, a year with one, kept in the leap month",
         "15 2n Gio cu\n",
         {"--leap-kept-in-leap", "2042"},
         keptIn(2042, 2, true, 15, "Gio cu", leap2)},
        {"an ordinary month's date beside it, kept in the leap month",
         "15/2 Gio ong\n15/2N Gio cu\n",
         {"--leap-kept-in-leap", "2042"},
         keptIn(2042, 2, false, 15, "Gio ong") + keptIn(2042, 2, true, 15, "Gio cu", leap2)},
        // Leap month 4 of 2020; month 4 of 2021 has 29 days, 2022 30.
        {"a death on day 30 of a leap month",
         "30/4N/2020 Gio ba\n",
         {"2020", "2022"},
         keptIn(2021, 4, false, 30, "Gio ba (gio dau)", leap4) +
             keptIn(2022, 4, false, 30, "Gio ba (gio het)", leap4)},
        {"a death in 1800: gio dau in 1801",
         "1/1/1800 Gio to\n",
         {"1800", "1803"},
         keptIn(1801, 1, false, 1, "Gio to (gio dau)") + keptIn(1802, 1, false, 1, "Gio to (gio het)") +
             keptIn(1803, 1, false, 1, "Gio to")},
        {"a death in 2199: nothing within the table", "1/1/2199 Gio chau\n", {"2199"}, ""},
        {"a birth in 2199, its year itself",
         "5/5/2199 Sinh nhat chat\n",
         {"2199"},
         keptIn(2199, 5, false, 5, "Sinh nhat chat (0 tuoi)")},
        // 2023, the year of the gio dau, has 13 months.
        {"gio dau and gio het across a year with a leap month",
         "10 3 2022 GIỖ ông\n",
         {"2022", "2025"},
         keptIn(2023, 3, false, 10, "GIỖ ông (gio dau)") + keptIn(2024, 3, false, 10, "GIỖ ông (gio het)") +
             keptIn(2025, 3, false, 10, "GIỖ ông")},
        {"gio het in the third year",
         "10/3/2022 giỗ ông\n",
         {"--gio-het=3", "2023", "2026"},
         keptIn(2023, 3, false, 10, "giỗ ông (gio dau)") + keptIn(2024, 3, false, 10, "giỗ ông") +
             keptIn(2025, 3, false, 10, "giỗ ông (gio het)") + keptIn(2026, 3, false, 10, "giỗ ông")},
        {"a birth's age in its year and 100 years on",
         "10/3/1926 Sinh nhat ba\n",
         {"1926", "1927"},
         keptIn(1926, 3, false, 10, "Sinh nhat ba (0 tuoi)") +
             keptIn(1927, 3, false, 10, "Sinh nhat ba (1 tuoi)")},
        {"a birth 100 years on",
         "10/3/1926 Sinh nhat ba\n",
         {"2026"},
         keptIn(2026, 3, false, 10, "Sinh nhat ba (100 tuoi)")},
        {"a birth in a leap month, with its year",
         "1/2N/2023 Sinh nhat be\n",
         {"2023", "2024"},
         keptIn(2023, 2, false, 1, "Sinh nhat be (0 tuoi)", leap2) +
             keptIn(2024, 2, false, 1, "Sinh nhat be (1 tuoi)", leap2)},
        // The eve of a mung 1 is the last day of the month before, here of
        // the lunar year before, and carries the gio dau of its anniversary.
        {"the eve of a mung 1 Tet",
         "1/1/2025 Gio ong\n",
         {"--eve", "2026"},
         keptIn(2025, 12, false, 29, "Tien thuong: Gio ong (gio dau)") +
             keptIn(2026, 1, false, 1, "Gio ong (gio dau)")},
        {"no eve for a birthday",
         "10 3 Sinh nhat\n",
         {"--eve", "2026"},
         keptIn(2026, 3, false, 10, "Sinh nhat")},
    };
    for (const Custom& custom : customs) {
        const RunResult result = run(custom.arguments, custom.list);
        EXPECT_EQ(result.status, 0) << custom.what << ": " << result.err;
        EXPECT_EQ(result.err, "") << custom.what;
        EXPECT_EQ(result.out, custom.expected) << custom.what;
    }
}

// On Tet 2026 the festivals, then mung 1, then the eve of mung 2, then the
// list's events in list order.
TEST(LunarEventsCustoms, OrdersADayFestivalsMonthlyEvesThenTheList) {
    const RunResult result =
        run({"--festivals", "--monthly", "--eve", "2026"}, "1/1 Gio A\n2 1 Gio B\n1 1 Le\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const ListedMonth& tet = listedMonth(2026, 1, false);
    const std::string day =
        std::string(weekdays[weekday{tet.firstDay}.c_encoding()]) + ", " + dateText(tet.firstDay) + ": ";
    std::vector<std::string> names;
    for (const std::string& line : splitLines(result.out)) {
        if (line.rfind(day, 0) == 0) {
            names.push_back(line.substr(day.size()));
        }
    }
    ASSERT_GE(names.size(), 4U);
    EXPECT_EQ(names[0].rfind("Tet Nguyen Dan", 0), 0U) << names[0];
    const std::vector<std::string> last(names.end() - 4, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Mung 1 thang Gieng", "Tien thuong: Gio B", "Gio A", "Le"}));
}

struct Refusal {
    std::string list;
    std::vector<std::string> arguments;
    int status;
    std::string message;
};

void expectRefused(const Refusal& refusal) {
    const RunResult result = run(refusal.arguments, refusal.list);
    EXPECT_EQ(result.status, refusal.status) << refusal.list;
    EXPECT_EQ(result.err, refusal.message) << refusal.list;
    EXPECT_EQ(result.out, "") << refusal.list;
}

TEST(LunarEventsCustoms, RefusesWhatCannotBeRead) {
    const std::string leapHint =
        "ten bat dau bang \"nhuan\"; thang 2 nhuan viet la 2N, nhu \"15/2N Gio cu\"\n";
    const std::string usage = "Xem: lunarevents --help\n";
    const Refusal refusals[] = {
        {"15 2 nhuận Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: " + leapHint},
        {"# cu\n15 2 NHUAN gio cu\n", {"2026"}, 1, "Loi: dong 2: " + leapHint},
        {"15 2 Nhuận\n", {"2026"}, 1, "Loi: dong 1: " + leapHint},
        {"15/2N/2024 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam 2024 khong co thang 2 nhuan\n"},
        {"15 2N 2025 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam 2025 khong co thang 2 nhuan\n"},
        {"15/2N/20x3 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam phai la so tu 1800 den 2199\n"},
        {"15/2/1799 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam phai la so tu 1800 den 2199\n"},
        {"15 2 2200 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam phai la so tu 1800 den 2199\n"},
        {"15/2/20230 Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam phai la so tu 1800 den 2199\n"},
        {"15/2/ Giỗ cụ\n", {"2026"}, 1, "Loi: dong 1: nam phai la so tu 1800 den 2199\n"},
        {"15/2/2023\n", {"2026"}, 1, "Loi: dong 1: thieu ten\n"},
        {"15 2 2023\n", {"2026"}, 1, "Loi: dong 1: thieu ten\n"},
        {"15/2N Gio cu\n15/2N Gio cu\n", {"2026"}, 1, "Loi: dong 2 trung voi dong 1\n"},
        {"15/2/1990 Gio cu\n15/2/1991 Gio cu\n", {"2026"}, 1, "Loi: dong 2 trung voi dong 1\n"},
        {"15/N Gio cu\n", {"2026"}, 1, "Loi: dong 1: ngay va thang phai la so nguyen\n"},
        {"15/2NN Gio cu\n", {"2026"}, 1, "Loi: dong 1: ngay va thang phai la so nguyen\n"},
        {"1 1 Gio\n",
         {"--remind=31", "2026"},
         2,
         "Loi: --remind can so ngay tu 0 den 30, cach nhau bang dau phay\n" + usage},
        {"1 1 Gio\n",
         {"--remind=1,,3", "2026"},
         2,
         "Loi: --remind can so ngay tu 0 den 30, cach nhau bang dau phay\n" + usage},
        {"1 1 Gio\n",
         {"--remind=-1", "2026"},
         2,
         "Loi: --remind can so ngay tu 0 den 30, cach nhau bang dau phay\n" + usage},
        {"1 1 Gio\n",
         {"--name=", "2026"},
         2,
         "Loi: --name can ten tu 1 den 200 byte UTF-8, khong co ky tu dieu khien\n" + usage},
        {"1 1 Gio\n",
         {"--name=a\tb", "2026"},
         2,
         "Loi: --name can ten tu 1 den 200 byte UTF-8, khong co ky tu dieu khien\n" + usage},
        {"1 1 Gio\n",
         {"--name=" + std::string(201, 'x'), "2026"},
         2,
         "Loi: --name can ten tu 1 den 200 byte UTF-8, khong co ky tu dieu khien\n" + usage},
#ifndef _WIN32
        // A Windows command line is UTF-16: no argument there holds bytes
        // that are no UTF-8.
        {"1 1 Gio\n",
         {"--name=\xC3", "2026"},
         2,
         "Loi: --name can ten tu 1 den 200 byte UTF-8, khong co ky tu dieu khien\n" + usage},
#endif
    };
    for (const Refusal& refusal : refusals) {
        expectRefused(refusal);
    }
    // Accepted at their limits.
    EXPECT_EQ(run({"--remind=0,30", "--name=" + std::string(200, 'x'), "2026"}, "1 1 Gio\n").status, 0);
    EXPECT_EQ(run({"--gio-het=4", "2026"}, "1 1 Gio\n").status, 2);
}

// The list of the month-by-month comparison: deaths on the first and the
// last day of a month (their eves cross into the month, and the year,
// before), one in a leap month, and a birthday, which has no eve.
struct Listed {
    int day;
    int month;
    bool leap;
    bool death;
    const char* name;
};
constexpr Listed monthlyList[] = {
    {1, 1, false, true, "Gio A"},         {30, 12, false, true, "Gio B"}, {15, 2, true, true, "Gio C"},
    {15, 7, false, false, "Sinh nhat D"}, {1, 6, false, true, "Gio E"},
};

bool keptOn(const Listed& event, const ListedMonth& month, int lunarDay, bool leapKeptInLeap) {
    if (event.month != month.month) {
        return false;
    }
    const bool inLeapMonth = event.leap && leapKeptInLeap && hasLeapMonth(month.year, month.month);
    if (month.leap != inLeapMonth) {
        return false;
    }
    return event.day == lunarDay || (event.day == 30 && month.length == 29 && lunarDay == 29);
}

// What `lunarevents --monthly --eve [--leap-kept-in-leap] 1800 2199` gives
// for monthlyList, day by day from the listing.
std::string monthlyOutput(bool leapKeptInLeap) {
    std::string out;
    const sys_days last{2199y / December / 31};
    for (sys_days day{1800y / January / 1}; day <= last; day += days{1}) {
        const ListedMonth& month = monthHoldingIn(listedMonths(), day);
        const int lunarDay = static_cast<int>((day - month.firstDay).count()) + 1;
        const std::string monthName =
            std::string(lunarMonths[month.month - 1]) + (month.leap ? " nhuan" : "");
        if (lunarDay == 1) {
            out += occurrence(day, "Mung 1 thang " + monthName, month, lunarDay);
        } else if (lunarDay == 15) {
            out += occurrence(day, "Ram thang " + monthName, month, lunarDay);
        }
        const ListedMonth& nextMonth = monthHoldingIn(listedMonths(), day + days{1});
        const int nextDay = static_cast<int>((day + days{1} - nextMonth.firstDay).count()) + 1;
        for (const Listed& event : monthlyList) {
            if (event.death && keptOn(event, nextMonth, nextDay, leapKeptInLeap)) {
                out += occurrence(day, std::string("Tien thuong: ") + event.name, month, lunarDay);
            }
        }
        for (const Listed& event : monthlyList) {
            if (keptOn(event, month, lunarDay, leapKeptInLeap)) {
                std::string notes =
                    event.leap ? " (ngay cua thang " + std::to_string(event.month) + " nhuan)" : "";
                notes += event.day > lunarDay ? shortMonthNote : "";
                out += occurrence(day, event.name, month, lunarDay, notes);
            }
        }
    }
    return out;
}

std::string monthlyListText() {
    std::string text;
    for (const Listed& event : monthlyList) {
        text += std::to_string(event.day) + "/" + std::to_string(event.month) + (event.leap ? "N " : " ") +
                event.name + "\n";
    }
    return text;
}

class MonthlyAndEves : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(LunarEventsCustoms, MonthlyAndEves, testing::Values(false, true));

TEST_P(MonthlyAndEves, PutsTheNewEventsOnEveryLunarMonthOf1800To2199) {
    const bool leapKeptInLeap = GetParam();
    std::vector<std::string> arguments = {"--monthly", "--eve", "1800", "2199"};
    if (leapKeptInLeap) {
        arguments.insert(arguments.begin(), "--leap-kept-in-leap");
    }
    const RunResult result = run(arguments, monthlyListText());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string expected = monthlyOutput(leapKeptInLeap);
    EXPECT_EQ(firstDifference(result.out, expected), "");
    EXPECT_GT(splitLines(expected).size(), 25000U);
}

// FNV-1a of the bytes, as published (Fowler, Noll, Vo): 64 bits, offset
// basis 14695981039346656037, prime 1099511628211.
std::string fnv1aHex(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
    char text[17];
    (void)std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The VEVENTs of an iCalendar file, each whole, by UID.
std::map<std::string, std::string> eventsOf(std::string calendar) {
    // Lines ended by LF alone: on Windows the test runner gives standard
    // output's CRLF back as LF.
    std::erase(calendar, '\r');
    std::map<std::string, std::string> events;
    for (std::size_t begin = calendar.find("BEGIN:VEVENT\n"); begin != std::string::npos;
         begin = calendar.find("BEGIN:VEVENT\n", begin + 1)) {
        const std::size_t end = calendar.find("END:VEVENT\n", begin);
        const std::size_t uid = calendar.find("UID:", begin) + 4;
        events[calendar.substr(uid, calendar.find('\n', uid) - uid)] = calendar.substr(begin, end - begin);
    }
    return events;
}

// An event without its alarms.
std::string withoutAlarms(std::string event) {
    constexpr std::string_view alarmEnd = "END:VALARM\n";
    for (std::size_t begin = event.find("BEGIN:VALARM"); begin != std::string::npos;
         begin = event.find("BEGIN:VALARM")) {
        const std::size_t end = event.find(alarmEnd, begin) + alarmEnd.size();
        event.erase(begin, end - begin);
    }
    return event;
}

// A list on the 1st, 15th, 29th and 30th of every month, with names to
// escape, and for each event its month * 100 + day and its name.
struct UidList {
    std::string text;
    std::vector<std::pair<int, std::string>> events;
};
UidList uidList() {
    UidList list;
    for (int month = 1; month <= 12; ++month) {
        for (const int day : {1, 15, 29, 30}) {
            const std::string name = "Giỗ " + std::to_string(day) + "/" + std::to_string(month) + ", ông; bà";
            list.text += std::to_string(day) + "/" + std::to_string(month) + " " + name + "\n";
            list.events.emplace_back(month * 100 + day, name);
        }
    }
    return list;
}

// "event-", the lunar year, the month and day and the FNV-1a of the name,
// for every lunar year whose days fall in 1950 to 1980.
std::set<std::string> uidsOfBefore(const UidList& list) {
    std::set<std::string> uids;
    for (int year = 1949; year <= 1980; ++year) {
        for (const auto& [date, name] : list.events) {
            char uid[80];
            (void)std::snprintf(uid, sizeof uid, "event-%04d-%04d-%s@lunarevents.lich", year, date,
                                fnv1aHex(name).c_str());
            uids.insert(uid);
        }
    }
    return uids;
}

std::set<std::string> listedUidsOf(const std::map<std::string, std::string>& events) {
    std::set<std::string> uids;
    for (const auto& event : events) {
        if (event.first.rfind("event-", 0) == 0) {
            uids.insert(event.first);
        }
    }
    return uids;
}

// Every event of `before` in `after`, the same but for its alarms; the
// others of `after` mung 1 and ram or eves. Returns how many those are.
std::size_t expectOnlyAdded(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after) {
    for (const auto& [uid, event] : before) {
        const auto found = after.find(uid);
        if (found == after.end()) {
            ADD_FAILURE() << uid << " is gone with the new options";
        } else {
            EXPECT_EQ(withoutAlarms(found->second), event) << uid;
        }
    }
    std::size_t added = 0;
    for (const auto& event : after) {
        if (!before.contains(event.first)) {
            EXPECT_TRUE(event.first.rfind("monthly-", 0) == 0 || event.first.rfind("eve-", 0) == 0)
                << event.first;
            ++added;
        }
    }
    return added;
}

// The UIDs of the list's events with today's `options` among `expected`,
// and the file with the new options adding only new events.
void expectUidsKept(const std::vector<std::string>& options, const std::string& list,
                    const std::set<std::string>& expected) {
    std::vector<std::string> arguments = {"--ics"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"1950", "1980"});
    const RunResult before = run(arguments, list);
    ASSERT_EQ(before.status, 0) << before.err;
    const std::map<std::string, std::string> events = eventsOf(before.out);
    const std::set<std::string> listedUids = listedUidsOf(events);
    EXPECT_TRUE(std::includes(expected.begin(), expected.end(), listedUids.begin(), listedUids.end()))
        << "a UID of the list is not event-YEAR-MMDD-HASH";
    EXPECT_GT(listedUids.size(), 30U * 48U);
    arguments.insert(arguments.begin() + 1, {"--monthly", "--eve", "--remind=0,3", "--leap-kept-in-leap",
                                             "--gio-het=3", "--name=Ho"});
    const RunResult after = run(arguments, list);
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_GT(expectOnlyAdded(events, eventsOf(after.out)), 31U * 24U);
}

// For every list and every option there was before the new customs, the
// UIDs are what they were: "event-", the lunar year, the month and day
// and the FNV-1a of the name; and a file made with the new options holds
// every event of the file made without them, the same but for its alarms,
// so that importing it after the other adds only the new events.
TEST(LunarEventsCustoms, KeepsTheUidsOfEveryListAndOptionOfBefore) {
    const UidList list = uidList();
    const std::set<std::string> expected = uidsOfBefore(list);
    const std::vector<std::vector<std::string>> todaysOptions = {{},
                                                                 {"--festivals"},
                                                                 {"--terms"},
                                                                 {"--festivals", "--terms"},
                                                                 {"--historical"},
                                                                 {"--historical=south", "--festivals"}};
    for (const std::vector<std::string>& options : todaysOptions) {
        expectUidsKept(options, list.text, expected);
    }
}

} // namespace
