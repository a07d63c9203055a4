// Text written into a caller's room: cut where the room ends, always
// terminated, and the size of the whole text counted, whatever the room;
// and the numbers of the cursor beneath it.
#include "text_buffer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anniversaries.hpp"
#include "answers.hpp"
#include "calendar.hpp"
#include "event_list.hpp"
#include "occurrence_writer.hpp"
#include "output_buffer.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "test_folder.hpp"

namespace {

// The whole text as appended and formatted, written into a room large enough.
std::string wholeText(void (*write)(lich::TextBuffer&)) {
    std::vector<char> room(1 << 16);
    lich::TextBuffer out(room);
    write(out);
    EXPECT_TRUE(out.fits());
    return std::string(out.text());
}

void writeMixed(lich::TextBuffer& out) {
    out.append("Am lich: ");
    out.format("%s %d/%d", "mung", 1, 2);
    out.put('\n');
    out.format("%05d|%-4s|", 42, "ab");
    out.number(-2024);
    out.left({"Tư", " ", "x"}, 6);
    out.right("Năm", 5);
    out.spaces(2);
    out.number(7);
}

void writeDayPage(lich::TextBuffer& out) {
    lich::writeDayPage(out, lich::Reckoning::north, lich::daysFromCivil(1965, 1, 31));
}

void writeYear(lich::TextBuffer& out) {
    lich::writeLunarYear(out, lich::Reckoning::today, 2024);
}

// What is wrong with what `write` leaves in a room of `size` bytes, whose
// whole text is `whole`; nothing when the text is cut at the room's last
// byte but one, a zero follows it, the bytes after the room are untouched,
// and the size needed is the whole text's.
std::string faultInRoom(void (*write)(lich::TextBuffer&), const std::string& whole, std::size_t size) {
    std::vector<char> room(size + 4, '#');
    lich::TextBuffer out({room.data(), size});
    write(out);
    const std::size_t kept = size == 0 ? 0 : std::min(size - 1, whole.size());
    if (out.needed() != whole.size()) {
        return "needs " + std::to_string(out.needed()) + " bytes, not " + std::to_string(whole.size());
    }
    if (out.fits() != (size > whole.size())) {
        return out.fits() ? "fits" : "does not fit";
    }
    if (std::string(out.text()) != whole.substr(0, kept)) {
        return "holds \"" + std::string(out.text()) + "\"";
    }
    if (size > 0 && room[kept] != '\0') {
        return "is not terminated";
    }
    if (std::string(room.data() + size, 4) != "####") {
        return "wrote past its room";
    }
    return "";
}

TEST(TextBuffer, EveryRoomHoldsThePrefixThatFitsAndCountsTheWholeText) {
    for (auto* const write : {writeMixed, writeDayPage, writeYear}) {
        const std::string whole = wholeText(write);
        ASSERT_FALSE(whole.empty());
        for (std::size_t size = 0; size <= whole.size() + 1; ++size) {
            ASSERT_EQ(faultInRoom(write, whole, size), "") << "a room of " << size << " bytes";
        }
    }
}

TEST(TextBuffer, FormatsAsSnprintfAndPadsToColumns) {
    EXPECT_EQ(wholeText(writeMixed), "Am lich: mung 1/2\n00042|ab  |-2024Tư x    Năm  7");
}

using lich::TextCursor;

// What `write` appends through a cursor, and that it moves the cursor by
// as many bytes as it wrote, no more.
template <class Write> std::string written(Write&& write) {
    char buffer[64];
    std::string(sizeof buffer, '#').copy(buffer, sizeof buffer);
    TextCursor cursor(buffer);
    write(cursor);
    const auto size = static_cast<std::size_t>(cursor.at() - buffer);
    EXPECT_EQ(buffer[size], '#') << "a byte past the end written";
    return {buffer, size};
}

TEST(TextCursor, WritesNumbersInDecimalFromZeroToTheEndsOfInt) {
    const struct {
        int value;
        std::string_view text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {99, "99"},
        {100, "100"},
        {2024, "2024"},
        {-1, "-1"},
        {-44, "-44"},
        {1000000000, "1000000000"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(written([&row](TextCursor& to) { to.number(row.value); }), row.text) << row.value;
    }
}

TEST(TextCursor, WritesDigitsToAWidthWithLeadingZeros) {
    const struct {
        std::uint32_t value;
        int width;
        std::string_view text;
    } cases[] = {
        {0, 1, "0"},      {3, 2, "03"},          {312, 4, "0312"},    {20260216, 8, "20260216"},
        {5, 6, "000005"}, {235959, 6, "235959"}, {12345, 5, "12345"}, {4294967295U, 10, "4294967295"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(written([&row](TextCursor& to) { to.digits(row.value, row.width); }), row.text)
            << row.value << " " << row.width;
    }
}

TEST(TextCursor, WritesSixteenHexadecimalDigits) {
    EXPECT_EQ(written([](TextCursor& to) { to.hex(0xaf63dc4c8601ec8cULL); }), "af63dc4c8601ec8c");
    EXPECT_EQ(written([](TextCursor& to) { to.hex(0); }), "0000000000000000");
    EXPECT_EQ(written([](TextCursor& to) { to.hex(UINT64_MAX); }), "ffffffffffffffff");
}

TEST(TextCursor, AppendsPartsInOrder) {
    EXPECT_EQ(
        written([](TextCursor& to) { to.text("event-").number(2026).character('-').text("").number(5); }),
        "event-2026-5");
}

// The occurrences of `list` over the years 1900 to 2100, with the
// festivals and the terms, as OccurrenceWriter writes them into a room of
// 4 MB, and with the stamp that SOURCE_DATE_EPOCH=86400 gives; nothing
// when anything fails.
std::string writtenIntoRoom(const std::string& list, bool icalendar) {
    auto events = std::make_unique<lich::EventList>();
    lich::EventListReader reader(*events);
    reader.feed(list);
    reader.finish();
    const lich::SpanOfYears years = lich::spanOfYears(1900, 2100, lich::Reckoning::today, true, true);
    if (reader.failed() || !years.span) {
        return "";
    }
    std::vector<char> room(1 << 22);
    lich::TextBuffer text(room);
    auto out = std::make_unique<lich::OutputBuffer>(text);
    lich::OccurrenceWriter writer(
        *out, icalendar ? lich::OccurrenceFormat::icalendar : lich::OccurrenceFormat::text,
        {LICH_VERSION, 86400, "Lich am 1900-2100", 0}, *events);
    writer.begin();
    lich::writeAnniversaries(*events, *years.span, writer);
    writer.end();
    return out->flush() && text.fits() ? std::string(text.text()) : "";
}

// What lunarevents writes for the same list and years into a file of -o.
std::string writtenByLunarevents(const std::string& list, bool icalendar, const std::string& path) {
    lichtest::RunOptions options;
    options.arguments = {"--festivals", "--terms", "-o", path, "1900", "2100"};
    if (icalendar) {
        options.arguments.insert(options.arguments.begin(), "--ics");
    }
    options.environment = {"SOURCE_DATE_EPOCH=86400"};
    const lichtest::RunResult run = lichtest::runProgram(lichtest::lunarevents, list, options);
    if (run.status != 0) {
        return run.err;
    }
    std::string written = lichtest::readFile(path);
#ifdef _WIN32
    // A text file has CRLF line ends on Windows, and the room's text, which
    // is a page's, LF alone.
    if (!icalendar) {
        std::erase(written, '\r');
    }
#endif
    return written;
}

// The text and the iCalendar file of a list written into a caller's room
// are byte for byte what lunarevents -o writes; the writer goes through its
// buffer of 64 KB several times over.
TEST(TextBuffer, HoldsTheSameOccurrencesAsLunarevents) {
    const std::string list = "12 3 Gio ong noi\n30/12 Gio ba ngoai\n1 4 Sinh nhat; a, b\\c\n";
    const std::string path = (lichtest::freshTestFolder("lich-buffer-") / "lich.out").string();
    for (const bool icalendar : {false, true}) {
        const std::string written = writtenIntoRoom(list, icalendar);
        EXPECT_GT(written.size(), std::size_t{1} << 17);
        EXPECT_EQ(written, writtenByLunarevents(list, icalendar, path)) << (icalendar ? "--ics" : "text");
    }
}

} // namespace
