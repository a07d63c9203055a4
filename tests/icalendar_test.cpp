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

// Every physical line: at most 75 octets, CRLF at its end, no bare CR or LF,
// and not starting or ending inside a UTF-8 sequence or an escape.
void expectFoldedWell(const std::string& text) {
    ASSERT_GE(text.size(), 2U);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string physical = text.substr(start, end - start);
        EXPECT_LE(physical.size(), 75U) << physical;
        EXPECT_EQ(physical.find_first_of("\r\n"), std::string::npos) << physical;
        if (!physical.empty()) {
            const auto last = static_cast<unsigned char>(physical.back());
            EXPECT_FALSE(last >= 0xC0) << "a lead byte ends a line: " << physical;
            const std::size_t contentStart = start == 0 ? 0 : 1; // after a continuation's space
            if (physical.size() > contentStart) {
                const auto first = static_cast<unsigned char>(physical[contentStart]);
                EXPECT_FALSE(first >= 0x80 && first < 0xC0)
                    << "a continuation byte starts a line: " << physical;
            }
            std::size_t backslashes = 0;
            for (auto at = physical.rbegin(); at != physical.rend() && *at == '\\'; ++at) {
                ++backslashes;
            }
            EXPECT_EQ(backslashes % 2, 0U) << "an escape is cut: " << physical;
        }
        start = end + 2;
        if (start < text.size()) {
            EXPECT_EQ(text[start], ' ') << "a continuation line starts with a space";
        }
    }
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

TEST(Icalendar, NeverFoldsInsideACharacterOrAnEscape) {
    // Every shift of multi-byte letters and escapes against the fold.
    const std::string_view pieces[] = {"ệ", "ă", "😀", ",", "\\", ";", "\n", "a"};
    for (const std::string_view piece : pieces) {
        for (int before = 0; before < 8; ++before) {
            std::string value(static_cast<std::size_t>(before), 'x');
            for (int count = 0; count < 120; ++count) {
                value += piece;
            }
            const std::string written = textLine("SUMMARY", value);
            expectFoldedWell(written);
            std::string expected = "SUMMARY:";
            for (const char c : value) {
                if (c == '\\' || c == ';' || c == ',') {
                    expected += '\\';
                    expected += c;
                } else if (c == '\n') {
                    expected += "\\n";
                } else {
                    expected += c;
                }
            }
            EXPECT_EQ(unfold(written), expected + "\r\n") << piece << " " << before;
        }
    }
}

// plain() is text() for values known to hold nothing to escape.
TEST(Icalendar, WritesPlainTextAsTextDoes) {
    for (const std::string_view value : {"", "Giỗ ông nội", "thang Muoi Mot nhuan nam Binh Ngo (2026)"}) {
        for (int before = 0; before < 80; before += 7) {
            std::string plain;
            plain.resize(512);
            ContentLines lines(plain.data(), plain.size());
            lines.begin("DESCRIPTION");
            lines.raw(std::string(static_cast<std::size_t>(before), 'x'));
            for (int repeat = 0; repeat < 3; ++repeat) {
                lines.plain(value);
            }
            lines.end();
            const std::string repeated = std::string(static_cast<std::size_t>(before), 'x') +
                                         std::string(value) + std::string(value) + std::string(value);
            EXPECT_EQ(lines.written(), textLine("DESCRIPTION", repeated)) << value << " " << before;
            EXPECT_FALSE(ContentLines::needsEscaping(value));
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

TEST(Icalendar, WritesRawAndNumbers) {
    char buffer[256];
    ContentLines lines(buffer, sizeof buffer);
    lines.begin("UID");
    lines.raw("event-");
    lines.decimal(2026, 4);
    lines.raw("-");
    lines.decimal(3, 2);
    lines.decimal(12, 2);
    lines.raw("-");
    lines.hex(0xaf63dc4c8601ec8cULL);
    lines.raw("@lich");
    lines.end();
    lines.line("END:VEVENT");
    EXPECT_EQ(lines.written(), "UID:event-2026-0312-af63dc4c8601ec8c@lich\r\nEND:VEVENT\r\n");
    lines.clear();
    lines.line("BEGIN:VCALENDAR");
    lines.begin("X");
    lines.decimal(0, 1);
    lines.decimal(123456789012, 2);
    lines.end();
    EXPECT_EQ(lines.written(), "BEGIN:VCALENDAR\r\nX:0123456789012\r\n");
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
