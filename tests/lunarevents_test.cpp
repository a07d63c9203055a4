// lunarevents end to end: the real program, its list in a file or on
// standard input, its whole output compared with what the generator's
// listings of the months, the terms and the festivals give; every message;
// the iCalendar file; and -o, which never leaves half a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#ifndef _WIN32
#include <unistd.h>

#include <csignal>
#include <cstring>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "day_marks_oracle.hpp"
#include "expect_run.hpp"
#include "grid_oracle.hpp"
#include "lunar_listing.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "test_folder.hpp"
#include "utf16.hpp"
#include "vietnamese_locale.hpp"

namespace {

using namespace lichtest;
using namespace std::chrono;
namespace fs = std::filesystem;

constexpr const char* shortMonthNote = " - thang thieu, lam vao ngay 29";

// The child inherits the test's environment, and so the iCalendar files'
// DTSTAMP from SOURCE_DATE_EPOCH.
void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    (void)_putenv_s(name, value);
#else
    (void)setenv(name, value, 1);
#endif
}

// Bytes as the test's runner shows what a program wrote to standard output:
// on Windows its CRLF turned back into LF, as for every program.
std::string shownByRunner(std::string bytes) {
#ifdef _WIN32
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) {
        bytes.erase(at, 1);
    }
#endif
    return bytes;
}

// A path in UTF-8, as the programs take it.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunResult run(const std::vector<std::string>& arguments, std::string_view input = "",
              RunOptions options = {}) {
    options.arguments = arguments;
    return runProgram(lunarevents, input, options);
}

// A folder of the test's own, empty at the start.
class LunarEvents : public testing::Test {
protected:
    void SetUp() override {
        folder_ = lichtest::freshTestFolder("lich-events-");
        setVariable("SOURCE_DATE_EPOCH", "1767225600"); // 1 January 2026
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The iCalendar file written with -o for `arguments`, byte for byte.
    std::string icalendarFile(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--ics", "-o", path("lich.ics")});
        const RunResult toFile = run(arguments);
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        return readFile(path("lich.ics"));
    }

    // The same, and the same as standard output gets.
    std::string icalendar(const std::vector<std::string>& arguments) const {
        std::string written = icalendarFile(arguments);
        std::vector<std::string> toStdout = arguments;
        toStdout.insert(toStdout.begin(), "--ics");
        EXPECT_EQ(run(toStdout).out, shownByRunner(written)) << "standard output is not what -o writes";
        return written;
    }

    std::string file(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    void expectRefused(const std::string& list, const std::string& message) const;

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
};

constexpr std::string_view familyList =
    "# ngay thang ten\n12 3 Giỗ ông nội\n30/12 Giỗ bà ngoại\n15 8 Sinh nhật âm lịch của bé Na\n";

// "Thu Hai, 16/2/2026: NAME" and the lunar line under it.
std::string occurrence(sys_days day, const std::string& name, const ListedMonth& month, int lunarDay,
                       const char* note = "") {
    return std::string(weekdays[weekday{day}.c_encoding()]) + ", " + dateText(day) + ": " + name + "\n  " +
           lunarLine(month, lunarDay) + note + "\n";
}

// A list with an event on every lunar day of every month, "D/M" for day D
// of month M, in the order of the months and then the days.
std::string everyDayList() {
    std::string list;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 30; ++day) {
            list += std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(day) + "/" +
                    std::to_string(month) + "\n";
        }
    }
    return list;
}

// What `lunarevents --terms --festivals FROM TO` answers for everyDayList(),
// from the listings alone: on each day the terms, the festivals, then the
// events of that lunar day (none in a leap month) and, on the 29th of a
// 29-day month, those of the 30th. For the calendar then in use `listing`,
// what `lunarevents --historical[=south] --terms FROM TO` answers: the span
// from Tet 1813 at the earliest, the days of its months, and no festivals.
std::string everyDayOutput(int from, int to, Listing listing = Listing::today) {
    const sys_days first = std::max(sys_days{year{from} / January / 1},
                                    listing == Listing::today ? sys_days{year{from} / January / 1}
                                                              : sys_days{1813y / February / 1});
    const sys_days last{year{to} / December / 31};
    const std::vector<ListedTerm> terms = termsIn(first, last);
    const std::vector<ListedFestival> festivals =
        listing == Listing::today ? festivalsIn(first, last) : std::vector<ListedFestival>{};
    std::size_t term = 0;
    std::size_t festival = 0;
    std::string out;
    for (sys_days day = first; day <= last; day += days{1}) {
        const ListedMonth& month = monthHoldingIn(calendarMonths(listing), day);
        const int lunarDay = static_cast<int>((day - month.firstDay).count()) + 1;
        for (; term < terms.size() && terms[term].day == day; ++term) {
            out += occurrence(day, solarTerms[terms[term].longitude / 15], month, lunarDay);
        }
        for (; festival < festivals.size() && festivals[festival].day == day; ++festival) {
            out += occurrence(day, festivals[festival].name + festivals[festival].marker, month, lunarDay);
        }
        if (!month.leap) {
            const std::string monthNumber = std::string("/").append(std::to_string(month.month));
            out += occurrence(day, std::to_string(lunarDay) + monthNumber, month, lunarDay);
            if (lunarDay == 29 && month.length == 29) {
                out +=
                    occurrence(day, std::string("30").append(monthNumber), month, lunarDay, shortMonthNote);
            }
        }
    }
    return out;
}

// The range in four parts, so that they run side by side.
class EventsEveryCentury : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Lunar, EventsEveryCentury, testing::Values(1800, 1900, 2000, 2100));

