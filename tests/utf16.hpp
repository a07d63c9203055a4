// Text in UTF-16 as Windows saves it, for the tests of the readers that
// take it.
#pragma once

#include <string>
#include <string_view>

namespace lichtest {

// The bytes of `units`, little-endian (Notepad's "Unicode", PowerShell
// 5.1's ">") or big-endian; a byte-order mark only if `units` begins with
// U+FEFF.
inline std::string utf16Bytes(std::u16string_view units, bool littleEndian = true) {
    std::string bytes;
    for (const char16_t unit : units) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace lichtest
