// Differential fuzzing of the integer reader against a plain model built on
// strtoll: the number strtoll takes, provided that white space or the end of
// the input follows it, in the characters of the input as the reader
// decodes them (a UTF-8 byte-order mark dropped, UTF-16LE after its mark).
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console.hpp"

namespace {

struct Expected {
    lich::ReadStatus status;
    long long value;
    std::size_t stop; // where the reader leaves the stream
};

bool isScanSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtoll takes the same white space, sign and decimal digits in the C
// locale; a NUL byte ends its string where it stops the reader too.
Expected model(const std::string& input) {
    std::size_t afterSign = 0;
    while (afterSign < input.size() && isScanSpace(input[afterSign])) {
        ++afterSign;
    }
    if (afterSign < input.size() && (input[afterSign] == '+' || input[afterSign] == '-')) {
        ++afterSign;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(input.c_str(), &end, 10);
    const auto stop = static_cast<std::size_t>(end - input.c_str());
    if (stop == 0) {
        return {lich::ReadStatus::notInteger, 0, afterSign};
    }
    if (stop < input.size() && !isScanSpace(input[stop])) {
        return {lich::ReadStatus::notInteger, 0, stop};
    }
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return {lich::ReadStatus::outOfRange, 0, stop};
    }
    return {lich::ReadStatus::ok, value, stop};
}

// The characters the reader is to see: the bytes, without a leading UTF-8
// mark; after the UTF-16LE mark, each pair of bytes as one character, those
// past ASCII (and a last lone byte) as AnswerReader::nonAscii.
std::vector<int> decoded(const std::string& input) {
    std::vector<int> characters;
    if (input.rfind("\xff\xfe", 0) == 0) {
        for (std::size_t at = 2; at < input.size(); at += 2) {
            const int unit = at + 1 < input.size() ? static_cast<unsigned char>(input[at]) |
                                                         static_cast<unsigned char>(input[at + 1]) << 8
                                                   : lich::AnswerReader::nonAscii;
            characters.push_back(unit < 0x80 ? unit : lich::AnswerReader::nonAscii);
        }
        return characters;
    }
    const std::size_t start = input.rfind("\xef\xbb\xbf", 0) == 0 ? 3 : 0;
    for (std::size_t at = start; at < input.size(); ++at) {
        characters.push_back(static_cast<unsigned char>(input[at]));
    }
    return characters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr || std::fwrite(input.data(), 1, input.size(), stream) != input.size()) {
        std::abort();
    }
    std::rewind(stream);

    lich::AnswerReader reader(stream);
    const lich::ReadResult got = lich::readInt(reader);
    const int next = reader.get();
    if (std::fclose(stream) != 0) {
        std::abort();
    }

    // The model reads a character past ASCII as a byte that is no digit.
    const std::vector<int> characters = decoded(input);
    std::string seen;
    for (const int c : characters) {
        seen.push_back(c == lich::AnswerReader::nonAscii ? '\x80' : static_cast<char>(c));
    }
    const Expected want = model(seen);
    const int wantNext = want.stop < characters.size() ? characters[want.stop] : EOF;
    if (got.status != want.status || (want.status == lich::ReadStatus::ok && got.value != want.value) ||
        next != wantNext) {
        (void)std::fprintf(stderr, "reader and model disagree: status %d/%d, value %d/%lld, next %d/%d\n",
                           static_cast<int>(got.status), static_cast<int>(want.status), got.value, want.value,
                           next, wantNext);
        std::abort();
    }
    return 0;
}