TEST_P(EventsEveryCentury, PutsEveryLunarDayTermAndFestivalOnItsSolarDay) {
    const int from = GetParam();
    const RunResult result =
        run({"--terms", "--festivals", std::to_string(from), std::to_string(from + 99)}, everyDayList());
    ASSERT_EQ(result.err, "");
    ASSERT_EQ(result.status, 0);
    // Line by line, so that a fault shows where it is.
    const std::vector<std::string> got = splitLines(result.out);
    const std::vector<std::string> expected = splitLines(everyDayOutput(from, from + 99));
    ASSERT_FALSE(expected.empty());
    for (std::size_t line = 0; line < std::min(got.size(), expected.size()); ++line) {
        ASSERT_EQ(got[line], expected[line]) << "line " << line + 1;
    }
    EXPECT_EQ(got.size(), expected.size());
}

// The events placed in the calendar then in use of the North and of the
// South, every lunar day of its years against the generator's listing, and
// the span of 1813 beginning on its Tet.
TEST_F(LunarEvents, PutsEveryLunarDayOnItsSolarDayInTheCalendarThenInUse) {
    const struct {
        const char* option;
        Listing listing;
    } calendars[] = {{"--historical", Listing::north}, {"--historical=south", Listing::south}};
    for (const auto& calendar : calendars) {
        const RunResult result = run({calendar.option, "--terms", "1813", "1976"}, everyDayList());
        const std::string expected = everyDayOutput(1813, 1976, calendar.listing);
        ASSERT_EQ(expected.substr(0, expected.find('\n')), "Thu Hai, 1/2/1813: 1/1");
        ASSERT_EQ(result.err, "") << calendar.option;
        ASSERT_EQ(result.status, 0) << calendar.option;
        EXPECT_EQ(firstDifference(result.out, expected), "") << calendar.option;
    }
}

// Before Tet 1813 there is no calendar then in use, after the checks of the
// years themselves.
TEST_F(LunarEvents, RefusesTheCalendarThenInUseBefore1813) {
    const std::string refusal = "Loi: lich dung luc do chi tinh tu Tet nam Quy Dau (1/2/1813)\n";
    expectRun(run({"--historical", "1812", "1813"}, familyList), "", refusal, 1, "1812 1813");
    expectRun(run({"--historical=south", "1800"}, familyList), "", refusal, 1, "1800");
    expectRun(run({"--historical", "1813", "1812"}, familyList), "", "Loi: nam dau lon hon nam cuoi\n", 1,
              "1813 1812");
    expectRun(run({"--historical=east", "1900"}, familyList), "",
              "Loi: tuy chon khong hop le: --historical=east\nXem: lunarevents --help\n", 2, "east");
    // Without the option, nothing changes before 1813.
    EXPECT_EQ(run({"1812"}, familyList).status, 0);
}

// The customs and the days the family of the sample keeps.
TEST_F(LunarEvents, KeepsTheFamilysDays) {
    const RunResult result = run({"2026", "2027", file("gio.txt", std::string(familyList))});
    expectRun(result,
              "Thu Hai, 16/2/2026: Giỗ bà ngoại\n"
              "  Am lich: ngay 29 thang Chap nam At Ty (2025) - thang thieu, lam vao ngay 29\n"
              "Thu Ba, 28/4/2026: Giỗ ông nội\n"
              "  Am lich: ngay 12 thang Ba nam Binh Ngo (2026)\n"
              "Thu Sau, 25/9/2026: Sinh nhật âm lịch của bé Na\n"
              "  Am lich: ngay 15 thang Tam nam Binh Ngo (2026)\n"
              "Thu Sau, 5/2/2027: Giỗ bà ngoại\n"
              "  Am lich: ngay 29 thang Chap nam Binh Ngo (2026) - thang thieu, lam vao ngay 29\n"
              "Chu Nhat, 18/4/2027: Giỗ ông nội\n"
              "  Am lich: ngay 12 thang Ba nam Dinh Mui (2027)\n"
              "Thu Tu, 15/9/2027: Sinh nhật âm lịch của bé Na\n"
              "  Am lich: ngay 15 thang Tam nam Dinh Mui (2027)\n",
              "", 0, "2026 2027");
    // 2025 has a leap 6th month: the 15th of month 6 is kept once, on
    // 9/7/2025, and not on 8/8/2025, the 15th of the leap month.
    expectRun(run({"2025"}, "15 6 Ram thang Sau\n"),
              "Thu Tu, 9/7/2025: Ram thang Sau\n  Am lich: ngay 15 thang Sau nam At Ty (2025)\n", "", 0,
              "15/6");
    // The 1st of month 12 misses the solar year 2025: an empty answer.
    expectRun(run({"2025"}, "1 12 Mung mot thang Chap\n"), "", "", 0, "1/12");
    // The same list from standard input, and a second word that is a year.
    EXPECT_EQ(run({"2026", "2027"}, familyList).out, result.out);
    EXPECT_EQ(run({"2026", "2027", "-"}, familyList).out, result.out);
    EXPECT_EQ(run({"2026"}, familyList).out, run({"2026", "2026"}, familyList).out);
}

// Without a list, the festivals alone: an empty standard input.
TEST_F(LunarEvents, PrintsTheFestivalsAlone) {
    const RunResult festivals = run({"--festivals", "2026"});
    ASSERT_EQ(festivals.status, 0) << festivals.err;
    const std::vector<std::string> lines = splitLines(festivals.out);
    ASSERT_EQ(lines.size(), 2U * 33U);
    EXPECT_EQ(lines[0], "Thu Nam, 1/1/2026: Tet Duong Lich (nghi)");
    EXPECT_EQ(lines[1], "  Am lich: ngay 13 thang Muoi Mot nam At Ty (2025)");
}

