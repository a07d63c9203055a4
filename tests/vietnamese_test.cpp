// The Vietnamese texts: which environment chooses them, the compiled
// catalogue they come from, the width of a UTF-8 text on screen, and the
// programs end to end in Vietnamese and in every other locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <libintl.h>

#include <clocale>
#include <cwchar>
#endif

#include "expect_run.hpp"
#include "grid_oracle.hpp"
#include "message_catalogue.hpp"
#include "messages.hpp"
#include "program_paths.hpp"
#include "run_program.hpp"
#include "text_width.hpp"
#include "vietnamese_locale.hpp"

namespace {

using namespace lichtest;
namespace fs = std::filesystem;
using lich::DefaultLocale;
using lich::Language;

TEST(LanguageChoice, IsTheOneGnuGettextMakes) {
    struct Case {
        lich::LocaleVariables variables; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        DefaultLocale defaultLocale;
        Language expected;
    };
    constexpr DefaultLocale c = DefaultLocale::c;
    constexpr Language ascii = Language::ascii;
    constexpr Language vietnamese = Language::vietnamese;
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, c, ascii},
        {{"", "", "", ""}, c, ascii},
        {{nullptr, nullptr, nullptr, "C"}, c, ascii},
        {{nullptr, nullptr, nullptr, "POSIX"}, c, ascii},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, c, ascii},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, c, ascii},
        {{nullptr, nullptr, nullptr, "fr_FR"}, c, ascii},
        {{nullptr, nullptr, nullptr, "vi_VN.UTF-8"}, c, vietnamese},
        {{nullptr, nullptr, nullptr, "vi_VN.utf8"}, c, vietnamese},
        {{nullptr, nullptr, nullptr, "vi_VN"}, c, vietnamese},
        {{nullptr, nullptr, nullptr, "vi"}, c, vietnamese},
        {{nullptr, nullptr, nullptr, "vi.UTF-8"}, c, vietnamese},
        {{nullptr, nullptr, nullptr, "vi@latin"}, c, vietnamese},
        // Another language whose name begins with the same letters.
        {{nullptr, nullptr, nullptr, "vie"}, c, ascii},
        {{nullptr, nullptr, nullptr, "vo_VN.UTF-8"}, c, ascii},
        {{nullptr, nullptr, nullptr, "VI_VN.UTF-8"}, c, ascii},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{nullptr, "vi_VN.UTF-8", nullptr, "C"}, c, vietnamese},
        {{nullptr, "C", "vi_VN.UTF-8", "vi_VN.UTF-8"}, c, ascii},
        {{nullptr, nullptr, "vi_VN.UTF-8", "C"}, c, vietnamese},
        {{nullptr, nullptr, "C", "vi_VN.UTF-8"}, c, ascii},
        {{nullptr, nullptr, "en_US.UTF-8", "vi_VN.UTF-8"}, c, ascii},
        {{nullptr, "", "", "vi_VN.UTF-8"}, c, vietnamese},
        // LANGUAGE outside the C locale: its entries in order, the first
        // that names Vietnamese, before any C, or none.
        {{"vi", nullptr, nullptr, "en_US.UTF-8"}, c, vietnamese},
        {{"vi", nullptr, nullptr, "C.UTF-8"}, c, vietnamese},
        {{"fr:vi", nullptr, nullptr, "en_US.UTF-8"}, c, vietnamese},
        {{"::vi_VN", nullptr, nullptr, "en_US.UTF-8"}, c, vietnamese},
        {{"fr:de", nullptr, nullptr, "vi_VN.UTF-8"}, c, ascii},
        {{"C:vi", nullptr, nullptr, "en_US.UTF-8"}, c, ascii},
        {{"POSIX:vi", nullptr, nullptr, "en_US.UTF-8"}, c, ascii},
        {{"en", nullptr, nullptr, "vi_VN.UTF-8"}, c, ascii},
        {{"", nullptr, nullptr, "vi_VN.UTF-8"}, c, vietnamese},
        // ... and never in the C locale.
        {{"vi", nullptr, nullptr, nullptr}, c, ascii},
        {{"vi", nullptr, nullptr, "C"}, c, ascii},
        {{"vi", nullptr, nullptr, "POSIX"}, c, ascii},
        {{"vi", "C", nullptr, "en_US.UTF-8"}, c, ascii},
        // Windows: with none of the three, the interface language.
        {{nullptr, nullptr, nullptr, nullptr}, DefaultLocale::vietnamese, vietnamese},
        {{nullptr, nullptr, nullptr, nullptr}, DefaultLocale::otherLanguage, ascii},
        {{"vi", nullptr, nullptr, nullptr}, DefaultLocale::otherLanguage, vietnamese},
        {{"en", nullptr, nullptr, nullptr}, DefaultLocale::vietnamese, ascii},
        {{nullptr, nullptr, nullptr, "C"}, DefaultLocale::vietnamese, ascii},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, DefaultLocale::vietnamese, ascii},
        {{nullptr, nullptr, nullptr, "vi_VN.UTF-8"}, DefaultLocale::otherLanguage, vietnamese},
    };
    const auto shown = [](const char* value) {
        return value == nullptr ? std::string("unset") : '"' + std::string(value) + '"';
    };
    for (const Case& test : cases) {
        const lich::LocaleVariables& v = test.variables;
        EXPECT_EQ(lich::chooseLanguage(v, test.defaultLocale), test.expected)
            << "LANGUAGE " << shown(v.language) << ", LC_ALL " << shown(v.lcAll) << ", LC_MESSAGES "
            << shown(v.lcMessages) << ", LANG " << shown(v.lang) << ", default "
            << static_cast<int>(test.defaultLocale);
    }
}

