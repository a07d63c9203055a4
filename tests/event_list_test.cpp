// The reader of lunarevents' list, in-process: every form a line may take,
// every message with its line, and the limits of the fixed table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "event_list.hpp"
#include "utf16.hpp"

namespace {

using lich::EventList;
using lich::EventListReader;
using lichtest::utf16Bytes;
using namespace std::literals;

// The list is too large for a test's stack frame.
std::unique_ptr<EventList> readList(std::string_view text) {
    // The reader is given a reference to the list and fills it in place, so the list has to
    // outlive the reader. Here it does, as ownership passes to the caller only on return.
    auto list = std::make_unique<EventList>();
    EventListReader reader(*list);
    // The whole text goes in as one piece, and finish must follow: only then is it known that no
    // more text comes, which settles a last line without a line break, such as the "2 2 b" of "1 1
    // a\n2 2 b".
    reader.feed(text);
    reader.finish();
    return list;
}

// Gives the text of the list's mistake, or an empty string when there is none. The tests use the
// empty string as their sign of success.
std::string messageOf(std::string_view text) {
    const std::unique_ptr<EventList> list = readList(text);
    char message[96];
    // The size of the array goes along as the bound for the text. Returning the array then builds
    // a std::string from it, so nothing points into the local buffer afterwards.
    lich::formatEventListError(*list, message, sizeof message);
    return message;
}

// The name is only a view, so the text behind it must last until expectEvents returns. Lines count
// from 1, and comments and blank lines count as well.
struct Expected {
    int day;
    int month;
    std::string_view name;
    int line;
};

// "12/3 Giỗ ông nội (line 2)" for each event, a line each.
std::string described(int day, int month, std::string_view name, int line) {
    // Wanted and actual events are both turned into text here, so one string comparison covers all
    // the fields and a failure shows readable lines.
    return std::to_string(day) + "/" + std::to_string(month) + " " + std::string(name) + " (line " +
           std::to_string(line) + ")\n";
}

std::string describedList(const EventList& list) {
    std::string text;
    // Only the first count entries belong to the list; what the rest of the fixed table holds is
    // not looked at.
    for (int at = 0; at < list.count; ++at) {
        const lich::ListedEvent& event = list.events[at];
        // The name is NUL-terminated too, at its length.
        text += described(event.day, event.month, event.name, event.line);
        // A view made from the bare array runs to the first NUL, while nameText gives the name as
        // the list knows it. If the two lengths differ, the extra line matches no wanted text and
        // the test fails.
        if (std::string_view(event.name).size() != event.nameText().size()) {
            text += "(not NUL-terminated)\n";
        }
    }
    return text;
}

void expectEvents(const std::string& text, std::initializer_list<Expected> expected) {
    std::string wanted;
    for (const Expected& event : expected) {
        wanted += described(event.day, event.month, event.name, event.line);
    }
    // The message is checked as well as the events, because the events before a mistake stay in
    // the list and could look right by themselves.
    EXPECT_EQ(messageOf(text), "") << text;
    EXPECT_EQ(describedList(*readList(text)), wanted) << text;
}

TEST(EventList, ReadsTheFormsOfALine) {
    expectEvents(
        "# ngay thang ten\n12 3 Giỗ ông nội\n30/12 Giỗ bà ngoại\n15 8 Sinh nhật âm lịch của bé Na\n",
        {{12, 3, "Giỗ ông nội", 2}, {30, 12, "Giỗ bà ngoại", 3}, {15, 8, "Sinh nhật âm lịch của bé Na", 4}});
    // White space of any length around the fields, tabs too; inside the
    // name, spaces stay as they are.
    expectEvents("  \t 1 \t 1 \t Tet  of the   year \t  \n", {{1, 1, "Tet  of the   year", 1}});
    // Dates are compared by value: "01/01" gives day 1 and month 1, and a plus sign is accepted.
    expectEvents("01/01 leading zeros\n+2 +3 signs\n", {{1, 1, "leading zeros", 1}, {2, 3, "signs", 2}});
    // "#" starts a comment only as the first character of a line.
    expectEvents("   # comment\n\n \t \n5 5 a # b\n", {{5, 5, "a # b", 4}});
    // A name may hold "/" and digits, and be one byte.
    expectEvents("1 2 3/4\n7 7 x\n", {{1, 2, "3/4", 1}, {7, 7, "x", 2}});
}

struct LineCase {
    std::string_view line;
    std::string_view name;
    int day;
    int month;
    int year;
    bool leap;
    bool death;
};

// "15/2N/2023 death: Giỗ cụ": what a line was read as.
std::string describedDate(int day, int month, bool leap, int year, bool death, std::string_view name) {
    return std::to_string(day) + "/" + std::to_string(month) + (leap ? "N" : "") + "/" +
           std::to_string(year) + (death ? " death: " : ": ") + std::string(name);
}

void expectRead(const LineCase& line) {
    const std::unique_ptr<EventList> list = readList(line.line);
    ASSERT_EQ(messageOf(line.line), "") << line.line;
    ASSERT_EQ(list->count, 1) << line.line;
    const lich::ListedEvent& event = list->events[0];
    EXPECT_EQ(describedDate(event.day, event.month, event.leap, event.year, event.death, event.nameText()),
              describedDate(line.day, line.month, line.leap, line.year, line.death, line.name));
    const std::string plain = "1 1 " + std::string(line.name);
    EXPECT_EQ(event.nameHash, readList(plain)->events[0].nameHash) << line.line;
}

// A leap month's "N" and the lunar year, in each form a line may take;
// whether the name makes it a death anniversary; the name's hash the same
// as without them, so that the events keep their identifiers.
TEST(EventList, ReadsALeapMonthAndAYear) {
    const LineCase cases[] = {
        {"15/2N Giỗ cụ", "Giỗ cụ", 15, 2, 0, true, true},
        {"15 2n Giỗ cụ", "Giỗ cụ", 15, 2, 0, true, true},
        {"15/2/1990 gio ong", "gio ong", 15, 2, 1990, false, true},
        {"15 2 1990 GIỖ ông", "GIỖ ông", 15, 2, 1990, false, true},
        {"15\t2\t1990\tGiỗ ông", "Giỗ ông", 15, 2, 1990, false, true},
        {"15/2N/2023 Giỗ cụ", "Giỗ cụ", 15, 2, 2023, true, true},
        {"15 2N 2023 Giỗ cụ", "Giỗ cụ", 15, 2, 2023, true, true},
        {"1/1/1800 Sinh nhat", "Sinh nhat", 1, 1, 1800, false, false},
        {"30 12 2199 Sinh nhat", "Sinh nhat", 30, 12, 2199, false, false},
        // Only a first word of four digits is the year.
        {"15 2 199 nam", "199 nam", 15, 2, 0, false, false},
        {"15 2 19900 nam", "19900 nam", 15, 2, 0, false, false},
        {"15 2 1990x nam", "1990x nam", 15, 2, 0, false, false},
        {"15 2 Ngay 1990", "Ngay 1990", 15, 2, 0, false, false},
        {"15 2 Giorgio", "Giorgio", 15, 2, 0, false, true},
        {"15 2 Gi", "Gi", 15, 2, 0, false, false},
        {"15 2 Nhuong", "Nhuong", 15, 2, 0, false, false},
    };
    for (const LineCase& line : cases) {
        expectRead(line);
    }
}

TEST(EventList, TakesWhatWindowsNotepadWrites) {
    expectEvents("\xEF\xBB\xBF"
                 "12 3 Giỗ ông nội\r\n\r\n# c\r\n30/12 Giỗ bà ngoại\r\n",
                 {{12, 3, "Giỗ ông nội", 1}, {30, 12, "Giỗ bà ngoại", 4}});
    // The last line needs no line break.
    expectEvents("1 1 a\n2 2 b", {{1, 1, "a", 1}, {2, 2, "b", 2}});
    // A carriage return is dropped at the end of the input too, with no line feed behind it.
    expectEvents("1 1 a\r", {{1, 1, "a", 1}});
    // A byte-order mark counts only at the very start.
    EXPECT_EQ(messageOf("1 1 a\n\xEF\xBB\xBF"
                        "2 2 b\n"),
              "Loi: dong 2: ngay va thang phai la so nguyen");
    // Part of a mark is no mark.
    EXPECT_EQ(messageOf("\xEF\xBB"
                        "1 1 a\n"),
              "Loi: dong 1: ngay va thang phai la so nguyen");
    // A mark with nothing after it is an empty list, whereas two of its three bytes are an
    // ordinary line that starts with no number.
    EXPECT_EQ(readList("\xEF\xBB\xBF")->count, 0);
    EXPECT_EQ(messageOf("\xEF\xBB\xBF"), "");
    EXPECT_EQ(messageOf("\xEF\xBB"), "Loi: dong 1: ngay va thang phai la so nguyen");
}

// A list in UTF-16 after its byte-order mark is the same list in UTF-8,
// fed whole or a byte at a time; without its mark, or with half a
// surrogate pair or half a unit, it is refused.
TEST(EventList, ReadsUtf16AfterItsMark) {
    const std::u16string_view list = u"\uFEFF12 3 Gi\u1ED7 \u00F4ng\r\n\r\n30/12 \U0001F64F b\u00E0\n";
    for (const bool littleEndian : {true, false}) {
        const std::string bytes = utf16Bytes(list, littleEndian);
        expectEvents(bytes, {{12, 3, "Giỗ ông", 1}, {30, 12, "\xF0\x9F\x99\x8F bà", 3}});
        auto byByte = std::make_unique<EventList>();
        EventListReader reader(*byByte);
        for (const char byte : bytes) {
            reader.feed(static_cast<unsigned char>(byte));
        }
        reader.finish();
        EXPECT_EQ(describedList(*byByte), describedList(*readList(bytes)));
    }
    const std::pair<std::string, std::string_view> refused[] = {
        {utf16Bytes(u"12 3 x\n", true),
         "Loi: dong 1: co byte 0, nhu UTF-16 khong co dau BOM; hay luu danh sach bang UTF-8"},
        {utf16Bytes(u"\uFEFF1 1 a\n2 2 \xD83D\n", true), "Loi: dong 2: UTF-16 khong hop le"},
        {utf16Bytes(u"\uFEFF1 1 a\xDE4F\n", true), "Loi: dong 1: UTF-16 khong hop le"},
        {utf16Bytes(u"\uFEFF1 1 a\xD83D", true), "Loi: dong 1: UTF-16 khong hop le"},
        {utf16Bytes(u"\uFEFF1 1 a", true) + "b", "Loi: dong 1: UTF-16 khong hop le"},
        {utf16Bytes(u"\uFEFF1 1 a\tb", true), "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},
        {utf16Bytes(u"\uFEFF1 1 a\u0000b"sv, true), "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},
    };
    for (const auto& [bytes, message] : refused) {
        EXPECT_EQ(messageOf(bytes), message) << message;
    }
}

// Blank lines are counted as far as an int goes: a list of more lines is
// refused, where the count would wrap round to "dong -2147483647".
TEST(EventList, RefusesMoreLinesThanItCounts) {
    auto list = std::make_unique<EventList>();
    EventListReader reader(*list);
    const std::string blankLines(std::size_t{1} << 20, '\n');
    for (int block = 0; block < 2047; ++block) {
        reader.feed(blankLines);
    }
    reader.feed(std::string_view(blankLines).substr(2));
    reader.feed("x\n");
    char message[96];
    lich::formatEventListError(*list, message, sizeof message);
    EXPECT_EQ(std::string(message), "Loi: dong 2147483647: ngay va thang phai la so nguyen");
    reader.feed("\n\n");
    EventListReader more(*list);
    for (int block = 0; block < 2048; ++block) {
        more.feed(blankLines);
    }
    more.feed("1 1 a\n");
    more.finish();
    lich::formatEventListError(*list, message, sizeof message);
    EXPECT_EQ(std::string(message), "Loi: danh sach dai hon 2147483647 dong");
}

TEST(EventList, AnEmptyListHasNoEvents) {
    for (const std::string_view text : {"", "\n", "# only a comment", "\r\n\r\n"}) {
        EXPECT_EQ(messageOf(text), "") << text;
        EXPECT_EQ(readList(text)->count, 0) << text;
    }
}

TEST(EventList, NamesTheLineOfEveryMistake) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"# a\n\n31 3 x\n", "Loi: dong 3: ngay am lich phai tu 1 den 30"},
        {"0 3 x\n", "Loi: dong 1: ngay am lich phai tu 1 den 30"},
        {"-1 3 x\n", "Loi: dong 1: ngay am lich phai tu 1 den 30"},
        {"99999999999999999999 3 x\n", "Loi: dong 1: ngay am lich phai tu 1 den 30"},
        {"31 13 x\n", "Loi: dong 1: ngay am lich phai tu 1 den 30"},
        {"1 1 a\n12 13 x\n", "Loi: dong 2: thang phai tu 1 den 12"},
        {"12 0 x\n", "Loi: dong 1: thang phai tu 1 den 12"},
        {"12/99999999999 x\n", "Loi: dong 1: thang phai tu 1 den 12"},
        {"a 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12x 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12 3x name\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12 \n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12/\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12 / 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12.3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12 - 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12/3name\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"\v12 3 x\n", "Loi: dong 1: ngay va thang phai la so nguyen"},
        {"12 3\n", "Loi: dong 1: thieu ten"},
        {"12 3   \t \r\n", "Loi: dong 1: thieu ten"},
        {"12/3", "Loi: dong 1: thieu ten"},
        {"1 1 a\n2 2 b\n12 3 \xC3\n", "Loi: dong 3: ten khong phai UTF-8 hop le"},
        {"12 3 \xC3 x\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        // White space inside a UTF-8 sequence, which the rest would complete.
        {"1 1 Gi\xC3 \xA1\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        {"1 1 Gi\xE1\xBB \x97\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        {"12 3 \xC0\xAF\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},         // overlong "/"
        {"12 3 \xE0\x80\xAF\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},     // overlong, 3 bytes
        {"12 3 \xED\xA0\x80\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},     // a surrogate
        {"12 3 \xF4\x90\x80\x80\n", "Loi: dong 1: ten khong phai UTF-8 hop le"}, // past U+10FFFF
        {"12 3 \xF5\x80\x80\x80\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        {"12 3 \x80\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        {"12 3 \xFF\n", "Loi: dong 1: ten khong phai UTF-8 hop le"},
        {"12 3 a\tb\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"}, // a tab inside
        {"12 3 a\rb\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},
        {"12 3 a\x01\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},
        {std::string_view("12 3 a\0b\n", 9),
         "Loi: dong 1: co byte 0, nhu UTF-16 khong co dau BOM; hay luu danh sach bang UTF-8"},
        {"12 3 a\x7F\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},     // DEL
        {"12 3 a\xC2\x85\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"}, // NEL, a C1 control
        {"12 3 a\xC2\x80\n", "Loi: dong 1: ten co ky tu dieu khien (nhu dau tab)"},
        {"12 3 x\n1 1 a\n12/3 x\n", "Loi: dong 3 trung voi dong 1"},
        {"12 3 x\n12 3  x  \r\n", "Loi: dong 2 trung voi dong 1"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(messageOf(text), message) << text;
    }
}

// A duplicate needs the same day, the same month and the same name byte for byte. Case matters,
// and a name that merely begins like another, as "xx" does, is a different one.
TEST(EventList, SameNameOnOtherDaysOrOtherNamesAreNoDuplicates) {
    expectEvents("12 3 x\n13 3 x\n12 4 x\n12 3 X\n12 3 x y\n12 3 xx\n", {{12, 3, "x", 1},
                                                                         {13, 3, "x", 2},
                                                                         {12, 4, "x", 3},
                                                                         {12, 3, "X", 4},
                                                                         {12, 3, "x y", 5},
                                                                         {12, 3, "xx", 6}});
}

TEST(EventList, UsesTheFirstMistakeAndStops) {
    EXPECT_EQ(messageOf("1 1 a\n40 1 x\n1 13 y\n"), "Loi: dong 2: ngay am lich phai tu 1 den 30");
    // The good third line is not added after the mistake, while the event read before it remains:
    // the count is 1, not 2.
    EXPECT_EQ(readList("1 1 a\n40 1 x\n2 2 b\n")->count, 1);
}

TEST(EventList, NamesOfUpTo200Bytes) {
    const std::string longest(200, 'a');
    expectEvents(std::string("1 1 ") + longest + "  \n", {{1, 1, longest, 1}});
    // Bytes are counted, not letters: 100 two-byte letters fit, one more
    // does not.
    std::string vietnamese;
    for (int letter = 0; letter < 100; ++letter) {
        vietnamese += "ă";
    }
    // The letter takes two bytes in UTF-8. If the literal were encoded otherwise, the checks below
    // would not be testing the limit, so the test stops here.
    ASSERT_EQ(vietnamese.size(), 200U);
    expectEvents(std::string("1 1 ") + vietnamese + "\n", {{1, 1, vietnamese, 1}});
    EXPECT_EQ(messageOf(std::string("1 1 ") + vietnamese + "ă\n"), "Loi: dong 1: ten dai hon 200 byte");
    EXPECT_EQ(messageOf(std::string("1 1 ") + std::string(201, 'a') + "\n"),
              "Loi: dong 1: ten dai hon 200 byte");
    // Spaces inside a name count once something follows them: 200 letters, a space and a b make
    // 202 bytes. Spaces at the end do not count, as the next check shows with 5000 of them.
    EXPECT_EQ(messageOf(std::string("1 1 ") + std::string(200, 'a') + " b\n"),
              "Loi: dong 1: ten dai hon 200 byte");
    expectEvents(std::string("1 1 ") + longest + std::string(5000, ' ') + "\n2 2 b\n",
                 {{1, 1, longest, 1}, {2, 2, "b", 2}});
    // A comment line may be as long as it likes.
    expectEvents(std::string("#") + std::string(100000, 'c') + "\n3 3 c\n", {{3, 3, "c", 2}});
}

TEST(EventList, HoldsAThousandEventsAndNoMore) {
    std::string text;
    for (int event = 0; event < lich::maxEvents; ++event) {
        // The dates run through 30 days and 12 months: event 0 falls on 1/1, event 30 on 1/2, and
        // event 360 on 1/1 again. The number in the name keeps such repeats from being refused as
        // duplicates.
        text += std::to_string(event % 30 + 1) + " " + std::to_string(event / 30 % 12 + 1) + " su kien " +
                std::to_string(event) + "\n";
    }
    const std::unique_ptr<EventList> list = readList(text);
    EXPECT_EQ(messageOf(text), "");
    EXPECT_EQ(list->count, lich::maxEvents);
    // A full list still accepts lines that hold no event, so the limit is on events and not on
    // lines.
    EXPECT_EQ(messageOf(text + "# a comment is no event\n\n"), "");
    // This line is valid and no duplicate, so only the limit can refuse it. The message names no
    // line, unlike those for a faulty line.
    EXPECT_EQ(messageOf(text + "1 1 one more\n"), "Loi: nhieu hon 1000 su kien");
}

// The events that the index gives for every day and month in turn.
std::string describedByDay(const EventList& list) {
    std::string text;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 30; ++day) {
            // Events of one day form a chain of positions in the table: firstEventOn gives the
            // start, nextOnSameDay the following one, and a negative value ends it. Days stop at
            // 30, the longest a lunar month can be.
            for (int at = list.firstEventOn(day, month); at >= 0; at = list.events[at].nextOnSameDay) {
                text += std::to_string(day) + "/" + std::to_string(month) + " " + list.events[at].name + "\n";
            }
        }
    }
    return text;
}

// The index by day keeps the list's order, for every day and month.
TEST(EventList, IndexesTheEventsOfEachDayInListOrder) {
    const std::unique_ptr<EventList> list = readList("15 8 a\n1 1 b\n15 8 c\n30 12 d\n15 8 e\n");
    // The text comes out by month and then day, so 1/1 leads although it was second in the list.
    // The three events of 15/8 keep their order a, c, e, even with other days between them.
    EXPECT_EQ(describedByDay(*list), "1/1 b\n15/8 a\n15/8 c\n15/8 e\n30/12 d\n");
    EXPECT_EQ(list->firstEventOn(29, 12), -1);
    // Day d is bit d - 1 of the month's mask: day 15 sets bit 14, day 30 sets bit 29 and day 1
    // sets bit 0. A month without events gives 0.
    EXPECT_EQ(list->daysWithEvents(8), 1U << 14);
    EXPECT_EQ(list->daysWithEvents(12), 1U << 29);
    EXPECT_EQ(list->daysWithEvents(1), 1U);
    EXPECT_EQ(list->daysWithEvents(2), 0U);
}

// The hash goes into identifiers that other machines must give alike: FNV-1a
// with its published 64-bit parameters.
TEST(EventList, HashesNamesWithFnv1a) {
    // Both events share a day, and the expected values are the hashes of the bare names, so day
    // and month must not enter into them.
    const std::unique_ptr<EventList> list = readList("1 1 a\n1 1 foobar\n");
    EXPECT_EQ(list->events[0].nameHash, 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(list->events[1].nameHash, 0x85944171f73967e8ULL);
}

} // namespace