// Typed alone at a terminal, `lunarevents --festivals 2026` has no list to
// wait for: the year's festivals come at once, before anything is typed.
// Were it to read the terminal, they would come only after the Ctrl-D sent
// when the wait is over, which ends an empty list.
TEST_F(LunarEvents, ReadsNoListFromATerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo-terminals";
#endif
    const std::vector<std::string> arguments = {"--festivals", "2026"};
    const std::string festivals = run(arguments).out;
    const InteractiveRun typed =
        runInteractively(lunarevents, "\x04", festivals, Channel::terminal, {.arguments = arguments});
    EXPECT_EQ(typed.beforeInput, festivals);
    expectRun(typed.run, festivals, "", 0, "lunarevents --festivals 2026 on a terminal");
}

// The list in UTF-16, as Notepad's "Unicode" and PowerShell 5.1's ">" save
// it: little-endian, after its byte-order mark.
TEST_F(LunarEvents, ReadsAListInUtf16) {
    // ỗ is U+1ED7, ô U+00F4, and U+1F64F a pair of surrogates.
    const std::string utf16 = utf16Bytes(u"\uFEFF12 3 Gi\u1ED7 \u00F4ng \U0001F64F\r\n");
    const RunResult fromUtf8 = run({"2026"}, "12 3 Gi\xE1\xBB\x97 \xC3\xB4ng \xF0\x9F\x99\x8F\r\n");
    ASSERT_EQ(fromUtf8.status, 0) << fromUtf8.err;
    expectRun(run({"2026"}, utf16), fromUtf8.out, "", 0, "UTF-16LE");
    expectRun(run({"2026", file("gio.txt", utf16)}), fromUtf8.out, "", 0, "UTF-16LE file");
    // Without its mark, and with a surrogate that has no pair.
    expectRun(run({"2026"}, utf16Bytes(u"12 3 x\r\n")), "",
              "Loi: dong 1: co byte 0, nhu UTF-16 khong co dau BOM; hay luu danh sach bang UTF-8\n", 1,
              "no mark");
    expectRun(run({"2026"}, utf16Bytes(u"\uFEFF12 3 x\xD83Dy\n")), "", "Loi: dong 1: UTF-16 khong hop le\n",
              1, "a lone surrogate");
}

// A refused list: its message, with -o too, and no file left behind.
void LunarEvents::expectRefused(const std::string& list, const std::string& message) const {
    expectRun(run({"2026"}, list), "", message, 1, list);
    expectRun(run({"--ics", "-o", path("out.ics"), "2026"}, list), "", message, 1, list);
    EXPECT_TRUE(names().empty()) << list;
}

TEST_F(LunarEvents, RefusesBadListsWithTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"1 1 a\n\n31 3 x\n", "Loi: dong 3: ngay am lich phai tu 1 den 30\n"},
        {"12 13 x\n", "Loi: dong 1: thang phai tu 1 den 12\n"},
        {"12x 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen\n"},
        {"# a\n12 3\n", "Loi: dong 2: thieu ten\n"},
        {"12 3 \xC3\x28\n", "Loi: dong 1: ten khong phai UTF-8 hop le\n"},
        {"12 3 a\x01z\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)\n"},
        {"12 3 Gio\tong\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)\n"},
        {"1 1 Gi\xC3 \xA1\n", "Loi: dong 1: ten khong phai UTF-8 hop le\n"},
        {"12 3 " + std::string(201, 'a') + "\n", "Loi: dong 1: ten dai hon 200 byte\n"},
        {"1 1 a\n12 3 x\n2 2 b\n3 3 c\n12/3 x\n", "Loi: dong 5 trung voi dong 2\n"},
        {"", "Loi: khong co su kien nao\n"},
        {"# only comments\n\n", "Loi: khong co su kien nao\n"},
    };
    for (const auto& [list, message] : cases) {
        expectRefused(list, message);
    }
    std::string thousand;
    for (int event = 0; event < 1000; ++event) {
        thousand += std::to_string(event % 30 + 1) + " 1 su kien " + std::to_string(event) + "\n";
    }
    EXPECT_EQ(run({"2026"}, thousand).status, 0);
    expectRun(run({"2026"}, thousand + "1 2 one more\n"), "", "Loi: nhieu hon 1000 su kien\n", 1,
              "1001 events");
}

TEST_F(LunarEvents, RefusesBadYearsAndFiles) {
    const std::string list = file("gio.txt", std::string(familyList));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"2026x"}, "Loi: nam phai la so nguyen\n"},
        {{"abc", "2027"}, "Loi: nam phai la so nguyen\n"},
        {{"1799"}, "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {{"2200", list}, "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {{"2026", "2200", list}, "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {{"2026", "-5"}, "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {{"99999999999999999999", list}, "Loi: am lich chi tinh cho nam 1800 den 2199\n"},
        {{"2027", "2026", list}, "Loi: nam dau lon hon nam cuoi\n"},
        // A named file: its name and the cause, in the programs' own words.
        {{"2026", path("missing.txt")},
         "Loi: khong doc duoc " + path("missing.txt") + ": khong co tep nay\n"},
        // A third year, taken for the list.
        {{"2026", "2027", "2028"},
         "Loi: khong doc duoc 2028: khong co tep nay (sau hai nam la ten tep danh sach)\n"},
#ifdef _WIN32
        {{"2026", folder_.string()}, "Loi: khong doc duoc " + folder_.string() + ": khong co quyen\n"},
#else
        {{"2026", folder_.string()}, "Loi: khong doc duoc " + folder_.string() + ": day la thu muc\n"},
        {{"2026", path("gio.txt") + "/x"},
         "Loi: khong doc duoc " + path("gio.txt") + "/x: mot phan cua duong dan khong phai thu muc\n"},
#endif
    };
    for (const auto& [arguments, message] : cases) {
        expectRun(run(arguments, familyList), "", message, 1, arguments[0] + " " + arguments.back());
    }
}

