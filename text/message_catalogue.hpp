// A compiled message catalogue, the .mo file that GNU msgfmt writes, read in
// place: on Linux the installed file, mapped; in the Windows build, which has
// no gettext, the same po/vi.po compiled by msgfmt and carried inside every
// program. Pure: no I/O, nothing allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lich {

class MessageCatalogue {
public:
    // Reads the catalogue held in `bytes`, which must outlive it. Bytes
    // that are no catalogue (another magic number, a table outside them)
    // give a catalogue that holds no message. A string outside them or
    // without its terminating zero is never read: with a hash table, which
    // msgfmt writes, its message is missing; without one, it leaves the
    // catalogue without any message, as keys out of order do, since it is
    // searched by halves.
    explicit MessageCatalogue(std::span<const unsigned char> bytes);

    // The number of messages, the header's entry (whose key is "") included.
    std::uint32_t size() const { return count_; }

    // The translation of `key`, or nullptr when the catalogue holds none. A
    // key is the msgid, or for a message with a context, the msgctxt, the
    // byte 4 and the msgid, as gettext joins them. The translation lies
    // within the catalogue's bytes.
    const char* find(const char* key) const;

private:
    const char* findHashed(const char* key) const;
    std::uint32_t word(std::size_t offset) const;
    const char* string(std::uint32_t table, std::uint32_t index) const;
    bool validString(std::uint32_t table, std::uint32_t index) const;

    std::span<const unsigned char> bytes_;
    bool bigEndian_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t keys_ = 0;         // offset of the table of keys
    std::uint32_t translations_ = 0; // offset of the table of translations
    std::uint32_t hashSize_ = 0;     // slots of the hash table, 0 without one
    std::uint32_t hashTable_ = 0;    // offset of the hash table
};

} // namespace lich