// The text of a quoted PO string: the line from its first quote to its
// last, with the escapes that po/vi.po uses.
std::string poString(std::string_view line) {
    std::string value;
    for (std::size_t at = line.find('"') + 1; at + 1 < line.size(); ++at) {
        const bool escape = line[at] == '\\';
        at += escape ? 1 : 0;
        value += !escape ? line[at] : line[at] == 'n' ? '\n' : line[at];
    }
    return value;
}

// The entries of a PO file as it is written: key (msgctxt, byte 4, msgid;
// or the msgid) to msgstr, the header left out. Read here on its own, apart
// from msgfmt and the catalogue's reader, for the small part of the format
// that po/vi.po uses: comments (obsolete entries, "#~", among them), and
// quoted strings continued on the lines that follow.
std::map<std::string, std::string> poEntries(const std::string& text) {
    // Each keyword with its whole string, in the order of the file.
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& line : splitLines(text)) {
        const std::size_t space = line.find(' ');
        if (line.rfind("msg", 0) == 0 && space != std::string::npos) {
            fields.emplace_back(line.substr(0, space), poString(line));
        } else if (!line.empty() && line[0] == '"' && !fields.empty()) {
            fields.back().second += poString(line);
        }
    }
    std::map<std::string, std::string> entries;
    std::string context;
    std::string id;
    for (const auto& [keyword, value] : fields) {
        if (keyword == "msgctxt") {
            context = value + '\004';
        } else if (keyword == "msgid") {
            id = context + value;
        } else if (keyword == "msgstr") {
            if (!id.empty()) {
                entries[id] = value;
            }
            context.clear();
        }
    }
    return entries;
}

std::vector<unsigned char> fileBytes(const char* path) {
    const std::string text = readFile(path);
    return {text.begin(), text.end()};
}

// What the catalogue holds for `key`, or "(none)".
std::string translationIn(const lich::MessageCatalogue& catalogue, const std::string& key) {
    const char* found = catalogue.find(key.c_str());
    return found != nullptr ? found : "(none)";
}

// Every entry of `entries` in `catalogue`, with its translation.
template <typename Entries>
void expectHolds(const lich::MessageCatalogue& catalogue, const Entries& entries) {
    for (const auto& [key, translation] : entries) {
        EXPECT_EQ(translationIn(catalogue, key), translation) << key;
    }
}

TEST(MessageCatalogue, HoldsEveryTranslationOfThePoFile) {
    const std::map<std::string, std::string> entries = poEntries(readFile(CATALOGUE_SOURCE_PATH));
    ASSERT_GT(entries.size(), 20U);
    EXPECT_EQ(entries.at("Nhap nam: "), "Nhập năm: ");
    const std::vector<unsigned char> bytes = fileBytes(CATALOGUE_PATH);
    const lich::MessageCatalogue catalogue(bytes);
    EXPECT_EQ(catalogue.size(), entries.size() + 1); // and the header
    expectHolds(catalogue, entries);
}

TEST(MessageCatalogue, HoldsNoTextThatThePoFileLacks) {
    const std::vector<unsigned char> bytes = fileBytes(CATALOGUE_PATH);
    const lich::MessageCatalogue catalogue(bytes);
    for (const char* missing : {"Nhap nam:", "Nhap nam:  ", "nhap nam: ", "S", "Saturday", "zzz", "\x7f"}) {
        EXPECT_EQ(catalogue.find(missing), nullptr) << missing;
    }
}

#ifndef _WIN32
// The same catalogue through glibc's gettext, whose reading of it the programs keep:
// a locale other than C (C.UTF-8, which every Debian has) and LANGUAGE.
TEST(MessageCatalogue, FindsWhatGlibcGettextFinds) {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    ASSERT_EQ(setenv("LANGUAGE", "vi", 1), 0);
    const fs::path localeDirectory = fs::path(CATALOGUE_PATH).parent_path().parent_path().parent_path();
    ASSERT_NE(bindtextdomain("lich", localeDirectory.string().c_str()), nullptr);
    ASSERT_NE(bind_textdomain_codeset("lich", "UTF-8"), nullptr);
    const std::vector<unsigned char> bytes = fileBytes(CATALOGUE_PATH);
    const lich::MessageCatalogue catalogue(bytes);
    std::vector<std::string> keys;
    for (const auto& entry : poEntries(readFile(CATALOGUE_SOURCE_PATH))) {
        keys.push_back(entry.first);
    }
    keys.insert(keys.end(), {"Nhap nam:", "S", "Saturday", "zzz"});
    for (const std::string& key : keys) {
        const char* found = catalogue.find(key.c_str());
        EXPECT_STREQ(found != nullptr ? found : key.c_str(), dgettext("lich", key.c_str())) << key;
    }
    (void)unsetenv("LANGUAGE");
    (void)std::setlocale(LC_ALL, "C");
}
#endif