TEST_F(LunarEvents, ReportsUsageErrorsWithStatus2) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "Loi: thieu doi so\n"},
        {{"2026", "gio.txt", "more"}, "Loi: thua doi so: more\n"},
        {{"2026", "2027", "gio.txt", "more"}, "Loi: thua doi so: more\n"},
        {{"--foo", "2026"}, "Loi: tuy chon khong hop le: --foo\n"},
        {{"2026", "-o"}, "Loi: tuy chon -o can mot gia tri\n"},
        {{"--ics=yes", "2026"}, "Loi: tuy chon --ics khong nhan gia tri\n"},
    };
    for (const auto& [arguments, message] : cases) {
        expectRun(run(arguments, familyList), "", message + "Xem: lunarevents --help\n", 2,
                  arguments.empty() ? "no arguments" : arguments.back());
    }
}

// The messages in Vietnamese, those that name the line at fault among them.
TEST_F(LunarEvents, RefusesInVietnamese) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const std::string list = file("gio.txt", std::string(familyList));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"2026", file("bad.txt", "1 1 a\n\n31 3 x\n")}, "Lỗi: dòng 3: ngày âm lịch phải từ 1 đến 30\n"},
        {{"2026", file("nameless.txt", "12 3\n")}, "Lỗi: dòng 1: thiếu tên sự kiện\n"},
        {{"2026", file("twice.txt", "12 3 x\n12/3 x\n")}, "Lỗi: dòng 2 trùng với dòng 1\n"},
        {{"2026", file("empty.txt", "")}, "Lỗi: không có sự kiện nào\n"},
        {{"2026x", list}, "Lỗi: năm phải là số nguyên\n"},
        {{"2200", list}, "Lỗi: âm lịch chỉ tính cho các năm từ 1800 đến 2199\n"},
        {{"2027", "2026", list}, "Lỗi: năm đầu lớn hơn năm cuối\n"},
        {{"2026", path("missing.txt")},
         "Lỗi: không đọc được " + path("missing.txt") + ": không có tệp này\n"},
        {{"2026", "2027", "2028"},
         "Lỗi: không đọc được 2028: không có tệp này (sau hai năm là tên tệp danh sách)\n"},
        {{"-o", path("no-such-folder/lich.ics"), "2026", list},
         "Lỗi: không ghi được " + path("no-such-folder/lich.ics") + ": không có thư mục này\n"},
        {{"-o", list, "2026", list}, "Lỗi: không ghi được " + list + ": đó là tệp danh sách\n"},
    };
    for (const auto& [arguments, message] : cases) {
        expectRun(run(arguments, "", {.locale = {vietnamese}}), "", message, 1,
                  arguments[0] + " " + arguments.back());
    }
    setVariable("SOURCE_DATE_EPOCH", "yesterday");
    expectRun(run({"--ics", "2026", list}, "", {.locale = {vietnamese}}), "",
              "Lỗi: SOURCE_DATE_EPOCH phải là số giây tính từ 1/1/1970, không quá năm 9999\n", 1,
              "SOURCE_DATE_EPOCH");
}

TEST_F(LunarEvents, ReadsNoInputItCannot) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows opens no directory as a file";
#else
    expectRun(run({"2026"}, "", {.input = Input::directory}), "", "Loi: khong doc duoc dau vao\n", 1,
              "stdin /");
#endif
}

TEST_F(LunarEvents, ReportsOutputItCannotWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /dev/full";
#else
    expectRun(run({"2026"}, familyList, {.stdoutToDevFull = true}), "", "Loi: khong ghi duoc ket qua\n", 1,
              "stdout /dev/full");
    expectRun(run({"-o", "/dev/full", "2026"}, familyList), "",
              "Loi: khong ghi duoc /dev/full: het cho tren dia\n", 1, "-o /dev/full");
    struct stat device {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "-o replaced /dev/full";
#endif
}

// A file of -o that cannot be written: its name and the cause, and
// nothing made.
TEST_F(LunarEvents, NamesTheOutputFileAndTheCause) {
    const std::string list = file("gio.txt", std::string(familyList));
    fs::create_directories(folder_ / "full-folder" / "x");
    const auto refusal = [](const std::string& output, const char* cause) {
        return std::pair<std::string, std::string>{output,
                                                   "Loi: khong ghi duoc " + output + ": " + cause + "\n"};
    };
    const std::pair<std::string, std::string> cases[] = {
        refusal(path("no-such-folder/lich.ics"), "khong co thu muc nay"),
        refusal(path("full-folder"), "day la thu muc"),
#ifndef _WIN32
        refusal(path("gio.txt") + "/lich.ics", "mot phan cua duong dan khong phai thu muc"),
        refusal(path(std::string(256, 'n')), "ten qua dai"),
#endif
    };
    for (const auto& [output, message] : cases) {
        expectRun(run({"-o", output, "2026", list}), "", message, 1, output);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"full-folder", "gio.txt"}));
}

// -o writes what standard output would get, text or iCalendar.
TEST_F(LunarEvents, WritesTheOutputFile) {
    const std::string list = file("gio.txt", std::string(familyList));
    for (const bool icalendar : {false, true}) {
        std::vector<std::string> arguments = {"2026", "2030", list};
        if (icalendar) {
            arguments.insert(arguments.begin(), "--ics");
        }
        const RunResult toStdout = run(arguments);
        ASSERT_EQ(toStdout.status, 0);
        arguments.insert(arguments.begin(), {"--output", path("lich.out")});
        expectRun(run(arguments), "", "", 0, "-o");
        EXPECT_EQ(shownByRunner(readFile(path("lich.out"))), toStdout.out);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"gio.txt", "lich.out"}));
}

