// Text written into a caller's room: cut where the room ends, always
// terminated, and the size of the whole text counted, whatever the room.
#include "text_buffer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "answers.hpp"
#include "calendar.hpp"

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

TEST(TextBuffer, FormatsAsSnprintf) {
    EXPECT_EQ(wholeText(writeMixed), "Am lich: mung 1/2\n00042|ab  |");
}

} // namespace
