#include "event_list.hpp"

#include <cstdio>

#include "messages.hpp"

namespace lich {

namespace {

// Past every day and month: a number stops growing here.
constexpr int numberCap = 1000;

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

} // namespace

EventListReader::EventListReader(EventList& list) : list_(list) {
    list_.count = 0;
    list_.error = EventListError::none;
    list_.errorLine = 0;
    list_.duplicateOf = 0;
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

// The day ends at white space or "/", the month at white space.
void EventListReader::numberByte(unsigned char byte) {
    if (isDigit(byte)) {
        number_ = addDigit(number_, byte);
        return;
    }
    const int value = negative_ ? -number_ : number_;
    if (readingMonth_ && isBlank(byte)) {
        endMonth(value);
    } else if (!readingMonth_ && (isBlank(byte) || byte == '/')) {
        day_ = value;
        readingMonth_ = true;
        state_ = byte == '/' ? State::numberStart : State::afterDay;
    } else {
        fail(EventListError::notIntegers);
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
        continuationBytes_ = 0;
    }
}

void EventListReader::nameByte(unsigned char byte) {
    if (isBlank(byte)) {
        ++pendingSpaces_;
        pendingControl_ = pendingControl_ || byte != ' ';
        return;
    }
    // White space inside the name: spaces are part of it, a tab or a CR is
    // a control character, and none may break a UTF-8 sequence.
    if (pendingSpaces_ > 0) {
        if (pendingControl_ || continuationBytes_ > 0) {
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
    if (!acceptsAsUtf8(byte)) {
        fail(EventListError::invalidName);
        return;
    }
    appendNameByte(byte);
}

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF; and no control characters, C0, DEL or C1 (U+0080 to U+009F,
// which follow a C2 lead byte).
bool EventListReader::acceptsAsUtf8(unsigned char byte) {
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
        if (!readingMonth_) {
            fail(EventListError::notIntegers);
            break;
        }
        endMonth(negative_ ? -number_ : number_);
        if (!failed()) {
            fail(EventListError::missingName);
        }
        break;
    case State::beforeName:
        fail(EventListError::missingName);
        break;
    case State::name:
        if (continuationBytes_ > 0) {
            fail(EventListError::invalidName);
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
    int& first = list_.firstOnDay[current_.month - 1][current_.day - 1];
    for (int at = first; at >= 0; at = list_.events[at].nextOnSameDay) {
        if (list_.events[at].nameHash == current_.nameHash) {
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
    case EventListError::dayOutOfRange:
        problem = N_("ngay am lich phai tu 1 den 30");
        break;
    case EventListError::monthOutOfRange:
        problem = N_("thang phai tu 1 den 12");
        break;
    case EventListError::notIntegers:
        problem = N_("ngay va thang phai la so nguyen");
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
