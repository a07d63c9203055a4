// The list reader on any bytes: fed whole and fed a byte at a time it reads
// the same list or the same error; what it takes holds to the list's rules
// (days, months and lines in range, names of valid UTF-8 without control
// characters, lines in order), and its message fits its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "event_list.hpp"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool sameLists(const lich::EventList& a, const lich::EventList& b) {
    if (a.count != b.count || a.error != b.error || a.errorLine != b.errorLine) {
        return false;
    }
    for (int at = 0; at < a.count; ++at) {
        const lich::ListedEvent& x = a.events[at];
        const lich::ListedEvent& y = b.events[at];
        if (x.day != y.day || x.month != y.month || x.leap != y.leap || x.year != y.year ||
            x.line != y.line || x.nameText() != y.nameText()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static auto whole = std::make_unique<lich::EventList>();
    static auto byByte = std::make_unique<lich::EventList>();
    {
        lich::EventListReader reader(*whole);
        reader.feed(bytes);
        reader.finish();
    }
    {
        lich::EventListReader reader(*byByte);
        for (const char byte : bytes) {
            reader.feed(static_cast<unsigned char>(byte));
        }
        reader.finish();
    }
    require(sameLists(*whole, *byByte));
    const lich::EventList& list = *whole;
    require(list.count >= 0 && list.count <= lich::maxEvents);
    int previousLine = 0;
    for (int at = 0; at < list.count; ++at) {
        const lich::ListedEvent& event = list.events[at];
        require(event.day >= 1 && event.day <= 30 && event.month >= 1 && event.month <= 12);
        require(event.line > previousLine);
        previousLine = event.line;
        require(lich::isValidName(event.nameText()));
        require(std::strlen(event.name) == event.nameText().size());
    }
    if (list.error != lich::EventListError::none) {
        require(list.errorLine >= 1 && list.errorLine >= previousLine);
    }
    char message[160];
    lich::formatEventListError(list, message, sizeof message);
    require(std::strlen(message) < sizeof message);
    return 0;
}
