#include "event_list.hpp"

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
    for (const char byte : bytes) {
        feed(static_cast<unsigned char>(byte));
    }
}

void EventListReader::feed(unsigned char byte) {
    if (failed()) {
        return;
    }
    // A byte-order mark is held back until it is whole; a start that only
    // looked like one is then read as it is.
    if (atInputStart_) {
        if (byte ==
            static_cast<unsigned char>(byteOrderMark[static_cast<std::size_t>(byteOrderMarkMatched_)])) {
            atInputStart_ = ++byteOrderMarkMatched_ < static_cast<int>(byteOrderMark.size());
            return;
        }
        replayPartialMark();
    }
    feedLine(byte);
}

void EventListReader::replayPartialMark() {
    atInputStart_ = false;
    for (const char byte :
         std::string_view(byteOrderMark.data(), static_cast<std::size_t>(byteOrderMarkMatched_))) {
        feedLine(static_cast<unsigned char>(byte));
    }
}

void EventListReader::finish() {
    if (failed()) {
        return;
    }
    if (atInputStart_) {
        replayPartialMark();
    }
    if (state_ != State::lineStart) {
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
        if (pendingControl_ || !characters_.atCharacterEnd()) {
            fail(EventListError::invalidName);
            return;
        }
        for (; pendingSpaces_ > 0 && !failed(); --pendingSpaces_) {
            appendNameByte(' ');
        }
    }
    if (failed()) {
        return;
    }
    if (!characters_.accepts(byte)) {
        fail(EventListError::invalidName);
        return;
    }
    appendNameByte(byte);
}

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF; and no control characters, C0, DEL or C1 (U+0080 to U+009F,
// which follow a C2 lead byte).
bool NameCharacters::accepts(unsigned char byte) {
    if (continuationBytes_ > 0) {
        if (byte < lowestNext_ || byte > highestNext_) {
            return false;
        }
        --continuationBytes_;
        lowestNext_ = 0x80;
        highestNext_ = 0xBF;
        return true;
    }
    if (byte < 0x80) {
        return byte >= 0x20 && byte != 0x7F;
    }
    if (byte < 0xC2 || byte > 0xF4) {
        return false;
    }
    continuationBytes_ = byte < 0xE0 ? 1 : (byte < 0xF0 ? 2 : 3);
    const bool lowest = byte == 0xC2 || byte == 0xE0 || byte == 0xF0;
    lowestNext_ = !lowest ? 0x80 : (byte == 0xC2 || byte == 0xE0 ? 0xA0 : 0x90);
    highestNext_ = byte == 0xED ? 0x9F : (byte == 0xF4 ? 0x8F : 0xBF);
    return true;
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
        ++line_;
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
    case EventListError::nameTooLong:
        problem = N_("ten dai hon 200 byte");
        break;
    }
    // TRANSLATORS: the line of the list at fault, and what is wrong with it.
    (void)std::snprintf(out, size, _("Loi: dong %d: %s"), list.errorLine, _(problem));
}

} // namespace lich
