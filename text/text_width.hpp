// How wide a UTF-8 text is on a terminal, and how to pad it with printf:
// "%5s" counts bytes, and "Tư" is three bytes in two characters, so that a
// column of Vietnamese words would come out ragged. Everything here is pure
// and constexpr.
#pragma once

#include <string_view>

namespace lich {

// The columns `text` takes on a terminal: one for each character, none for
// a combining mark. Vietnamese in NFC, as the message catalogue is written,
// has one precomposed character per letter; the combining accents
// (U+0300 to U+036F) are what a decomposed text (NFD) puts after its plain
// letters instead, and they add no column. The text is taken to be valid
// UTF-8, as msgfmt checks the catalogue to be.
constexpr int displayWidth(std::string_view text) {
    // ASCII, every text as the code writes it, takes a column a byte: told
    // by one pass that tests nothing until its end.
    unsigned highBits = 0;
    for (const char c : text) {
        highBits |= static_cast<unsigned char>(c);
    }
    if (highBits < 0x80U) {
        return static_cast<int>(text.size());
    }
    // Otherwise a column for each byte that begins a character; a
    // combining mark begins with 0xCC or 0xCD, and only a text with one of
    // those bytes is looked at character by character. Both passes are
    // sums, which the compiler makes many bytes at a time.
    int starts = 0;
    int markLeads = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        starts += (byte & 0xC0U) != 0x80U ? 1 : 0;
        markLeads += (byte | 1U) == 0xCDU ? 1 : 0; // 0xCC or 0xCD
    }
    if (markLeads == 0) {
        return starts;
    }
    int columns = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
        const bool continuesSequence = (byte & 0xC0U) == 0x80U;
        // U+0300 to U+036F are 0xCC 0x80 to 0xCD 0xAF.
        const bool combiningMark = (byte == 0xCCU && next >= 0x80U && next <= 0xBFU) ||
                                   (byte == 0xCDU && next >= 0x80U && next <= 0xAFU);
        if (!continuesSequence && !combiningMark) {
            ++columns;
        }
    }
    return columns;
}

// The printf field width ("%*s", "%-*s") that pads `text` to `columns`
// columns on a terminal: `columns` and one more for each byte that takes no
// column of its own. A text as wide as `columns` or wider is written whole,
// as printf does with any field.
constexpr int fieldWidth(int columns, std::string_view text) {
    return columns + static_cast<int>(text.size()) - displayWidth(text);
}

static_assert(displayWidth("Tu") == 2 && displayWidth("Tư") == 2);
static_assert(displayWidth("Mười Một") == 8);
static_assert(displayWidth("Thi\xcc\x80n") == 4); // Thìn decomposed: i, then U+0300
static_assert(fieldWidth(5, "Tư") == 6 && fieldWidth(5, "Tu") == 5);

} // namespace lich