// A catalogue as msgfmt lays it out (keys sorted, each table of pairs, then
// the strings), of the given entries, in either byte order.
std::vector<unsigned char> moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                  bool bigEndian = false) {
    std::vector<unsigned char> bytes;
    const auto word = [&](std::uint32_t value, std::size_t at) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<unsigned char>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
        }
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t keys = 28;
    const std::uint32_t translations = keys + 8 * count;
    bytes.resize(translations + 8 * count);
    word(0x950412DEU, 0);
    word(0, 4);
    word(count, 8);
    word(keys, 12);
    word(translations, 16);
    word(0, 20);
    word(0, 24);
    for (std::uint32_t table : {keys, translations}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string& text = table == keys ? entries[i].first : entries[i].second;
            word(static_cast<std::uint32_t>(text.size()), table + 8 * i);
            word(static_cast<std::uint32_t>(bytes.size()), table + 8 * i + 4);
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
    }
    return bytes;
}

std::vector<std::pair<std::string, std::string>> smallCatalogue() {
    return {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"Hai", "Hai"},
        {"Nam", "Năm"},
        {std::string("Saturday\004S"), "T7"},
        {"Tu", "Tư"},
    };
}

TEST(MessageCatalogue, ReadsEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        const std::vector<unsigned char> bytes = moFile(smallCatalogue(), bigEndian);
        const lich::MessageCatalogue catalogue(bytes);
        EXPECT_EQ(catalogue.size(), 5U) << bigEndian;
        expectHolds(catalogue, smallCatalogue());
        EXPECT_EQ(catalogue.find("Ba"), nullptr);
        EXPECT_EQ(catalogue.find("Zzz"), nullptr);
    }
}

// `bytes`, a catalogue of moFile's, with a hash table of these slots after
// its strings.
std::vector<unsigned char> withHashTable(std::vector<unsigned char> bytes,
                                         const std::vector<std::uint32_t>& slots) {
    const auto word = [&](std::uint32_t value, std::size_t at) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    };
    const auto table = static_cast<std::uint32_t>(bytes.size());
    bytes.resize(table + 4 * slots.size());
    word(static_cast<std::uint32_t>(slots.size()), 20);
    word(table, 24);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        word(slots[i], table + 4 * i);
    }
    return bytes;
}

// The hash table that msgfmt writes finds what the sorted keys hold: the
// same catalogue without its table (of size 0) is searched by halves.
TEST(MessageCatalogue, FindsByItsHashTableWhatItsSortedKeysHold) {
    const std::vector<unsigned char> hashed = fileBytes(CATALOGUE_PATH);
    std::vector<unsigned char> sorted = hashed;
    ASSERT_GT(sorted.size(), 24U);
    ASSERT_NE(sorted[20] | sorted[21] | sorted[22] | sorted[23], 0) << "msgfmt wrote no hash table";
    std::fill_n(sorted.begin() + 20, 4, 0);
    const lich::MessageCatalogue byHash(hashed);
    const lich::MessageCatalogue byHalves(sorted);
    std::vector<std::string> keys;
    for (const auto& entry : poEntries(readFile(CATALOGUE_SOURCE_PATH))) {
        keys.push_back(entry.first);
        keys.push_back(entry.first + "x");
        keys.push_back(entry.first.substr(1));
    }
    for (const std::string& key : keys) {
        EXPECT_EQ(translationIn(byHash, key), translationIn(byHalves, key)) << key;
    }
}

// Slots that name no key are passed over, and a table without an empty
// slot is walked once round, not for ever.
TEST(MessageCatalogue, WalksABrokenHashTableOnceRound) {
    const std::vector<unsigned char> good = moFile(smallCatalogue());
    // The catalogue reads its bytes in place: they outlive it.
    const std::vector<unsigned char> pastTheKeysBytes = withHashTable(good, {99, 99, 99, 99, 99, 99, 99});
    const lich::MessageCatalogue pastTheKeys(pastTheKeysBytes);
    EXPECT_EQ(pastTheKeys.find("Tu"), nullptr);
    const std::vector<unsigned char> fullBytes = withHashTable(good, {3, 3, 3, 3, 3, 3, 3});
    const lich::MessageCatalogue full(fullBytes);
    EXPECT_STREQ(full.find("Nam"), "Năm"); // the third key
    EXPECT_EQ(full.find("Tu"), nullptr);
    EXPECT_EQ(full.find("Zzz"), nullptr);
}

// A catalogue searched through its hash table checks a string when a search
// comes to it: a translation without its terminating zero is missing, and
// the other messages are there.
TEST(MessageCatalogue, MissesOnlyTheBrokenStringOfAHashedCatalogue) {
    std::vector<unsigned char> bytes = fileBytes(CATALOGUE_PATH);
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        }
        return value;
    };
    const char* broken = "Nhap nam: ";
    const std::uint32_t count = word(8);
    std::uint32_t index = 0;
    while (index < count &&
           std::strcmp(reinterpret_cast<const char*>(&bytes[word(word(12) + 8 * index + 4)]), broken) != 0) {
        ++index;
    }
    ASSERT_LT(index, count);
    const std::size_t pair = word(16) + std::size_t{8} * index;
    bytes[std::size_t{word(pair + 4)} + word(pair)] = 'x';
    const lich::MessageCatalogue catalogue(bytes);
    EXPECT_EQ(catalogue.find(broken), nullptr);
    std::map<std::string, std::string> entries = poEntries(readFile(CATALOGUE_SOURCE_PATH));
    ASSERT_EQ(entries.erase(broken), 1U);
    expectHolds(catalogue, entries);
}

