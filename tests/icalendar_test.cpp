// The iCalendar writer in-process: escaping, folding at 75 octets and never
// inside a UTF-8 sequence or an escape, dates and time stamps.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "calendar.hpp"
#include "icalendar.hpp"

namespace {

using lich::ContentLines;

std::string textLine(std::string_view name, std::string_view value) {
    char buffer[2048];
    ContentLines lines(buffer, sizeof buffer);
    lines.begin(name);
    lines.text(value);
    lines.end();
    EXPECT_FALSE(lines.overflowed());
    return std::string(lines.written());
}

// Undoes the folding as a reader does (RFC 5545, 3.1): a CRLF followed by
// one space goes away.
std::string unfold(std::string text) {
    for (std::size_t at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n ", at)) {
        text.erase(at, 3);
    }
    return text;
}

// What is wrong with one physical line, without its CRLF: more than 75
// octets, a bare CR or LF, or a start or an end inside a UTF-8 sequence or
// an escape; "" when nothing is. A continuation line begins with a space.
std::string physicalLineFault(const std::string& physical, bool continuation) {
    if (physical.size() > 75) {
        return "longer than 75 octets";
    }
    if (physical.find_first_of("\r\n") != std::string::npos) {
        return "a bare CR or LF";
    }
    const std::size_t contentStart = continuation ? 1 : 0;
    if (continuation && (physical.empty() || physical[0] != ' ')) {
        return "a continuation without its space";
    }
    if (physical.size() <= contentStart) {
        return "";
    }
    if ((static_cast<unsigned char>(physical[contentStart]) & 0xC0U) == 0x80U) {
        return "a continuation byte begins the line";
    }
    if (static_cast<unsigned char>(physical.back()) >= 0xC0) {
        return "a lead byte ends the line";
    }
    const std::size_t lastOther = physical.find_last_not_of('\\');
    const std::size_t backslashes = physical.size() - (lastOther == std::string::npos ? 0 : lastOther + 1);
    return backslashes % 2 == 0 ? "" : "an escape is cut";
}

// The first fault of folded text, with the line at fault, or "".
std::string foldingFault(const std::string& text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        return "no CRLF at the end";
    }
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        const std::string physical = text.substr(start, end - start);
        const std::string fault = physicalLineFault(physical, start > 0);
        if (!fault.empty()) {
            return std::string(fault).append(": ").append(physical);
        }
        start = end + 2;
    }
    return "";
}