// The temporary file's name fits wherever the target's name does: names of
// 255 bytes, the most that a folder takes, in ASCII and in Vietnamese.
TEST_F(LunarEvents, WritesAFileOfTheLongestName) {
    const std::string list = file("gio.txt", std::string(familyList));
    std::string vietnamese;
    for (int letter = 0; letter < 83; ++letter) {
        vietnamese += "\xE1\xBB\x85"; // ễ
    }
    for (const std::string& name :
         {std::string(251, 'a') + ".ics", vietnamese + ".ics", "a" + vietnamese + ".ics"}) {
        const fs::path output = folder_ / fs::u8path(name);
        expectRun(run({"-o", utf8(output), "2026", list}), "", "", 0, std::to_string(name.size()) + " bytes");
        EXPECT_EQ(shownByRunner(contentsOf(output)), run({"2026", list}).out);
        fs::remove(output);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"gio.txt"});
}

// Names in Vietnamese, of the list, of -o and of the folders they are in,
// as a Windows user has them ("...\\Nguyễn Văn Ánh\\Tải về\\"): on Windows
// too, where the programs take them in UTF-8 from the wide command line.
TEST_F(LunarEvents, TakesFileNamesInVietnamese) {
    const fs::path folder = folder_ / fs::u8path("Nguy\xE1\xBB\x85n V\xC4\x83n \xC3\x81nh") /
                            fs::u8path("T\xE1\xBA\xA3i v\xE1\xBB\x81");
    fs::create_directories(folder);
    const fs::path list = folder / fs::u8path("gi\xE1\xBB\x97.txt");
    std::ofstream(list, std::ios::binary) << familyList;
    const fs::path output = folder / fs::u8path("l\xE1\xBB\x8B"
                                                "ch.ics");
    const RunResult toStdout = run({"--ics", "2026", utf8(list)});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    expectRun(run({"--ics", "-o", utf8(output), "2026", utf8(list)}), "", "", 0, utf8(output));
    EXPECT_EQ(shownByRunner(contentsOf(output)), toStdout.out);
    // Run again, over the file of the first run.
    expectRun(run({"--ics", "-o", utf8(output), "2026", utf8(list)}), "", "", 0, utf8(output) + " again");
    const std::string missing = utf8(folder / fs::u8path("kh\xC3\xB4ng.txt"));
    expectRun(run({"2026", missing}), "", "Loi: khong doc duoc " + missing + ": khong co tep nay\n", 1,
              "a missing list");
}

// README.txt's own command, run twice: a name without a folder is a file of
// the current folder, and the second run replaces the first one's file.
TEST_F(LunarEvents, ReplacesAFileNamedWithoutItsFolder) {
    const std::string list = file("gio.txt", std::string(familyList));
    const std::string name = "lich-without-folder-" + folder_.filename().string() + ".ics";
    for (const char* run_ : {"first", "second"}) {
        expectRun(run({"--ics", "--festivals", "-o", name, "2026", "2050", list}), "", "", 0, run_);
    }
    EXPECT_EQ(readFile(name).rfind("BEGIN:VCALENDAR", 0), 0U);
    fs::remove(name);
}

// A device is written straight, no temporary file beside it: NUL on
// Windows, as /dev/null on Linux.
TEST_F(LunarEvents, WritesToADevice) {
#ifdef _WIN32
    constexpr const char* device = "NUL";
#else
    constexpr const char* device = "/dev/null";
#endif
    const std::string list = file("gio.txt", std::string(familyList));
    expectRun(run({"--ics", "-o", device, "2026", list}), "", "", 0, device);
    EXPECT_EQ(names(), std::vector<std::string>{"gio.txt"});
}

// "-o -" is standard output, as "-" for the list is standard input: no file
// named "-" is made.
TEST_F(LunarEvents, WritesStandardOutputForADash) {
    const std::string list = file("gio.txt", std::string(familyList));
    for (const char* format : {"--ics", "--festivals"}) {
        const RunResult toStdout = run({format, "2026", list});
        ASSERT_EQ(toStdout.status, 0);
        expectRun(run({format, "-o", "-", "2026", list}), toStdout.out, "", 0, "-o -");
        expectRun(run({format, "--output=-", "2026", list}), toStdout.out, "", 0, "--output=-");
    }
    EXPECT_FALSE(fs::exists("-")) << fs::current_path();
    EXPECT_EQ(names(), std::vector<std::string>{"gio.txt"});
}

// A run that fails leaves the old file as it was, and nothing beside it:
// a bad list, a bad year, a folder that is not there, a file where a
// folder should be.
TEST_F(LunarEvents, KeepsTheOldFileWhenARunFails) {
    const std::string list = file("gio.txt", std::string(familyList));
    const std::string bad = file("bad.txt", "40 1 x\n");
    file("lich.out", "the old calendar");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-o", path("lich.out"), "2026", bad},
          std::vector<std::string>{"-o", path("lich.out"), "2300", list},
          std::vector<std::string>{"-o", path("no-such-folder/lich.out"), "2026", list},
          std::vector<std::string>{"-o", path("gio.txt") + "/lich.out", "2026", list}}) {
        const RunResult failed = run(arguments);
        EXPECT_EQ(failed.status == 1 && failed.out.empty(), true) << arguments[1];
        EXPECT_EQ(readFile(path("lich.out")), "the old calendar") << arguments[1];
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"bad.txt", "gio.txt", "lich.out"}));
}