TEST(MessageCatalogue, HoldsNothingFromBytesThatAreNoCatalogue) {
    const std::vector<unsigned char> good = moFile(smallCatalogue());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing", {}});
    cases.push_back({"the header cut short", {good.begin(), good.begin() + 27}});
    cases.push_back({"the strings cut short", {good.begin(), good.end() - 1}});
    cases.push_back({"the tables cut short", {good.begin(), good.begin() + 60}});
    Case badMagic{"another magic number", good};
    badMagic.bytes[0] ^= 1U;
    cases.push_back(badMagic);
    Case revision{"revision 2", good};
    revision.bytes[6] = 2;
    cases.push_back(revision);
    Case unterminated{"a string without its zero", good};
    unterminated.bytes.back() = 'x';
    cases.push_back(unterminated);
    Case farOffset{"a string's offset past the end", good};
    farOffset.bytes[28 + 8 + 4 + 3] = 0x7F;
    cases.push_back(farOffset);
    Case hugeCount{"more strings than bytes", good};
    hugeCount.bytes[11] = 0x10;
    cases.push_back(hugeCount);
    cases.push_back({"keys out of order", moFile({{"", "header"}, {"Tu", "Tư"}, {"Nam", "Năm"}})});
    cases.push_back({"a key twice", moFile({{"", "header"}, {"Nam", "Năm"}, {"Nam", "Năm"}})});
    for (const Case& test : cases) {
        const lich::MessageCatalogue catalogue(test.bytes);
        EXPECT_EQ(catalogue.size(), 0U) << test.what;
        EXPECT_EQ(catalogue.find("Tu"), nullptr) << test.what;
    }
}

TEST(TextWidth, CountsCharactersOnTheScreen) {
    struct Case {
        const char* text;
        int columns;
    };
    const Case cases[] = {
        {"", 0},
        {"Thứ Bảy", 7},
        {"Đinh Mão", 8},
        {"Tết Nguyên Đán", 14},
        {"Thu\xcc\x9b", 3},               // Tư, decomposed: u and U+031B
        {"Nga\xcc\x80y Gia\xcc\x89i", 9}, // Ngày Giải, decomposed
        {"nhu\xc3\xa2\xcc\xa3n", 5},      // nhuận: â then U+0323 below
        {"\xcd\xaf", 0},                  // U+036F, the last combining mark
        {"\xcd\xb0", 1},                  // U+0370, a letter
        {"\xe2\x82\xac", 1},              // the euro sign
    };
    for (const Case& test : cases) {
        EXPECT_EQ(lich::displayWidth(test.text), test.columns) << test.text;
    }
}

#ifndef _WIN32
// The columns glibc's wcswidth gives in a UTF-8 locale: the oracle.
int wcswidthColumns(const std::string& text) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    EXPECT_NE(utf8, nullptr);
    const locale_t previous = uselocale(utf8);
    std::wstring wide(text.size() + 1, L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    EXPECT_NE(length, static_cast<std::size_t>(-1)) << text;
    const int columns = wcswidth(wide.c_str(), length);
    uselocale(previous);
    freelocale(utf8);
    return columns;
}

// `text` padded to `width` columns on the left and on the right, each
// followed by a bar.
std::string paddedBothWays(const std::string& text, int width) {
    char padded[256];
    (void)std::snprintf(padded, sizeof padded, "%-*s|%*s|", lich::fieldWidth(width, text), text.c_str(),
                        lich::fieldWidth(width, text), text.c_str());
    return padded;
}

// The lines of `text`, each without its newline.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// `text`, padded by fieldWidth, fills the columns asked for as a terminal
// counts them.
void expectPadsToItsColumns(const std::string& text) {
    const int columns = wcswidthColumns(text);
    EXPECT_EQ(lich::displayWidth(text), columns) << text;
    for (const int width : {columns, columns + 1, columns + 7}) {
        EXPECT_EQ(wcswidthColumns(paddedBothWays(text, width)), 2 * width + 2) << text << " in " << width;
    }
}

// So does every line of every text of the catalogue, translated, and as
// the code writes it (ASCII, whose width is its length).
TEST(TextWidth, PadsEveryTranslationToItsColumns) {
    const std::map<std::string, std::string> entries = poEntries(readFile(CATALOGUE_SOURCE_PATH));
    for (const auto& [key, translation] : entries) {
        const std::string text = key.substr(key.find('\004') + 1); // the msgid without its context
        for (const std::string& both : {translation, text}) {
            for (const std::string& line : linesOf(both)) {
                expectPadsToItsColumns(line);
            }
        }
    }
}
#endif

// The programs as a Vietnamese user runs them, and as everybody else does.

TEST(Vietnamese, CycleyearReportsBadInputInVietnamese) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const char* prompt = "Nhập năm: ";
    struct Case {
        const char* input;
        const char* err;
    };
    const Case cases[] = {
        {"", "Lỗi: năm phải là số nguyên\n"},
        {"Giap Ti", "Lỗi: năm phải là số nguyên\n"},
        {"2024abc", "Lỗi: năm phải là số nguyên\n"},
        {"2147483648", "Lỗi: năm phải từ -2147483648 đến 2147483647\n"},
    };
    for (const Case& test : cases) {
        expectRun(runProgram(cycleyear, test.input, {.locale = {vietnamese}}), prompt, test.err, 1,
                  test.input);
    }
    expectRun(runProgram(cycleyear, "", {.input = Input::closed, .locale = {vietnamese}}), prompt,
              "Lỗi: không đọc được đầu vào\n", 1, "no standard input");
    const RunResult full = runProgram(cycleyear, "2024", {.stdoutToDevFull = true, .locale = {vietnamese}});
    EXPECT_EQ(full.err, "Lỗi: không ghi được kết quả\n");
    EXPECT_EQ(full.status, 1);
}

