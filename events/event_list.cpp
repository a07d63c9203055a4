#include "event_list.hpp"

#include <algorithm>
#include <cstdio>

#include "messages.hpp"

namespace lich {

namespace {

// Past every day and month: a number stops growing here; and past every
// year.
constexpr int numberCap = 1000;
constexpr int yearCap = 100000;

// The white space around the fields: spaces and tabs, and the CR of a CRLF
// line end.
bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

int addDigit(int number, unsigned char digit) {
    return number >= numberCap ? number : number * 10 + (digit - '0');
}

constexpr std::uint64_t fnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t fnvPrime = 1099511628211ULL;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isLetter(unsigned char byte, char lowerCase) {
    return byte == static_cast<unsigned char>(lowerCase) ||
           byte == static_cast<unsigned char>(lowerCase - 'a' + 'A');
}

// Whether `name` begins with the ASCII letters `word` in any case, the last
// of them also as `lastAccented` or `lastAccentedCapital` (UTF-8, NFC); the
// length matched, or 0.
std::size_t prefixLength(std::string_view name, std::string_view word, std::string_view lastAccented,
                         std::string_view lastAccentedCapital) {
    const std::size_t head = word.size() - 1;
    if (name.size() < word.size()) {
        return 0;
    }
    for (std::size_t at = 0; at < head; ++at) {
        if (!isLetter(static_cast<unsigned char>(name[at]), word[at])) {
            return 0;
        }
    }
    const std::string_view rest = name.substr(head);
    if (isLetter(static_cast<unsigned char>(rest[0]), word[head])) {
        return word.size();
    }
    if (rest.starts_with(lastAccented) || rest.starts_with(lastAccentedCapital)) {
        return head + lastAccented.size();
    }
    return 0;
}

// "Gio", "Giỗ", "GIỖ": a death anniversary.
bool isDeathAnniversary(std::string_view name) {
    return prefixLength(name, "gio", "\xE1\xBB\x97", "\xE1\xBB\x96") != 0;
}

// "nhuan", "Nhuận": a leap month written as a word before the name.
bool beginsWithLeapWord(std::string_view name) {
    const std::size_t nhu = prefixLength(name, "nhua", "\xE1\xBA\xAD", "\xE1\xBA\xAC");
    return nhu != 0 && nhu < name.size() && isLetter(static_cast<unsigned char>(name[nhu]), 'n');
}

} // namespace

EventListReader::EventListReader(EventList& list, const LunarCalendar& calendar)
    : list_(list), calendar_(calendar) {
    list_.count = 0;
    list_.error = EventListError::none;
    list_.errorLine = 0;
    list_.duplicateOf = 0;
    list_.errorMonth = 0;
    list_.errorYear = 0;
    for (int month = 0; month < monthsPerYear; ++month) {
        for (int day = 0; day < lunarDaysPerMonth; ++day) {
            list_.firstOnDay[month][day] = -1;
            list_.lastOnDay[month][day] = -1;
        }
    }
}

void EventListReader::feed(std::string_view bytes) {
    while (!bytes.empty() && !failed()) {
        // Blank lines counted a run at a time: a list of a billion of them
        // is read in a second, and the bound on the lines met as soon.
        if (encoding_ == Encoding::utf8 && state_ == State::lineStart && bytes[0] == '\n') {
            const std::size_t run = std::min(bytes.find_first_not_of('\n'), bytes.size());
            const auto room = static_cast<std::size_t>(maxListLines - line_);
            if (run > room) {
                fail(EventListError::tooManyLines);
                return;
            }
            line_ += static_cast<int>(run);
            bytes.remove_prefix(run);
            continue;
        }
        feed(static_cast<unsigned char>(bytes[0]));
        bytes.remove_prefix(1);
    }
}

void EventListReader::feed(unsigned char byte) {
    if (failed()) {
        return;
    }
    switch (encoding_) {
    case Encoding::utf8:
        feedUtf8(byte);
        return;
    case Encoding::utf16le:
    case Encoding::utf16be:
        feedUtf16(byte);
        return;
    case Encoding::undecided:
        break;
    }
    // The start is held back until it is a whole byte-order mark, or
    // cannot be one; then it is read as it is.
    start_[startBytes_++] = byte;
    const auto startIs = [this](std::string_view mark) {
        return std::string_view(reinterpret_cast<const char*>(start_),
                                static_cast<std::size_t>(startBytes_)) ==
               mark.substr(0, static_cast<std::size_t>(startBytes_));
    };
    if (startBytes_ == 2 && startIs("\xFF\xFE")) {
        encoding_ = Encoding::utf16le;
    } else if (startBytes_ == 2 && startIs("\xFE\xFF")) {
        encoding_ = Encoding::utf16be;
    } else if (startBytes_ == 3 && startIs(byteOrderMark)) {
        encoding_ = Encoding::utf8;
    } else if (!startIs(byteOrderMark) && !startIs("\xFF\xFE") && !startIs("\xFE\xFF")) {
        decide(Encoding::utf8);
    }
}

// Reads the bytes held at the start as they are.
void EventListReader::decide(Encoding encoding) {
    encoding_ = encoding;
    const int held = startBytes_;
    startBytes_ = 0;
    for (int at = 0; at < held && !failed(); ++at) {
        feedUtf8(start_[at]);
    }
}

void EventListReader::feedUtf8(unsigned char byte) {
    // No text has a byte 0: this is UTF-16 that came without its mark.
    if (byte == 0) {
        fail(EventListError::utf16WithoutMark);
        return;
    }
    feedLine(byte);
}

// Two bytes make a unit; a surrogate pair, two units.
void EventListReader::feedUtf16(unsigned char byte) {
    if (unitByte_ < 0) {
        unitByte_ = byte;
        return;
    }
    const auto first = static_cast<std::uint32_t>(unitByte_);
    unitByte_ = -1;
    const std::uint32_t unit =
        encoding_ == Encoding::utf16le ? (first | std::uint32_t{byte} << 8) : (first << 8 | byte);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highSurrogate_ != 0) {
        if (!low) {
            fail(EventListError::invalidUtf16);
            return;
        }
        const std::uint32_t codePoint = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        highSurrogate_ = 0;
        feedCodePoint(codePoint);
    } else if (high) {
        highSurrogate_ = unit;
    } else if (low) {
        fail(EventListError::invalidUtf16);
    } else {
        feedCodePoint(unit);
    }
}

