// Differential fuzzing of the integer reader against a plain model built on
// strtoll: the number strtoll takes, provided that white space or the end of
// the input follows it.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr || std::fwrite(input.data(), 1, input.size(), stream) != input.size()) {
        std::abort();
    }
    std::rewind(stream);

    const lich::ReadResult got = lich::readInt(stream);
    const int next = std::getc(stream);
    if (std::fclose(stream) != 0) {
        std::abort();
    }

    const Expected want = model(input);
    const int wantNext = want.stop < input.size() ? static_cast<unsigned char>(input[want.stop]) : EOF;
    if (got.status != want.status || (want.status == lich::ReadStatus::ok && got.value != want.value) ||
        next != wantNext) {
        (void)std::fprintf(stderr, "reader and model disagree: status %d/%d, value %d/%lld, next %d/%d\n",
                           static_cast<int>(got.status), static_cast<int>(want.status), got.value, want.value,
                           next, wantNext);
        std::abort();
    }
    return 0;
}