#ifndef _WIN32

// A disk that fills up halfway: RLIMIT_FSIZE fails the writes past 64 KB.
TEST_F(LunarEvents, LeavesNoHalfFileWhenTheDiskFills) {
    file("lich.ics", "the old calendar");
    const RunResult full = run({"--ics", "--terms", "--festivals", "-o", path("lich.ics"), "1800", "2199"},
                               familyList, {.outputSizeLimit = 65536});
    expectRun(full, "", "Loi: khong ghi duoc " + path("lich.ics") + ": tep qua lon\n", 1, "a full disk");
    EXPECT_EQ(readFile(path("lich.ics")), "the old calendar");
    EXPECT_EQ(names(), std::vector<std::string>{"lich.ics"});
}

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Whether a run with RunOptions::unprivileged can start lunarevents and
// write in `folder`: as root it runs as nobody, whom a build or a temporary
// folder private to root (a package build's) keeps out.
bool unprivilegedUserReaches(const fs::path& folder) {
    const RunResult reach =
        runProgram("/bin/sh", "",
                   {.unprivileged = true,
                    .arguments = {"-c", R"(test -x "$0" && test -w "$1")", lunarevents, folder.string()}});
    return reach.status == 0;
}

// A folder that anyone may write in, for a run as another user.
class LunarEventsAsUser : public LunarEvents {
protected:
    void SetUp() override {
        LunarEvents::SetUp();
        fs::permissions(folder_, fs::perms::all);
        if (!unprivilegedUserReaches(folder_)) {
            GTEST_SKIP() << "nobody cannot run " << lunarevents << " or write in " << folder_;
        }
    }
};

// Only what the user could overwrite with the shell's ">" is replaced: a
// read-only file is refused, though its folder lets anyone rename over it,
// before anything is written. Run as root, the program runs as nobody, and
// the file is another user's.
TEST_F(LunarEventsAsUser, ReplacesNoFileTheUserMayNotWrite) {
    const std::string list = file("gio.txt", std::string(familyList));
    const std::string target = file("lich.ics", "the old calendar");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    const RunOptions asUser{.unprivileged = true};
    expectRun(run({"-o", target, "2026", list}, "", asUser), "",
              "Loi: khong ghi duoc " + target + ": khong co quyen\n", 1, "a read-only file");
    EXPECT_EQ(readFile(target), "the old calendar");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, getuid()) << "the file changed hands";
    EXPECT_EQ(status.st_mode & 07777, 0444U);
    EXPECT_EQ(names(), (std::vector<std::string>{"gio.txt", "lich.ics"}));
    // The same user may replace a file that anyone may write.
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    expectRun(run({"-o", target, "2026", list}, "", asUser), "", "", 0, "a file anyone may write");
    EXPECT_NE(readFile(target), "the old calendar");
}

// The list is never replaced by what was made from it, whatever name -o
// gives it: the same one, another link to it, or a path through a link.
TEST_F(LunarEvents, NeverReplacesItsOwnList) {
    const std::string list = file("gio.txt", std::string(familyList));
    fs::create_hard_link(list, folder_ / "hard.txt");
    fs::create_symlink("gio.txt", folder_ / "link.txt");
    fs::create_directory(folder_ / "sub");
    for (const std::string& target :
         {list, path("hard.txt"), path("link.txt"), path("sub/../gio.txt"), path("./link.txt")}) {
        expectRun(run({"-o", target, "2026", list}), "",
                  "Loi: khong ghi duoc " + target + ": do la tep danh sach\n", 1, target);
        expectRun(run({"-o", target, "2026", path("link.txt")}), "",
                  "Loi: khong ghi duoc " + target + ": do la tep danh sach\n", 1, target + " from the link");
        EXPECT_EQ(readFile(list), familyList) << target;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"gio.txt", "hard.txt", "link.txt", "sub"}));
}

// A list of a thousand events: over 1800 to 2199, with the festivals and
// the terms, some hundred megabytes of iCalendar, which take long enough to
// write that a signal sent when the file is made finds the run still at it.
std::string thousandEvents() {
    std::string events;
    for (int event = 0; event < 1000; ++event) {
        events.append(std::to_string(event % 30 + 1))
            .append(" ")
            .append(std::to_string(event % 12 + 1))
            .append(" su kien ")
            .append(std::to_string(event))
            .append("\n");
    }
    return events;
}

// Ended by a signal, a run leaves the old file as it was and no temporary
// file beside it, and ends by that signal, as a shell sees it (130 for
// Ctrl-C).
TEST_F(LunarEvents, LeavesNoTemporaryFileWhenASignalEndsIt) {
    const std::string list = file("gio.txt", thousandEvents());
    const std::string target = file("lich.ics", "the old calendar");
    const std::vector<std::string> arguments{"--ics", "--festivals", "--terms", "-o",
                                             target,  "1800",        "2199",    list};
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGXFSZ}) {
        const RunResult ended =
            run(arguments, "", {.signalOnFileCreated = signal, .watchedFolder = folder_.string()});
        EXPECT_EQ(ended.status, 128 + signal) << strsignal(signal);
        EXPECT_EQ(readFile(target), "the old calendar") << strsignal(signal);
        EXPECT_EQ(names(), (std::vector<std::string>{"gio.txt", "lich.ics"})) << strsignal(signal);
    }
}