// Each program's prompt and its messages for bad input in Vietnamese, those
// built from the month and the year included.
TEST(Vietnamese, EveryProgramReportsBadInputInVietnamese) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    constexpr const char* monthcalAsks = "Nhập tháng, năm (sau 1900): ";
    constexpr const char* lunardateAsks = "Nhập ngày, tháng, năm: ";
    constexpr const char* solardateAsks = "Nhập ngày, tháng, năm âm lịch: ";
    constexpr const char* lunarcalAsks = "Nhập tháng, năm: ";
    constexpr const char* notIntegers = "Lỗi: tháng và năm phải là số nguyên\n";
    constexpr const char* badMonth = "Lỗi: tháng phải từ 1 đến 12\n";
    constexpr const char* notDate = "Lỗi: ngày, tháng và năm phải là số nguyên\n";
    constexpr const char* outsideLunarRange = "Lỗi: âm lịch chỉ tính cho các năm từ 1800 đến 2199\n";
    struct Case {
        const char* program;
        const char* prompt;
        const char* input;
        const char* err;
    };
    const Case cases[] = {
        {monthcal, monthcalAsks, "2 x", notIntegers},
        {monthcal, monthcalAsks, "13 2024", badMonth},
        {monthcal, monthcalAsks, "2 99999999999", "Lỗi: năm phải từ -2147483648 đến 2147483647\n"},
        {yearcal, "Nhập năm: ", "x", "Lỗi: năm phải là số nguyên\n"},
        {lunardate, lunardateAsks, "10 2", notDate},
        {lunardate, lunardateAsks, "32 2 2024", "Lỗi: ngày phải từ 1 đến 31\n"},
        {lunardate, lunardateAsks, "1 1 2200", outsideLunarRange},
        {lunardate, lunardateAsks, "30 2 2024", "Lỗi: tháng 2 năm 2024 chỉ có 29 ngày\n"},
        {solardate, solardateAsks, "31 1 2024", "Lỗi: ngày âm lịch phải từ 1 đến 30\n"},
        {solardate, solardateAsks, "1 13 2024", badMonth},
        {solardate, solardateAsks, "30 1 2024", "Lỗi: tháng Giêng năm Giáp Thìn (2024) chỉ có 29 ngày\n"},
        {solardate, solardateAsks, "30 5 1998", "Lỗi: tháng Năm năm Mậu Dần (1998) chỉ có 29 ngày\n"},
        // One of the longest month texts, in bytes.
        {solardate, solardateAsks, "30 11 1994", "Lỗi: tháng Mười Một năm Giáp Tuất (1994) chỉ có 29 ngày\n"},
        {lunarcal, lunarcalAsks, "7 2000x", notIntegers},
        {lunarcal, lunarcalAsks, "0 2000", badMonth},
        {lunarcal, lunarcalAsks, "1 2200", outsideLunarRange},
        {lunaryear, "Nhập năm: ", "1799", outsideLunarRange},
        {lunaryear, "Nhập năm: ", "Giap Thin", "Lỗi: năm phải là số nguyên\n"},
    };
    for (const Case& test : cases) {
        expectRun(runProgram(test.program, test.input, {.locale = {vietnamese}}), test.prompt, test.err, 1,
                  std::string(test.program) + " " + test.input);
    }
}

#ifndef _WIN32
// Each line of `vietnamese` takes, on a terminal, the columns of the same
// line of `ascii`, and a line of numbers alone is the same bytes. The
// festivals' names are the exception: they end the lines that have them
// (lunarcal's "Ngay le: " line, lunaryear's lines under "Ngay le:"), in no
// column, and the official Vietnamese names are not as long as the ASCII
// ones; and so is the sentence of the days that the other calendar dates
// otherwise ("... khac vao ngay: 1-28", "...: lech o cac ngay 1 den 28").
// Whether an ASCII line is one of those exceptions; `inFestivals` says
// whether the line before was a festival's, and is updated.
bool isInNoColumn(const std::string& asciiLine, bool& inFestivals) {
    inFestivals = asciiLine.starts_with("Ngay le:") || (inFestivals && asciiLine.starts_with("  "));
    return inFestivals || asciiLine.find(" khac vao ngay: ") != std::string::npos;
}

void expectSameColumns(const std::string& name, const std::string& vietnamese, const std::string& ascii) {
    const std::vector<std::string> vietnameseLines = linesOf(vietnamese);
    const std::vector<std::string> asciiLines = linesOf(ascii);
    ASSERT_EQ(vietnameseLines.size(), asciiLines.size()) << name;
    bool inFestivals = false;
    for (std::size_t line = 0; line < asciiLines.size(); ++line) {
        if (isInNoColumn(asciiLines[line], inFestivals)) {
            continue;
        }
        EXPECT_EQ(wcswidthColumns(vietnameseLines[line]), static_cast<int>(asciiLines[line].size()))
            << name << ": " << vietnameseLines[line];
        if (asciiLines[line].find_first_not_of(" 0123456789/") == std::string::npos) {
            EXPECT_EQ(vietnameseLines[line], asciiLines[line]) << name;
        }
    }
}

