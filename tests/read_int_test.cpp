// The integer reader must take exactly what scanf("%d") takes, leave the
// stream where scanf would, and tell bad input from numbers out of range.
#include "console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using lich::ReadStatus;

struct Case {
    const char* input;
    ReadStatus status;
    int value;
    const char* rest; // what is left to read afterwards
};

// Reads one integer from `input`, and what follows it.
std::pair<lich::ReadResult, std::string> readFrom(const std::string& input) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr || std::fputs(input.c_str(), stream) < 0) {
        throw std::runtime_error("cannot write a scratch file");
    }
    std::rewind(stream);
    const lich::ReadResult result = lich::readInt(stream);
    std::string rest;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
        rest.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(std::fclose(stream), 0);
    return {result, rest};
}

TEST(ReadInt, TakesWhatScanfTakes) {
    const Case cases[] = {
        {"42", ReadStatus::ok, 42, ""},
        {"  \t\n\v\f\r 7 8", ReadStatus::ok, 7, " 8"},
        {"+5x", ReadStatus::ok, 5, "x"},
        {"-0", ReadStatus::ok, 0, ""},
        {"-12-3", ReadStatus::ok, -12, "-3"},
        {"0000000000000000000000012\n", ReadStatus::ok, 12, "\n"},
        {"2147483647", ReadStatus::ok, 2147483647, ""},
        {"-2147483648 ", ReadStatus::ok, -2147483647 - 1, " "},
        {"3.5", ReadStatus::ok, 3, ".5"},
        {"1e3", ReadStatus::ok, 1, "e3"},
        {"0x1A", ReadStatus::ok, 0, "x1A"},
    };
    for (const Case& c : cases) {
        const auto [result, rest] = readFrom(c.input);
        EXPECT_EQ(result.status, c.status) << '"' << c.input << '"';
        EXPECT_EQ(result.value, c.value) << '"' << c.input << '"';
        EXPECT_EQ(rest, c.rest) << '"' << c.input << '"';
    }
}

TEST(ReadInt, TellsBadInputFromNumbersOutOfRange) {
    const Case cases[] = {
        {"", ReadStatus::notInteger, 0, ""},
        {" \n\t ", ReadStatus::notInteger, 0, ""},
        {"abc", ReadStatus::notInteger, 0, "abc"},
        {"- 5", ReadStatus::notInteger, 0, " 5"},
        {"+-5", ReadStatus::notInteger, 0, "-5"},
        {"-", ReadStatus::notInteger, 0, ""},
        {"\xc3\xa9", ReadStatus::notInteger, 0, "\xc3\xa9"},
        {"2147483648", ReadStatus::outOfRange, 0, ""},
        {"-2147483649", ReadStatus::outOfRange, 0, ""},
        {"99999999999999999999999999999 1", ReadStatus::outOfRange, 0, " 1"},
        {"-99999999999999999999999999999", ReadStatus::outOfRange, 0, ""},
    };
    for (const Case& c : cases) {
        const auto [result, rest] = readFrom(c.input);
        EXPECT_EQ(result.status, c.status) << '"' << c.input << '"';
        EXPECT_EQ(rest, c.rest) << '"' << c.input << '"';
    }
}

} // namespace