// A character of UTF-16 goes on as its UTF-8 bytes.
void EventListReader::feedCodePoint(std::uint32_t codePoint) {
    unsigned char bytes[4];
    int count = 0;
    if (codePoint < 0x80) {
        bytes[count++] = static_cast<unsigned char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes[count++] = static_cast<unsigned char>(0xC0 | codePoint >> 6);
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes[count++] = static_cast<unsigned char>(0xE0 | codePoint >> 12);
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes[count++] = static_cast<unsigned char>(0xF0 | codePoint >> 18);
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint >> 12 & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint >> 6 & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    }
    for (int at = 0; at < count && !failed(); ++at) {
        feedLine(bytes[at]);
    }
}

void EventListReader::finish() {
    if (failed()) {
        return;
    }
    if (encoding_ == Encoding::undecided) {
        decide(Encoding::utf8);
    }
    if (unitByte_ >= 0 || highSurrogate_ != 0) {
        fail(EventListError::invalidUtf16);
        return;
    }
    if (!failed() && state_ != State::lineStart) {
        endLine();
    }
}

void EventListReader::fail(EventListError error) {
    list_.error = error;
    list_.errorLine = line_;
    state_ = State::skipLine;
}

void EventListReader::feedLine(unsigned char byte) {
    if (byte == '\n') {
        endLine();
        return;
    }
    switch (state_) {
    case State::lineStart:
        if (byte == '#') {
            state_ = State::comment;
        } else if (!isBlank(byte)) {
            current_ = ListedEvent{};
            current_.line = line_;
            readingMonth_ = false;
            beginNumber(byte);
        }
        break;
    case State::comment:
    case State::skipLine:
        break;
    case State::numberStart:
        beginNumber(byte);
        break;
    case State::numberSign:
        if (isDigit(byte)) {
            number_ = addDigit(0, byte);
            state_ = State::numberDigits;
        } else {
            fail(EventListError::notIntegers);
        }
        break;
    case State::numberDigits:
        numberByte(byte);
        break;
    case State::afterDay:
        if (!isBlank(byte)) {
            beginNumber(byte);
        }
        break;
    case State::afterLeapMark:
        leapMarkEnd(byte);
        break;
    case State::yearDigits:
        yearByte(byte);
        break;
    case State::beforeName:
        if (!isBlank(byte)) {
            state_ = State::name;
            nameByte(byte);
        }
        break;
    case State::name:
        nameByte(byte);
        break;
    }
}