// The grids and the columns of lunaryear line up in Vietnamese as in
// ASCII, up to the festivals' names: so it is for every Vietnamese golden output of those programs and
// its ASCII twin.
TEST(Vietnamese, GridsTakeTheColumnsOfTheirAsciiTwins) {
    for (const char* program : {"monthcal", "yearcal", "lunarcal", "lunaryear"}) {
        for (const auto& file : fs::directory_iterator(fs::path(GOLDEN_VI_DIR) / program)) {
            if (file.path().extension() == ".out") {
                const std::string name = std::string(program) + "/" + file.path().filename().string();
                expectSameColumns(name, readFile(file.path().string()), readFile(goldenFile(name)));
            }
        }
    }
}
#endif

// The columns a line takes on a terminal: glibc's wcswidth where there is
// one, and on Windows the count of the programs' own padding.
int terminalColumns(const std::string& line) {
#ifdef _WIN32
    return lich::displayWidth(line);
#else
    return wcswidthColumns(line);
#endif
}

// The headings of a Vietnamese man page, and the prompt the program writes
// in Vietnamese (none for nullptr).
void expectVietnameseHeadings(const std::string& name, const std::string& help, const char* prompt) {
    EXPECT_EQ(help.rfind("Cách dùng: " + name + " ", 0), 0U) << help;
    for (const char* part :
         {"\nTùy chọn:\n", "  -h, --help ", "  -V, --version ", "\nTrạng thái thoát: 0 ", "\nVí dụ:"}) {
        EXPECT_NE(help.find(part), std::string::npos) << name << " has no " << part;
    }
    if (prompt != nullptr) {
        EXPECT_NE(help.find(prompt), std::string::npos) << name << " does not quote its prompt";
    }
}

void expectWithin80Columns(const std::string& name, const std::string& text) {
    for (const std::string& line : splitLines(text)) {
        EXPECT_LE(terminalColumns(line), 80) << name << ": " << line;
    }
}

TEST(Vietnamese, EveryProgramsHelpIsVietnameseWithin80Columns) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    struct Case {
        const char* name;
        const char* path;
        const char* prompt; // lunarevents asks nothing
    };
    const Case cases[] = {
        {"monthcal", monthcal, "\"Nhập tháng, năm (sau 1900): \""},
        {"yearcal", yearcal, "\"Nhập năm: \""},
        {"cycleyear", cycleyear, "\"Nhập năm: \""},
        {"lunardate", lunardate, "\"Nhập ngày, tháng, năm: \""},
        {"solardate", solardate, "\"Nhập ngày, tháng, năm âm lịch: \""},
        {"lunarcal", lunarcal, "\"Nhập tháng, năm: \""},
        {"lunaryear", lunaryear, "\"Nhập năm: \""},
        {"lunarevents", lunarevents, nullptr},
    };
    for (const Case& test : cases) {
        const RunResult help = runProgram(
            test.path, "", {.input = Input::closed, .arguments = {"--help"}, .locale = {vietnamese}});
        expectRun(help, help.out, "", 0, test.name);
        expectVietnameseHeadings(test.name, help.out, test.prompt);
        expectWithin80Columns(test.name, help.out);
    }
}

// The parser's usage errors, and lunarevents' own, in Vietnamese on
// standard error with status 2; --version with the licence in Vietnamese.
TEST(Vietnamese, UsageErrorsAndVersionAreVietnamese) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    struct Case {
        const char* name;
        const char* path;
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {"monthcal", monthcal, {"--foo"}, "Lỗi: tùy chọn không hợp lệ: --foo"},
        {"yearcal", yearcal, {"-x"}, "Lỗi: tùy chọn không hợp lệ: -x"},
        {"lunardate", lunardate, {"10", "2"}, "Lỗi: thiếu đối số"},
        {"cycleyear", cycleyear, {"2024", "2025"}, "Lỗi: thừa đối số: 2025"},
        {"lunaryear", lunaryear, {"--today=2"}, "Lỗi: tùy chọn --today không nhận giá trị"},
        {"solardate", solardate, {"--version=1"}, "Lỗi: tùy chọn --version không nhận giá trị"},
        {"lunarcal", lunarcal, {"--color=blue"}, "Lỗi: --color phải là auto, always hoặc never: blue"},
        {"lunarevents", lunarevents, {"2026", "-o"}, "Lỗi: tùy chọn -o cần một giá trị"},
        {"lunarevents", lunarevents, {"2026", "gio.txt", "x"}, "Lỗi: thừa đối số: x"},
    };
    for (const Case& test : cases) {
        expectRun(runProgram(test.path, "",
                             {.input = Input::closed, .arguments = test.arguments, .locale = {vietnamese}}),
                  "", std::string(test.message) + "\nXem thêm: " + test.name + " --help\n", 2,
                  std::string(test.name) + " " + test.arguments.back());
        expectRun(
            runProgram(test.path, "", {.input = Input::closed, .arguments = {"-V"}, .locale = {vietnamese}}),
            std::string(test.name) + " (lich) " + LICH_VERSION +
                "\nGiấy phép MIT <https://opensource.org/licenses/MIT>\n",
            "", 0, test.name);
    }
}

