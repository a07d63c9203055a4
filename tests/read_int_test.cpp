// The integer reader takes a number only when it ends at white space or at
// the end of the input, leaves the stream one character past the digits,
// and tells bad input from numbers out of range and from failed reads.
#include "console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using lich::ReadStatus;
using namespace std::string_view_literals;

struct Case {
    std::string_view input;
    ReadStatus status;
    int value;
    std::string_view rest; // what is left to read afterwards
};

// Reads one integer from `input`, and what follows it.
std::pair<lich::ReadResult, std::string> readFrom(std::string_view input) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr || std::fwrite(input.data(), 1, input.size(), stream) != input.size()) {
        throw std::runtime_error("cannot write a scratch file");
    }
    std::rewind(stream);
    lich::AnswerReader reader(stream);
    const lich::ReadResult result = lich::readInt(reader);
    std::string rest;
    for (int c = reader.get(); c != EOF; c = reader.get()) {
        rest.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(std::fclose(stream), 0);
    return {result, rest};
}

void expectReads(const Case& c) {
    const auto [result, rest] = readFrom(c.input);
    EXPECT_EQ(result.status, c.status) << '"' << c.input << '"';
    if (c.status == ReadStatus::ok) {
        EXPECT_EQ(result.value, c.value) << '"' << c.input << '"';
    }
    EXPECT_EQ(rest, c.rest) << '"' << c.input << '"';
}

TEST(ReadInt, TakesANumberThatEndsAtWhiteSpaceOrTheEnd) {
    const Case cases[] = {
        {"42", ReadStatus::ok, 42, ""},
        {"  \t\n\v\f\r 7 8", ReadStatus::ok, 7, " 8"},
        {"+5\tx", ReadStatus::ok, 5, "\tx"},
        {"-0", ReadStatus::ok, 0, ""},
        {"2024\r\n", ReadStatus::ok, 2024, "\r\n"},
        {"2024 and more words", ReadStatus::ok, 2024, " and more words"},
        {"0000000000000000000000012\n", ReadStatus::ok, 12, "\n"},
        {"2147483647", ReadStatus::ok, 2147483647, ""},
        {"-2147483648 ", ReadStatus::ok, -2147483647 - 1, " "},
    };
    for (const Case& c : cases) {
        expectReads(c);
    }
}

TEST(ReadInt, TellsBadInputFromNumbersOutOfRange) {
    const Case cases[] = {
        {"", ReadStatus::notInteger, 0, ""},
        {" \n\t ", ReadStatus::notInteger, 0, ""},
        {"abc", ReadStatus::notInteger, 0, "abc"},
        {"- 5", ReadStatus::notInteger, 0, " 5"},
        {"+-5", ReadStatus::notInteger, 0, "-5"},
        {"++5", ReadStatus::notInteger, 0, "+5"},
        {"-+5", ReadStatus::notInteger, 0, "+5"},
        {"-", ReadStatus::notInteger, 0, ""},
        {"\xc3\xa9", ReadStatus::notInteger, 0, "\xc3\xa9"},
        // Digits that run into anything but white space make no number.
        {"+5x", ReadStatus::notInteger, 0, "x"},
        {"-12-3", ReadStatus::notInteger, 0, "-3"},
        {"3.5", ReadStatus::notInteger, 0, ".5"},
        {"1e3", ReadStatus::notInteger, 0, "e3"},
        {"0x1A", ReadStatus::notInteger, 0, "x1A"},
        {"2024,", ReadStatus::notInteger, 0, ","},
        {"2024/1", ReadStatus::notInteger, 0, "/1"},
        {"2024+", ReadStatus::notInteger, 0, "+"},
        {"2024\0 1"sv, ReadStatus::notInteger, 0, "\0 1"sv},
        {"2024\xc3\xa9", ReadStatus::notInteger, 0, "\xc3\xa9"},
        {"99999999999x", ReadStatus::notInteger, 0, "x"},
        {"2147483648", ReadStatus::outOfRange, 0, ""},
        {"-2147483649", ReadStatus::outOfRange, 0, ""},
        {"-21474836480", ReadStatus::outOfRange, 0, ""},
        {"99999999999999999999999999999 1", ReadStatus::outOfRange, 0, " 1"},
        {"-99999999999999999999999999999", ReadStatus::outOfRange, 0, ""},
    };
    for (const Case& c : cases) {
        expectReads(c);
    }
}

// Reading a directory fails (EISDIR) where reading an empty file just ends.
TEST(ReadInt, ReportsAStreamThatCannotBeRead) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows cannot open a directory as a file";
#endif
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    lich::AnswerReader reader(directory);
    EXPECT_EQ(lich::readInt(reader).status, ReadStatus::readError);
    EXPECT_EQ(std::fclose(directory), 0);
}

} // namespace
