#include "lunar_text.hpp"

#include <cstdio>
#include <string_view>

#include "messages.hpp"

namespace lich {

// lunardate reads solar years, solardate lunar ones: the same numbers.
static_assert(firstSolarYear == firstLunarYear && lastSolarYear == lastLunarYear);

namespace {

// What may join the numbers of a date written as one word.
constexpr const char* dateSeparators = "/-.";

} // namespace

std::optional<DateTyped> readDate(AnswerReader& in, int lastDay, const char* dayRangeMessage) {
    constexpr const char* notNumbersMessage = N_("Loi: ngay, thang va nam phai la so nguyen");
    const std::optional<int> day =
        checkNumber(readInt(in, {.endsAt = dateSeparators}), 1, lastDay, notNumbersMessage, dayRangeMessage);
    if (!day) {
        return std::nullopt;
    }
    const int next = in.get();
    const bool inOneWord = next == '/' || next == '-' || next == '.';
    std::optional<int> month;
    std::optional<int> year;
    if (inOneWord) {
        const char separator[2] = {static_cast<char>(next), '\0'};
        month =
            checkNumber(readInt(in, {.spaceAndSignBefore = false, .endsAtSpace = false, .endsAt = separator}),
                        1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        (void)in.get(); // the second separator, which ended the month
        year = checkNumber(readInt(in, {.spaceAndSignBefore = false}), firstLunarYear, lastLunarYear,
                           notNumbersMessage, lunarYearRangeMessage);
    } else {
        in.unget(next);
        month = readNumber(in, 1, 12, notNumbersMessage, monthRangeMessage);
        if (!month) {
            return std::nullopt;
        }
        year = readNumber(in, firstLunarYear, lastLunarYear, notNumbersMessage, lunarYearRangeMessage);
    }
    if (!year) {
        return std::nullopt;
    }
    return DateTyped{*day, *month, *year};
}

namespace {

std::string_view withoutSign(std::string_view word) {
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        word.remove_prefix(1);
    }
    return word;
}

// "10/2/2024": an optional sign, then three runs of digits joined by the
// same one of "/", "-" and ".".
bool isDateWord(std::string_view word) {
    word = withoutSign(word);
    const std::size_t first = word.find_first_of(dateSeparators);
    if (first == std::string_view::npos) {
        return false;
    }
    const std::size_t second = word.find(word[first], first + 1);
    // Digits alone in [from, to); without substr, whose exception would
    // bring the C++ runtime's exception code into the programs.
    const auto digits = [word](std::size_t from, std::size_t to) {
        const std::string_view run(word.data() + from, to - from);
        return !run.empty() && run.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return second != std::string_view::npos && digits(0, first) && digits(first + 1, second) &&
           digits(second + 1, word.size());
}

} // namespace

std::optional<int> checkDateWords(const CommandLine& line, const CommandDeclaration& command) {
    if (line.wordCount >= 2 && isDateWord(line.words[0])) {
        char message[160];
        (void)std::snprintf(message, sizeof message, _("Loi: thua doi so: %s"), line.words[1]);
        return reportUsageError(command, message);
    }
    // Two words that begin no date word are a date without its year; one
    // that does ("10/2 2024") is read, and refused, as typed.
    if (line.wordCount == 2 &&
        withoutSign(line.words[0]).find_first_of(dateSeparators) == std::string_view::npos) {
        return reportUsageError(command, _("Loi: thieu doi so"));
    }
    return std::nullopt;
}

} // namespace lich