// So it does when it passes the file size limit of "ulimit -f".
TEST_F(LunarEvents, LeavesNoTemporaryFileAtTheFileSizeLimit) {
    const std::string list = file("gio.txt", thousandEvents());
    const std::string target = file("lich.ics", "the old calendar");
    const RunResult limited = run({"--ics", "-o", target, "1800", "2199", list}, "",
                                  {.outputSizeLimit = 65536, .fileSizeSignal = true});
    EXPECT_EQ(limited.status, 128 + SIGXFSZ);
    EXPECT_EQ(readFile(target), "the old calendar");
    EXPECT_EQ(names(), (std::vector<std::string>{"gio.txt", "lich.ics"}));
}

// Not the 0600 of a temporary file: that of the file replaced, or of any
// new file.
TEST_F(LunarEvents, GivesTheOutputFileItsPermissions) {
    file("kept.ics", "old");
    ASSERT_EQ(chmod(path("kept.ics").c_str(), 0640), 0);
    expectRun(run({"-o", path("kept.ics"), "2026"}, familyList), "", "", 0, "kept");
    EXPECT_EQ(modeOf(path("kept.ics")), 0640U);
    const mode_t before = umask(027);
    const RunResult created = run({"-o", path("new.ics"), "2026"}, familyList);
    umask(before);
    ASSERT_EQ(created.status, 0);
    EXPECT_EQ(modeOf(path("new.ics")), 0640U);
}

#endif

// The VEVENT of `calendar` whose UID begins with `uid`, from its UID line
// to its END line, with the rest of the UID cut to "...".
std::string eventOf(const std::string& calendar, const std::string& uid) {
    const std::size_t start = calendar.find("\r\nUID:" + uid);
    if (start == std::string::npos) {
        return "no UID " + uid;
    }
    const std::size_t uidEnd = calendar.find('@', start);
    const std::size_t end = calendar.find("END:VEVENT\r\n", start);
    return "UID:" + uid + "..." + calendar.substr(uidEnd, end - uidEnd);
}

// Whether every line ends in CRLF: as many LF as CRLF, and no CR elsewhere.
bool endsEveryLineInCrlf(const std::string& text) {
    const auto lineFeeds = std::count(text.begin(), text.end(), '\n');
    const auto carriageReturns = std::count(text.begin(), text.end(), '\r');
    std::ptrdiff_t lineEnds = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    return lineFeeds == lineEnds && carriageReturns == lineEnds && text.size() >= 2 &&
           text.compare(text.size() - 2, 2, "\r\n") == 0;
}

// iCalendar as RFC 5545 has it, byte for byte for a small list.
TEST_F(LunarEvents, WritesAnIcalendarFile) {
    const std::string calendar =
        icalendar({"--festivals", "2026", file("gio.txt", "30/12 Giỗ bà ngoại; bà cố\n12 3 Giỗ ông nội\n")});
    const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//lich//lunarevents ";
    ASSERT_EQ(calendar.substr(0, head.size()), head);
    const std::size_t productEnd = calendar.find("//VI\r\n");
    EXPECT_EQ(calendar.substr(productEnd, calendar.find("BEGIN:VEVENT") - productEnd),
              "//VI\r\nCALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\nX-WR-CALNAME:Lich am 2026\r\nNAME:Lich am "
              "2026\r\n");
    EXPECT_EQ(calendar.substr(calendar.size() - 27), "END:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(eventOf(calendar, "event-2025-1230-"),
              "UID:event-2025-1230-...@lunarevents.lich\r\n"
              "DTSTAMP:20260101T000000Z\r\n"
              "DTSTART;VALUE=DATE:20260216\r\n"
              "DTEND;VALUE=DATE:20260217\r\n"
              "SUMMARY:Giỗ bà ngoại\\; bà cố\r\n"
              "DESCRIPTION:Am lich: ngay 29 thang Chap nam At Ty (2025) - thang thieu\\, la\r\n"
              " m vao ngay 29\r\n"
              "TRANSP:TRANSPARENT\r\n");
    EXPECT_EQ(eventOf(calendar, "festival-2026-tet-nguyen-dan"),
              "UID:festival-2026-tet-nguyen-dan...@lunarevents.lich\r\n"
              "DTSTAMP:20260101T000000Z\r\n"
              "DTSTART;VALUE=DATE:20260217\r\n"
              "DTEND;VALUE=DATE:20260218\r\n"
              "SUMMARY:Tet Nguyen Dan (nghi)\r\n"
              "DESCRIPTION:Am lich: mung 1 thang Gieng nam Binh Ngo (2026)\r\n"
              "TRANSP:TRANSPARENT\r\n");
    // The end of the year: DTEND in the next one.
    EXPECT_EQ(eventOf(calendar, "festival-2026-le-giang-sinh").find("DTEND;VALUE=DATE:20261226\r\n") !=
                  std::string::npos,
              true);
    // Every line ends in CRLF, on Windows too.
    EXPECT_TRUE(endsEveryLineInCrlf(calendar));
}

std::set<std::string> uidsOf(const std::string& calendar, std::size_t& count) {
    std::set<std::string> uids;
    count = 0;
    for (std::size_t at = calendar.find("\r\nUID:"); at != std::string::npos;
         at = calendar.find("\r\nUID:", at + 1)) {
        uids.insert(calendar.substr(at + 6, calendar.find("\r\n", at + 6) - at - 6));
        ++count;
    }
    return uids;
}

// `calendar` with every DTSTAMP of `from` made `to`.
std::string withStamp(std::string calendar, const std::string& from, const std::string& to) {
    const std::string line = "DTSTAMP:" + from;
    for (std::size_t at = calendar.find(line); at != std::string::npos; at = calendar.find(line, at)) {
        calendar.replace(at, line.size(), "DTSTAMP:" + to);
    }
    return calendar;
}

