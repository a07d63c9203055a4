#include "message_catalogue.hpp"

#include <bit>
#include <cstring>

namespace lich {

// The layout, as the GNU gettext manual describes it ("The Format of GNU MO
// Files"): seven 32-bit words in the byte order of the machine that wrote
// the file, told by the magic number: the magic, the revision, the number
// of strings N, the offsets of the table of keys and of the table of
// translations, and the size S and offset of a hash table. Each table holds N
// pairs of words, a string's length and its offset; every string ends in a
// zero byte that the length leaves out. Revision 1 adds strings that depend
// on the system (<PRIu64> and the like in a format), kept in tables of their
// own after these; the texts of lich have none.
//
// The hash table, S words, finds a key with one comparison where a binary
// search of the sorted keys takes eight or nine: a word is 0 for an empty
// slot, else 1 + the index of a key. Its hash is "hashpjw" (P. J.
// Weinberger's, in Aho, Sethi and Ullman's "Compilers"), and a key whose
// slot hash % S holds another is looked for further on, in steps of
// 1 + hash % (S - 2), around the table, up to an empty slot. A catalogue
// without one (S below 3) is searched by halves.
namespace {

constexpr std::uint32_t magic = 0x950412DEU;
constexpr std::size_t headerSize = 28;
constexpr std::size_t countOffset = 8;
constexpr std::size_t keysOffset = 12;
constexpr std::size_t translationsOffset = 16;
constexpr std::size_t hashSizeOffset = 20;
constexpr std::size_t hashTableOffset = 24;
constexpr std::size_t pairSize = 8;

// A word at `offset`, read whole and its bytes turned when the file's order
// is not the machine's: the words are most of the work of opening a
// catalogue, which checks every string of it.
std::uint32_t readWord(std::span<const unsigned char> bytes, std::size_t offset, bool bigEndian) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    if (bigEndian != (std::endian::native == std::endian::big)) {
        value = (value >> 24) | ((value >> 8) & 0xFF00U) | ((value << 8) & 0xFF0000U) | (value << 24);
    }
    return value;
}

std::uint32_t hashOf(const char* key) {
    std::uint32_t hash = 0;
    for (; *key != '\0'; ++key) {
        hash = (hash << 4) + static_cast<unsigned char>(*key);
        const std::uint32_t high = hash & 0xF0000000U;
        hash ^= high | high >> 24;
    }
    return hash;
}

} // namespace

MessageCatalogue::MessageCatalogue(std::span<const unsigned char> bytes) : bytes_(bytes) {
    if (bytes.size() < headerSize) {
        return;
    }
    if (readWord(bytes, 0, true) == magic) {
        bigEndian_ = true;
    } else if (readWord(bytes, 0, false) != magic) {
        return;
    }
    const std::uint32_t majorRevision = word(4) >> 16;
    const std::uint32_t count = word(countOffset);
    const std::uint32_t keys = word(keysOffset);
    const std::uint32_t translations = word(translationsOffset);
    const std::uint64_t tableSize = std::uint64_t{count} * pairSize;
    if (majorRevision > 1 || keys + tableSize > bytes.size() || translations + tableSize > bytes.size()) {
        return;
    }
    keys_ = keys;
    translations_ = translations;
    // Searched through its hash table, the catalogue has each string checked
    // when a search comes to it: checking them all here would cost a run in
    // Vietnamese more than its searches.
    const std::uint32_t hashSize = word(hashSizeOffset);
    const std::uint32_t hashTable = word(hashTableOffset);
    if (hashSize > 2 && hashTable + std::uint64_t{hashSize} * 4 <= bytes.size()) {
        hashSize_ = hashSize;
        hashTable_ = hashTable;
        count_ = count;
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!validString(keys, i) || !validString(translations, i) ||
            (i > 0 && std::strcmp(string(keys, i - 1), string(keys, i)) >= 0)) {
            return;
        }
    }
    count_ = count;
}

const char* MessageCatalogue::find(const char* key) const {
    if (hashSize_ != 0) {
        return findHashed(key);
    }
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order = std::strcmp(key, string(keys_, middle));
        if (order == 0) {
            return string(translations_, middle);
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

// A slot that names no key of the catalogue, or a key that is no string
// within it, is passed over; the walk ends at an empty slot or after S
// slots.
const char* MessageCatalogue::findHashed(const char* key) const {
    const std::uint32_t hash = hashOf(key);
    const std::uint32_t step = 1 + hash % (hashSize_ - 2);
    std::uint32_t slot = hash % hashSize_;
    for (std::uint32_t tried = 0; tried < hashSize_; ++tried) {
        const std::uint32_t entry = word(hashTable_ + std::size_t{slot} * 4);
        if (entry == 0) {
            return nullptr;
        }
        if (entry <= count_ && validString(keys_, entry - 1) &&
            std::strcmp(key, string(keys_, entry - 1)) == 0) {
            return validString(translations_, entry - 1) ? string(translations_, entry - 1) : nullptr;
        }
        slot = slot >= hashSize_ - step ? slot - (hashSize_ - step) : slot + step;
    }
    return nullptr;
}

std::uint32_t MessageCatalogue::word(std::size_t offset) const {
    return readWord(bytes_, offset, bigEndian_);
}

const char* MessageCatalogue::string(std::uint32_t table, std::uint32_t index) const {
    const std::uint32_t offset = word(table + std::size_t{index} * pairSize + 4);
    // A char may read any byte: the cast is sound.
    return reinterpret_cast<const char*>(bytes_.data() + offset);
}

bool MessageCatalogue::validString(std::uint32_t table, std::uint32_t index) const {
    const std::size_t pair = table + std::size_t{index} * pairSize;
    const std::uint64_t end = std::uint64_t{word(pair + 4)} + word(pair);
    return end < bytes_.size() && bytes_[static_cast<std::size_t>(end)] == 0;
}

} // namespace lich