// A number is one optional sign and digits.
void EventListReader::beginNumber(unsigned char byte) {
    negative_ = byte == '-';
    number_ = 0;
    if (byte == '-' || byte == '+') {
        state_ = State::numberSign;
    } else if (isDigit(byte)) {
        number_ = addDigit(0, byte);
        state_ = State::numberDigits;
    } else {
        fail(EventListError::notIntegers);
    }
}

// The day ends at white space or "/", the month at white space, at "/"
// before the year, or at the "N" of a leap month.
void EventListReader::numberByte(unsigned char byte) {
    if (isDigit(byte)) {
        number_ = addDigit(number_, byte);
        return;
    }
    const int value = negative_ ? -number_ : number_;
    if (readingMonth_ && (byte == 'N' || byte == 'n') && !negative_) {
        current_.leap = true;
        state_ = State::afterLeapMark;
    } else if (readingMonth_ && (isBlank(byte) || byte == '/')) {
        endMonth(value);
        if (!failed() && byte == '/') {
            state_ = State::yearDigits;
            number_ = 0;
        }
    } else if (!readingMonth_ && (isBlank(byte) || byte == '/')) {
        day_ = value;
        readingMonth_ = true;
        state_ = byte == '/' ? State::numberStart : State::afterDay;
    } else {
        fail(EventListError::notIntegers);
    }
}

// After the "N" of a leap month: white space, or "/" before the year.
void EventListReader::leapMarkEnd(unsigned char byte) {
    if (isBlank(byte) || byte == '/') {
        endMonth(number_);
        if (!failed() && byte == '/') {
            state_ = State::yearDigits;
        }
    } else {
        fail(EventListError::notIntegers);
    }
}

// The year after "12/3/" ends at white space.
void EventListReader::yearByte(unsigned char byte) {
    if (isDigit(byte)) {
        number_ = number_ >= yearCap ? number_ : number_ * 10 + (byte - '0');
    } else if (isBlank(byte) && number_ > 0) {
        endYear(number_);
    } else {
        fail(EventListError::yearOutOfRange);
    }
}

// The month is read: both numbers are checked, the day first.
void EventListReader::endMonth(int month) {
    if (day_ < 1 || day_ > lunarDaysPerMonth) {
        fail(EventListError::dayOutOfRange);
    } else if (month < 1 || month > monthsPerYear) {
        fail(EventListError::monthOutOfRange);
    } else {
        current_.day = day_;
        current_.month = month;
        current_.nameHash = fnvOffsetBasis;
        state_ = State::beforeName;
        pendingSpaces_ = 0;
        pendingControl_ = false;
        characters_.reset();
        yearMayFollow_ = true;
        number_ = 0;
    }
}

// The year is read: a lunar year of the tables, which has the leap month
// if the date is in one.
void EventListReader::endYear(int year) {
    yearMayFollow_ = false;
    if (year < firstLunarYear || year > lastLunarYear) {
        fail(EventListError::yearOutOfRange);
    } else if (current_.leap && calendar_.year(year).leapMonth != current_.month) {
        list_.errorMonth = current_.month;
        list_.errorYear = year;
        fail(EventListError::noLeapMonth);
    } else {
        current_.year = year;
        state_ = State::beforeName;
    }
}

// After "D M", a first word of four digits is the year, not the name's:
// taken as it, with the name begun again; false when it is no year.
bool EventListReader::takeYearFromName() {
    yearMayFollow_ = false;
    if (current_.nameLength != 4) {
        return false;
    }
    int year = 0;
    for (int at = 0; at < 4; ++at) {
        if (!isDigit(static_cast<unsigned char>(current_.name[at]))) {
            return false;
        }
        year = year * 10 + (current_.name[at] - '0');
    }
    current_.nameLength = 0;
    current_.nameHash = fnvOffsetBasis;
    endYear(year);
    return true;
}