// A TEXT value escaped as RFC 5545 has it, unfolded.
std::string escaped(std::string_view value) {
    std::string text;
    for (const char c : value) {
        if (c == '\\' || c == ';' || c == ',') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

TEST(Icalendar, EscapesTextValues) {
    EXPECT_EQ(textLine("SUMMARY", "a\\b;c,d\ne:f\"g"), "SUMMARY:a\\\\b\\;c\\,d\\ne:f\"g\r\n");
    EXPECT_EQ(textLine("SUMMARY", "Giỗ ông nội"), "SUMMARY:Giỗ ông nội\r\n");
    EXPECT_EQ(textLine("DESCRIPTION", ""), "DESCRIPTION:\r\n");
}

TEST(Icalendar, FoldsAt75Octets) {
    // "SUMMARY:" and 67 letters make 75 octets: no fold; one more folds.
    EXPECT_EQ(textLine("SUMMARY", std::string(67, 'a')), "SUMMARY:" + std::string(67, 'a') + "\r\n");
    EXPECT_EQ(textLine("SUMMARY", std::string(68, 'a')), "SUMMARY:" + std::string(67, 'a') + "\r\n a\r\n");
    // A continuation holds the space and 74 octets.
    EXPECT_EQ(textLine("SUMMARY", std::string(67 + 74 + 1, 'a')),
              "SUMMARY:" + std::string(67, 'a') + "\r\n " + std::string(74, 'a') + "\r\n a\r\n");
}

// What is wrong with the SUMMARY of `before` letters and then `piece` many
// times: its folding, or its value once unfolded; "" when nothing is.
std::string repeatedPieceFault(std::string_view piece, int before) {
    std::string value(static_cast<std::size_t>(before), 'x');
    for (int count = 0; count < 120; ++count) {
        value += piece;
    }
    const std::string written = textLine("SUMMARY", value);
    std::string fault = foldingFault(written);
    if (!fault.empty()) {
        return fault;
    }
    return unfold(written) == "SUMMARY:" + escaped(value) + "\r\n" ? "" : "unfolds to " + unfold(written);
}

TEST(Icalendar, NeverFoldsInsideACharacterOrAnEscape) {
    // Every shift of multi-byte letters and escapes against the fold.
    for (const std::string_view piece : {"ệ", "ă", "😀", ",", "\\", ";", "\n", "a"}) {
        for (int before = 0; before < 8; ++before) {
            EXPECT_EQ(repeatedPieceFault(piece, before), "") << piece << " " << before;
        }
    }
}

// The checks above can fail.
TEST(Icalendar, FoldingCheckFindsFaults) {
    EXPECT_EQ(foldingFault("SUMMARY:" + std::string(68, 'a') + "\r\n"),
              "longer than 75 octets: SUMMARY:" + std::string(68, 'a'));
    EXPECT_EQ(foldingFault("SUMMARY:a\xC3\r\n \xA9\r\n"), "a lead byte ends the line: SUMMARY:a\xC3");
    EXPECT_EQ(foldingFault("SUMMARY:a\\\r\n ,\r\n"), "an escape is cut: SUMMARY:a\\");
    EXPECT_EQ(foldingFault("SUMMARY:a\r\nb\r\n"), "a continuation without its space: b");
    EXPECT_EQ(foldingFault("SUMMARY:a\r\n \xA9\r\n"), "a continuation byte begins the line:  \xA9");
    EXPECT_EQ(foldingFault("SUMMARY:a"), "no CRLF at the end");
}

// A DESCRIPTION of `before` letters and `value` three times, written with
// plain().
std::string plainLine(std::string_view value, int before) {
    std::string buffer(512, '\0');
    ContentLines lines(buffer.data(), buffer.size());
    lines.begin("DESCRIPTION");
    lines.raw(std::string(static_cast<std::size_t>(before), 'x'));
    for (int repeat = 0; repeat < 3; ++repeat) {
        lines.plain(value);
    }
    lines.end();
    return std::string(lines.written());
}

// plain() is text() for values known to hold nothing to escape.
TEST(Icalendar, WritesPlainTextAsTextDoes) {
    for (const std::string_view value : {"", "Giỗ ông nội", "thang Muoi Mot nhuan nam Binh Ngo (2026)"}) {
        EXPECT_FALSE(ContentLines::needsEscaping(value));
        for (int before = 0; before < 80; before += 7) {
            std::string repeated(static_cast<std::size_t>(before), 'x');
            repeated.append(value).append(value).append(value);
            EXPECT_EQ(plainLine(value, before), textLine("DESCRIPTION", repeated)) << value << " " << before;
        }
    }
    for (const std::string_view value : {"a,b", "a;b", "a\\b", "a\nb"}) {
        EXPECT_TRUE(ContentLines::needsEscaping(value)) << value;
    }
}

TEST(Icalendar, CopiesWholeLinesVerbatim) {
    char buffer[64];
    ContentLines lines(buffer, sizeof buffer);
    lines.verbatim("BEGIN:VEVENT\r\nUID:x\r\n");
    lines.begin("SUMMARY");
    lines.text(std::string(60, 'a'));
    lines.end();
    EXPECT_TRUE(lines.overflowed());
    char larger[128];
    ContentLines fits(larger, sizeof larger);
    fits.verbatim("BEGIN:VEVENT\r\n");
    fits.begin("SUMMARY");
    fits.text(std::string(70, 'a'));
    fits.end();
    EXPECT_FALSE(fits.overflowed());
    EXPECT_EQ(fits.written(), "BEGIN:VEVENT\r\nSUMMARY:" + std::string(67, 'a') + "\r\n aaa\r\n");
}

TEST(Icalendar, WritesRawValuesAndWholeLines) {
    char buffer[256];
    ContentLines lines(buffer, sizeof buffer);
    lines.begin("UID");
    lines.raw("event-");
    lines.raw("2026-0312-af63dc4c8601ec8c");
    lines.raw("@lich");
    lines.end();
    lines.line("END:VEVENT");
    EXPECT_EQ(lines.written(), "UID:event-2026-0312-af63dc4c8601ec8c@lich\r\nEND:VEVENT\r\n");
}

TEST(Icalendar, StopsAtTheEndOfItsBuffer) {
    char buffer[40];
    ContentLines lines(buffer, sizeof buffer);
    lines.begin("SUMMARY");
    lines.text(std::string(100, 'a'));
    lines.end();
    EXPECT_TRUE(lines.overflowed());
    EXPECT_LE(lines.written().size(), sizeof buffer);
}

TEST(Icalendar, WritesDatesAndStampsAsChronoDoes) {
    using namespace std::chrono;
    for (const year_month_day date :
         {year{2026} / February / day{16}, year{1800} / January / day{1}, year{2199} / December / day{31},
          year{2000} / February / day{29}, year{1970} / January / day{1}, year{9999} / December / day{31}}) {
        const int days = static_cast<int>(sys_days{date}.time_since_epoch().count());
        char expected[16];
        (void)std::snprintf(expected, sizeof expected, "%04d%02u%02u", int{date.year()},
                            unsigned{date.month()}, unsigned{date.day()});
        EXPECT_STREQ(lich::icalendarDate(days).text, expected);
    }
    EXPECT_STREQ(lich::icalendarStamp(0).text, "19700101T000000Z");
    EXPECT_STREQ(lich::icalendarStamp(1767225600).text, "20260101T000000Z");
    EXPECT_STREQ(lich::icalendarStamp(1767225600 + 13 * 3600 + 4 * 60 + 5).text, "20260101T130405Z");
    EXPECT_STREQ(lich::icalendarStamp(lich::latestIcalendarSecond).text, "99991231T235959Z");
}

TEST(Icalendar, ReadsSourceDateEpoch) {
    EXPECT_EQ(lich::parseSourceDateEpoch("1767225600"), 1767225600);
    EXPECT_EQ(lich::parseSourceDateEpoch("0"), 0);
    EXPECT_EQ(lich::parseSourceDateEpoch("253402300799"), lich::latestIcalendarSecond);
    for (const std::string_view bad :
         {"", "-1", "+5", "12a", " 12", "12 ", "1.5", "253402300800", "99999999999999999999999"}) {
        EXPECT_FALSE(lich::parseSourceDateEpoch(bad).has_value()) << bad;
    }
}

} // namespace