// The same event of the same year keeps its UID from run to run, whatever
// the span; no two share one.
TEST_F(LunarEvents, GivesEveryEventAStableUid) {
    const std::string list =
        file("gio.txt", everyDayList() + std::string(familyList.substr(familyList.find('\n') + 1)));
    std::size_t count = 0;
    const std::set<std::string> uids =
        uidsOf(icalendarFile({"--terms", "--festivals", "1800", "2199", list}), count);
    EXPECT_GT(count, 150000U);
    EXPECT_EQ(uids.size(), count) << "two events share a UID";
    std::size_t partCount = 0;
    const std::set<std::string> partUids =
        uidsOf(icalendarFile({"--terms", "--festivals", "2026", "2027", list}), partCount);
    EXPECT_GT(partCount, 700U);
    EXPECT_TRUE(std::includes(uids.begin(), uids.end(), partUids.begin(), partUids.end()))
        << "a UID of 2026 and 2027 is not in the whole range";
}

// The festivals that lunarevents 1.1.0 gave keep the UIDs it gave them, so
// that a file made now updates the events that an older one put into a
// calendar instead of doubling them: these are its UIDs for 1990 and 2026,
// written out as it wrote them. The festivals added since have UIDs of
// their own, Quoc Khanh's second day of 1977 to 1994 too.
TEST_F(LunarEvents, KeepsTheUidsOfTheFestivalsOfVersion110) {
    const char* const slugs[] = {
        "tet-duong-lich",
        "quoc-te-phu-nu",
        "ngay-giai-phong-mien-nam",
        "quoc-te-lao-dong",
        "quoc-te-thieu-nhi",
        "quoc-khanh",
        "ngay-phu-nu-viet-nam",
        "ngay-nha-giao-viet-nam",
        "le-giang-sinh",
        "tet-nguyen-dan",
        "tet-nguyen-tieu",
        "tet-han-thuc",
        "gio-to-hung-vuong",
        "le-phat-dan",
        "tet-doan-ngo",
        "le-vu-lan",
        "tet-trung-thu",
        "ong-cong-ong-tao",
        "giao-thua",
    };
    for (const int year : {1990, 2026}) {
        std::size_t count = 0;
        const std::set<std::string> uids =
            uidsOf(icalendarFile({"--festivals", std::to_string(year - 1), std::to_string(year + 1)}), count);
        EXPECT_EQ(uids.size(), count) << year;
        for (const char* slug : slugs) {
            const std::string uid = "festival-" + std::to_string(year) + "-" + slug + "@lunarevents.lich";
            EXPECT_TRUE(uids.contains(uid)) << uid;
        }
    }
    std::size_t count = 0;
    const std::set<std::string> uids = uidsOf(icalendarFile({"--festivals", "1980"}), count);
    EXPECT_TRUE(uids.contains("festival-1980-quoc-khanh-ngay-thu-hai@lunarevents.lich"));
    EXPECT_TRUE(uids.contains("festival-1980-thanh-lap-quan-doi-nhan-dan-viet-nam@lunarevents.lich"));
}

// `calendar` without its SUMMARY and DESCRIPTION lines and its name,
// continuations and all: what a reader sees in the language of the run.
std::string withoutTexts(const std::string& calendar) {
    std::string kept;
    bool skipping = false;
    for (std::size_t at = 0; at < calendar.size();) {
        const std::size_t lineFeed = calendar.find('\n', at);
        const std::size_t end = lineFeed == std::string::npos ? calendar.size() : lineFeed + 1;
        const std::string_view line(calendar.data() + at, end - at);
        if (line[0] != ' ') {
            skipping = line.starts_with("SUMMARY:") || line.starts_with("DESCRIPTION:") ||
                       line.starts_with("X-WR-CALNAME:") || line.starts_with("NAME:");
        }
        if (!skipping) {
            kept += line;
        }
        at = end;
    }
    return kept;
}

// In another time zone, at another time: the same bytes but for the
// DTSTAMP. In Vietnamese the same file but for what it says to a reader:
// the same UIDs and PRODID above all, which a calendar that imported the
// file in one locale matches on in the other.
TEST_F(LunarEvents, WritesTheSameFileEverywhere) {
    const std::vector<std::string> span = {"--ics", "--terms", "--festivals",
                                           "2026",  "2027",    file("gio.txt", std::string(familyList))};
    const std::string here = run(span).out;
    setVariable("SOURCE_DATE_EPOCH", "0");
    const std::string elsewhere = run(span, "", {.timeZone = "America/New_York"}).out;
    EXPECT_NE(elsewhere, here);
    EXPECT_EQ(withStamp(elsewhere, "19700101T000000Z", "20260101T000000Z"), here);
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const std::string inVietnamese =
        run(span, "", {.locale = {"LC_ALL=vi_VN.UTF-8", "LANG=vi_VN.UTF-8"}}).out;
    EXPECT_NE(inVietnamese, elsewhere);
    EXPECT_EQ(withoutTexts(inVietnamese), withoutTexts(elsewhere));
    EXPECT_NE(inVietnamese.find("\nSUMMARY:Tết Nguyên đán (nghỉ)"), std::string::npos);
}

TEST_F(LunarEvents, RefusesAMalformedSourceDateEpoch) {
    setVariable("SOURCE_DATE_EPOCH", "yesterday");
    expectRun(run({"--ics", "2026"}, familyList), "",
              "Loi: SOURCE_DATE_EPOCH phai la so giay tu 1/1/1970, den nam 9999\n", 1, "SOURCE_DATE_EPOCH");
    // Text output has no time stamp, and does not look.
    EXPECT_EQ(run({"2026"}, familyList).status, 0);
}

} // namespace