void EventListReader::nameByte(unsigned char byte) {
    if (isBlank(byte)) {
        if (yearMayFollow_ && pendingSpaces_ == 0 && takeYearFromName()) {
            return;
        }
        ++pendingSpaces_;
        pendingControl_ = pendingControl_ || byte != ' ';
        return;
    }
    // White space inside the name: spaces are part of it, a tab or a CR is
    // a control character, and none may break a UTF-8 sequence.
    if (pendingSpaces_ > 0) {
        if (!characters_.atCharacterEnd()) {
            fail(EventListError::invalidName);
            return;
        }
        if (pendingControl_) {
            fail(EventListError::controlCharacter);
            return;
        }
        for (; pendingSpaces_ > 0 && !failed(); --pendingSpaces_) {
            appendNameByte(' ');
        }
    }
    if (failed()) {
        return;
    }
    const NameCharacters::Verdict verdict = characters_.take(byte);
    if (verdict != NameCharacters::Verdict::accepted) {
        fail(verdict == NameCharacters::Verdict::control ? EventListError::controlCharacter
                                                         : EventListError::invalidName);
        return;
    }
    appendNameByte(byte);
}

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF; and no control characters, C0, DEL or C1 (U+0080 to U+009F,
// which follow a C2 lead byte).
NameCharacters::Verdict NameCharacters::take(unsigned char byte) {
    if (continuationBytes_ > 0) {
        if (byte < lowestNext_ || byte > highestNext_) {
            return Verdict::notUtf8;
        }
        --continuationBytes_;
        lowestNext_ = 0x80;
        highestNext_ = 0xBF;
        const bool c1 = afterC2_ && byte <= 0x9F;
        afterC2_ = false;
        return c1 ? Verdict::control : Verdict::accepted;
    }
    if (byte < 0x80) {
        return byte >= 0x20 && byte != 0x7F ? Verdict::accepted : Verdict::control;
    }
    if (byte < 0xC2 || byte > 0xF4) {
        return Verdict::notUtf8;
    }
    continuationBytes_ = byte < 0xE0 ? 1 : (byte < 0xF0 ? 2 : 3);
    afterC2_ = byte == 0xC2;
    lowestNext_ = byte == 0xE0 ? 0xA0 : (byte == 0xF0 ? 0x90 : 0x80);
    highestNext_ = byte == 0xED ? 0x9F : (byte == 0xF4 ? 0x8F : 0xBF);
    return Verdict::accepted;
}

bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > maxEventNameBytes) {
        return false;
    }
    NameCharacters characters;
    for (const char byte : name) {
        if (!characters.accepts(static_cast<unsigned char>(byte))) {
            return false;
        }
    }
    return characters.atCharacterEnd();
}

void EventListReader::appendNameByte(unsigned char byte) {
    if (current_.nameLength == maxEventNameBytes) {
        fail(EventListError::nameTooLong);
        return;
    }
    current_.name[current_.nameLength++] = static_cast<char>(byte);
    current_.nameHash = (current_.nameHash ^ byte) * fnvPrime;
}

void EventListReader::endLine() {
    switch (state_) {
    case State::lineStart:
    case State::comment:
    case State::skipLine:
        break;
    case State::numberStart:
    case State::numberSign:
    case State::afterDay:
        fail(EventListError::notIntegers);
        break;
    case State::numberDigits:
    case State::afterLeapMark:
        if (!readingMonth_) {
            fail(EventListError::notIntegers);
            break;
        }
        endMonth(negative_ ? -number_ : number_);
        if (!failed()) {
            fail(EventListError::missingName);
        }
        break;
    case State::yearDigits:
        if (number_ == 0) {
            fail(EventListError::yearOutOfRange);
            break;
        }
        endYear(number_);
        if (!failed()) {
            fail(EventListError::missingName);
        }
        break;
    case State::beforeName:
        fail(EventListError::missingName);
        break;
    case State::name:
        if (!characters_.atCharacterEnd()) {
            fail(EventListError::invalidName);
        } else if (yearMayFollow_ && takeYearFromName()) {
            if (!failed()) {
                fail(EventListError::missingName);
            }
        } else {
            addEvent();
        }
        break;
    }
    if (!failed()) {
        state_ = State::lineStart;
        if (line_ == maxListLines) {
            fail(EventListError::tooManyLines);
        } else {
            ++line_;
        }
    }
}

