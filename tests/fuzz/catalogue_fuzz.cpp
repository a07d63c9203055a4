// The catalogue reader on any bytes, a damaged lich.mo above all: whatever
// it finds lies within the bytes, ends in its zero there, and is found
// again; a catalogue of bytes that are none holds no message.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "message_catalogue.hpp"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The keys looked for: texts of the programs, the header's "", and words
// cut from the input itself, which a damaged catalogue may still hold.
constexpr const char* knownKeys[] = {"", "Nhap nam: ", "Loi: nam phai la so nguyen", "Thang %s %d\n",
                                     "Xem: %s --help"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own size, so that AddressSanitizer sees any read past it.
    const std::vector<unsigned char> bytes(data, data + size);
    const lich::MessageCatalogue catalogue(std::span<const unsigned char>(bytes.data(), bytes.size()));
    const auto* const begin = reinterpret_cast<const char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto check = [&](const char* key) {
        const char* found = catalogue.find(key);
        if (found == nullptr) {
            return;
        }
        require(found >= begin && found < end);
        require(std::memchr(found, '\0', static_cast<std::size_t>(end - found)) != nullptr);
        require(catalogue.find(key) == found);
    };
    for (const char* key : knownKeys) {
        check(key);
    }
    std::vector<char> key;
    for (const unsigned char byte : bytes) {
        if (byte == 0 || key.size() == 64) {
            key.push_back('\0');
            check(key.data());
            key.clear();
        } else {
            key.push_back(static_cast<char>(byte));
        }
    }
    return 0;
}