// Every environment that names Vietnamese the way gettext reads it; the
// variables that would choose another locale set around it too.
TEST(Vietnamese, EveryWayOfAskingForIt) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const std::string expected = readFile(goldenVietnameseFile("cycleyear/2024.out"));
    const std::vector<std::vector<std::string>> environments = {
        {"LANG=vi_VN.UTF-8"},
        {"LC_ALL=vi_VN.UTF-8"},
        {"LC_ALL=vi_VN.UTF-8", "LANG=C"},
        {"LC_MESSAGES=vi_VN.UTF-8", "LANG=C"},
        {"LANG=vi_VN.UTF-8", "LANGUAGE=vi"},
        {"LANG=C.UTF-8", "LANGUAGE=vi"},
        {"LANG=C.UTF-8", "LANGUAGE=fr:vi_VN"},
    };
    for (const std::vector<std::string>& environment : environments) {
        expectRun(runProgram(cycleyear, "2024\n", {.locale = environment}), expected, "", 0, environment[0]);
    }
}

// The festivals' names, markers included, of lunarevents --festivals:
// "Thu Ba, 1/1/1980: Tet Duong Lich (nghi)" gives "Tet Duong Lich (nghi)".
std::vector<std::string> festivalNamesOf(const std::string& out) {
    std::vector<std::string> names;
    for (const std::string& line : splitLines(out)) {
        if (!line.starts_with(" ")) {
            names.push_back(line.substr(line.find(": ") + 2));
        }
    }
    return names;
}

// An ASCII festival line's name without its day-off marker, and that
// marker in Vietnamese ("" when it has none).
std::pair<std::string, std::string> withoutDayOffMarker(std::string name) {
    const std::pair<std::string, std::string> markers[] = {
        {" (nghi buoi chieu)", " (nghỉ buổi chiều)"},
        {" (nghi)", " (nghỉ)"},
    };
    for (const auto& [asciiMarker, vietnameseMarker] : markers) {
        if (name.ends_with(asciiMarker)) {
            name.resize(name.size() - asciiMarker.size());
            return {name, vietnameseMarker};
        }
    }
    return {name, ""};
}

// The Vietnamese lines that the festivals of lunarevents' ASCII output
// `out` should have: each name as `officialNames` gives it, its marker
// translated; the ASCII names are added to `named`.
std::vector<std::string> officialNamesOf(const std::string& out,
                                         const std::map<std::string, std::string>& officialNames,
                                         std::set<std::string>& named) {
    std::vector<std::string> expected;
    for (const std::string& line : festivalNamesOf(out)) {
        const auto [name, marker] = withoutDayOffMarker(line);
        named.insert(name);
        const auto official = officialNames.find(name);
        expected.push_back(official == officialNames.end() ? "no official name for " + name
                                                           : official->second + marker);
    }
    return expected;
}

// The festivals by the names the official texts give them, as sentences
// are written, and the day-off markers: every festival of 1980 (3/9 a
// festival of its own then) and of 2026 (24/11 its first year), the
// Vietnamese lines of lunarevents against the ASCII ones read through this
// table.
TEST(Vietnamese, FestivalsHaveTheirOfficialNames) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const std::map<std::string, std::string> officialNames = {
        {"Tet Duong Lich", "Tết Dương lịch"},
        {"Ngay Thanh Lap Dang Cong San Viet Nam", "Ngày thành lập Đảng Cộng sản Việt Nam"},
        {"Quoc Te Phu Nu", "Ngày Quốc tế Phụ nữ"},
        {"Ngay Giai Phong Mien Nam", "Ngày Giải phóng miền Nam, thống nhất đất nước"},
        {"Quoc Te Lao Dong", "Ngày Quốc tế Lao động"},
        {"Ngay Chien Thang Dien Bien Phu", "Ngày Chiến thắng Điện Biên Phủ"},
        {"Ngay Sinh Chu Tich Ho Chi Minh", "Ngày sinh Chủ tịch Hồ Chí Minh"},
        {"Quoc Te Thieu Nhi", "Ngày Quốc tế Thiếu nhi"},
        {"Ngay Thuong Binh - Liet Si", "Ngày Thương binh – Liệt sĩ"},
        {"Ngay Cach Mang Thang Tam", "Ngày Cách mạng Tháng Tám"},
        {"Quoc Khanh", "Quốc khánh"},
        {"Ngay Giai Phong Thu Do", "Ngày Giải phóng Thủ đô"},
        {"Ngay Phu Nu Viet Nam", "Ngày Phụ nữ Việt Nam"},
        {"Ngay Nha Giao Viet Nam", "Ngày Nhà giáo Việt Nam"},
        {"Ngay Van Hoa Viet Nam", "Ngày Văn hóa Việt Nam"},
        {"Ngay Thanh Lap Quan Doi Nhan Dan Viet Nam", "Ngày thành lập Quân đội nhân dân Việt Nam"},
        {"Le Giang Sinh", "Lễ Giáng sinh"},
        {"Tet Nguyen Dan", "Tết Nguyên đán"},
        {"Mung 2 Tet", "Mùng 2 Tết"},
        {"Mung 3 Tet", "Mùng 3 Tết"},
        {"Via Than Tai", "Vía Thần Tài"},
        {"Tet Nguyen Tieu", "Tết Nguyên tiêu"},
        {"Tet Han Thuc", "Tết Hàn thực"},
        {"Gio To Hung Vuong", "Giỗ Tổ Hùng Vương"},
        {"Le Phat Dan", "Lễ Phật đản"},
        {"Tet Doan Ngo", "Tết Đoan ngọ"},
        {"That Tich", "Thất tịch"},
        {"Le Vu Lan", "Lễ Vu Lan"},
        {"Tet Trung Thu", "Tết Trung thu"},
        {"Tet Trung Cuu", "Tết Trùng cửu"},
        {"Tet Ha Nguyen", "Tết Hạ nguyên"},
        {"Ong Cong Ong Tao", "Tết ông Công ông Táo"},
        {"Giao Thua", "Giao thừa"},
    };
    std::set<std::string> named;
    for (const char* year : {"1980", "2026"}) {
        const RunResult ascii = runProgram(lunarevents, "", {.arguments = {"--festivals", year}});
        const RunResult vietnameseRun =
            runProgram(lunarevents, "", {.arguments = {"--festivals", year}, .locale = {vietnamese}});
        ASSERT_EQ(vietnameseRun.status, 0) << vietnameseRun.err;
        EXPECT_EQ(festivalNamesOf(vietnameseRun.out), officialNamesOf(ascii.out, officialNames, named))
            << year;
    }
    EXPECT_EQ(named.size(), officialNames.size());
}