// Two names are taken for the same when their hashes agree: equal names
// always do, and two different names would have to meet a 1 in 2^64 chance,
// where an identifier built from the hash would no longer tell them apart.
void EventListReader::addEvent() {
    if (beginsWithLeapWord(current_.nameText())) {
        list_.errorMonth = current_.month;
        fail(EventListError::leapInName);
        return;
    }
    current_.death = isDeathAnniversary(current_.nameText());
    int& first = list_.firstOnDay[current_.month - 1][current_.day - 1];
    for (int at = first; at >= 0; at = list_.events[at].nextOnSameDay) {
        if (list_.events[at].nameHash == current_.nameHash && list_.events[at].leap == current_.leap) {
            list_.duplicateOf = list_.events[at].line;
            fail(EventListError::duplicate);
            return;
        }
    }
    if (list_.count == maxEvents) {
        fail(EventListError::tooManyEvents);
        return;
    }
    current_.name[current_.nameLength] = '\0';
    current_.nextOnSameDay = -1;
    int& last = list_.lastOnDay[current_.month - 1][current_.day - 1];
    if (last >= 0) {
        list_.events[last].nextOnSameDay = list_.count;
    } else {
        first = list_.count;
    }
    last = list_.count;
    list_.events[list_.count++] = current_;
}

void formatEventListError(const EventList& list, char* out, std::size_t size) {
    const char* problem = "";
    switch (list.error) {
    case EventListError::none:
        (void)std::snprintf(out, size, "%s", "");
        return;
    case EventListError::duplicate:
        (void)std::snprintf(out, size, _("Loi: dong %d trung voi dong %d"), list.errorLine, list.duplicateOf);
        return;
    case EventListError::tooManyEvents:
        (void)std::snprintf(out, size, _("Loi: nhieu hon %d su kien"), maxEvents);
        return;
    case EventListError::tooManyLines:
        (void)std::snprintf(out, size, _("Loi: danh sach dai hon %d dong"), maxListLines);
        return;
    case EventListError::noLeapMonth:
        (void)std::snprintf(out, size, _("Loi: dong %d: nam %d khong co thang %d nhuan"), list.errorLine,
                            list.errorYear, list.errorMonth);
        return;
    case EventListError::leapInName:
        // TRANSLATORS: "15 2 nhuan Gio cu" read as month 2 and the name "nhuan Gio cu".
        (void)std::snprintf(out, size,
                            _("Loi: dong %d: ten bat dau bang \"nhuan\"; thang %d nhuan viet la %dN, nhu "
                              "\"15/%dN Gio cu\""),
                            list.errorLine, list.errorMonth, list.errorMonth, list.errorMonth);
        return;
    case EventListError::dayOutOfRange:
        problem = N_("ngay am lich phai tu 1 den 30");
        break;
    case EventListError::monthOutOfRange:
        problem = N_("thang phai tu 1 den 12");
        break;
    case EventListError::notIntegers:
        problem = N_("ngay va thang phai la so nguyen");
        break;
    case EventListError::yearOutOfRange:
        problem = N_("nam phai la so tu 1800 den 2199");
        break;
    case EventListError::missingName:
        problem = N_("thieu ten");
        break;
    case EventListError::invalidName:
        problem = N_("ten khong phai UTF-8 hop le");
        break;
    case EventListError::controlCharacter:
        problem = N_("ten co ky tu dieu khien (nhu dau tab)");
        break;
    case EventListError::utf16WithoutMark:
        problem = N_("co byte 0, nhu UTF-16 khong co dau BOM; hay luu danh sach bang UTF-8");
        break;
    case EventListError::invalidUtf16:
        problem = N_("UTF-16 khong hop le");
        break;
    case EventListError::nameTooLong:
        problem = N_("ten dai hon 200 byte");
        break;
    }
    // TRANSLATORS: the line of the list at fault, and what is wrong with it.
    (void)std::snprintf(out, size, _("Loi: dong %d: %s"), list.errorLine, _(problem));
}

} // namespace lich