// What a Vietnamese reader read back: the calendar then in use named as a
// time ("Theo lịch thời đó"), its days as a sentence with "đến" in its
// runs, the day-30 note after the year without a second pair of brackets,
// and the refusal of today's rule said to be today's rule's when the
// calendar then in use answers below it.
TEST(Vietnamese, TheCalendarThenInUseAndTheShortMonthReadAsSentences) {
    ASSERT_TRUE(vietnameseLocaleExists()) << noVietnameseLocale;
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        const char* input;
        const char* line; // of standard output, or of standard error when `err`
        bool err = false;
    } cases[] = {
        {lunaryear, {"1965"}, "", "Theo lịch thời đó: lệch ở các ngày 1/2/1965 đến 2/3/1965\n"},
        {lunarcal, {"2", "1965"}, "", "Theo lịch thời đó: lệch ở các ngày 1 đến 28\n"},
        {lunarcal, {"1", "1968"}, "", "Theo lịch miền Nam thời đó: lệch ở các ngày 29 đến 31\n"},
        {lunardate, {"1/2/1965"}, "", "Theo lịch thời đó: ngày 30 tháng Chạp năm Giáp Thìn (1964)\n"},
        {lunarevents,
         {"2025"},
         "30 12 Giỗ bà\n",
         "  Âm lịch: ngày 29 tháng Chạp năm Giáp Thìn (2024) — tháng thiếu, làm vào ngày 29\n"},
        {solardate,
         {"30", "12", "1964"},
         "",
         "Lỗi: theo cách tính hiện nay, tháng Chạp năm Giáp Thìn (1964) chỉ có 29 ngày\n",
         true},
        {solardate, {"30", "1", "2024"}, "", "Lỗi: tháng Giêng năm Giáp Thìn (2024) chỉ có 29 ngày\n", true},
    };
    for (const auto& c : cases) {
        const RunResult run =
            runProgram(c.program, c.input, {.arguments = c.arguments, .locale = {vietnamese}});
        const std::string& shownText = c.err ? run.err : run.out;
        EXPECT_NE(shownText.find(c.line), std::string::npos)
            << shown(c.program, c.arguments) << " writes no " << c.line << "but\n"
            << run.out << run.err;
    }
    // In ASCII, the words of today.
    EXPECT_NE(runProgram(lunaryear, "", {.arguments = {"1965"}})
                  .out.find("Lich dung luc do khac vao ngay: 1/2/1965-2/3/1965\n"),
              std::string::npos);
    EXPECT_EQ(runProgram(solardate, "", {.arguments = {"30", "12", "1964"}}).err,
              "Loi: thang Chap nam Giap Thin (1964) chi co 29 ngay\n");
}

// Anywhere else the programs write exactly what they always have: every
// program's golden files, in every kind of locale that does not choose
// Vietnamese.
TEST(Vietnamese, NoOtherLocaleChangesAByte) {
    const std::vector<std::vector<std::string>> environments = {
        {},
        {"LANG=C"},
        {"LANG=POSIX"},
        {"LANG=C.UTF-8"},
        {"LANG=en_US.UTF-8"},
        {"LC_ALL=C", "LANG=vi_VN.UTF-8"},
        {"LC_MESSAGES=C", "LANG=vi_VN.UTF-8"},
        {"LANG=C", "LANGUAGE=vi"},
        {"LANG=vi_VN.UTF-8", "LANGUAGE=en:fr"},
#ifndef _WIN32
        // The C locale; on Windows the interface language stands in its
        // place, which is no C, so that LANGUAGE counts there.
        {"LANGUAGE=vi"},
#endif
    };
    for (const auto& folder : fs::directory_iterator(GOLDEN_DIR)) {
        const std::string program =
            (fs::path(BIN_DIR) / folder.path().filename()).string() + EXECUTABLE_SUFFIX;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".in") {
                continue;
            }
            fs::path expected = file.path();
            expected.replace_extension(".out");
            const std::string input = readFile(file.path().string());
            const std::string output = readFile(expected.string());
            for (const std::vector<std::string>& environment : environments) {
                std::string where = file.path().string();
                for (const std::string& variable : environment) {
                    where += " " + variable;
                }
                expectRun(runProgram(program.c_str(), input,
                                     {.arguments = goldenArguments(file.path()), .locale = environment}),
                          output, "", 0, where);
            }
            break; // one case of each program
        }
    }
}

} // namespace
