#include "event_list.hpp"

#include <cstdio>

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

constexpr unsigned char byteOrderMark[3] = {0xEF, 0xBB, 0xBF};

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
        if (byte == byteOrderMark[byteOrderMarkMatched_]) {
            if (++byteOrderMarkMatched_ == 3) {
                atInputStart_ = false;
            }
            return;
        }
        atInputStart_ = false;
        for (int at = 0; at < byteOrderMarkMatched_; ++at) {
            feedLine(byteOrderMark[at]);
        }
    }
    feedLine(byte);
}

void EventListReader::finish() {
    if (failed()) {
        return;
    }
    if (atInputStart_) {
        atInputStart_ = false;
        for (int at = 0; at < byteOrderMarkMatched_; ++at) {
            feedLine(byteOrderMark[at]);
        }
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
        if (isBlank(byte)) {
            break;
        }
        if (byte == '#') {
            state_ = State::comment;
            break;
        }
        current_ = ListedEvent{};
        current_.line = line_;
        day_ = 0;
        negative_ = byte == '-';
        if (byte == '-' || byte == '+') {
            state_ = State::daySign;
        } else if (isDigit(byte)) {
            day_ = addDigit(0, byte);
            state_ = State::dayDigits;
        } else {
            fail(EventListError::notIntegers);
        }
        break;
    case State::comment:
    case State::skipLine:
        break;
    case State::daySign:
    case State::monthSign:
        if (!isDigit(byte)) {
            fail(EventListError::notIntegers);
        } else if (state_ == State::daySign) {
            day_ = addDigit(0, byte);
            state_ = State::dayDigits;
        } else {
            month_ = addDigit(0, byte);
            state_ = State::monthDigits;
        }
        break;
    case State::dayDigits:
        if (isDigit(byte)) {
            day_ = addDigit(day_, byte);
            break;
        }
        if (negative_) {
            day_ = -day_;
        }
        if (byte == '/' || isBlank(byte)) {
            state_ = byte == '/' ? State::monthSign : State::afterDay;
            month_ = 0;
            negative_ = false;
        } else {
            fail(EventListError::notIntegers);
        }
        break;
    case State::afterDay:
        if (isBlank(byte)) {
            break;
        }
        negative_ = byte == '-';
        if (byte == '-' || byte == '+') {
            state_ = State::monthSign;
        } else if (isDigit(byte)) {
            month_ = addDigit(0, byte);
            state_ = State::monthDigits;
        } else {
            fail(EventListError::notIntegers);
        }
        break;
    case State::monthDigits:
        if (isDigit(byte)) {
            month_ = addDigit(month_, byte);
        } else if (isBlank(byte)) {
            endMonth();
        } else {
            fail(EventListError::notIntegers);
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

// The month is read: both numbers are checked, the day first.
void EventListReader::endMonth() {
    if (negative_) {
        month_ = -month_;
    }
    if (day_ < 1 || day_ > lunarDaysPerMonth) {
        fail(EventListError::dayOutOfRange);
    } else if (month_ < 1 || month_ > monthsPerYear) {
        fail(EventListError::monthOutOfRange);
    } else {
        current_.day = day_;
        current_.month = month_;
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
    // a control character.
    if (pendingSpaces_ > 0) {
        if (pendingControl_ || continuationBytes_ > 0) {
            fail(EventListError::invalidName);
            return;
        }
        for (; pendingSpaces_ > 0 && !failed(); --pendingSpaces_) {
            appendNameByte(' ');
        }
        if (failed()) {
            return;
        }
    }
    // UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing
    // past U+10FFFF; and no control characters, C0, DEL or C1 (U+0080 to
    // U+009F, which follow a C2 lead byte).
    if (continuationBytes_ > 0) {
        if (byte < lowestNext_ || byte > highestNext_) {
            fail(EventListError::invalidName);
            return;
        }
        --continuationBytes_;
        lowestNext_ = 0x80;
        highestNext_ = 0xBF;
    } else if (byte < 0x20 || byte == 0x7F) {
        fail(EventListError::invalidName);
        return;
    } else if (byte >= 0x80) {
        lowestNext_ = 0x80;
        highestNext_ = 0xBF;
        if (byte == 0xC2) {
            lowestNext_ = 0xA0;
            continuationBytes_ = 1;
        } else if (byte > 0xC2 && byte <= 0xDF) {
            continuationBytes_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            continuationBytes_ = 2;
            lowestNext_ = byte == 0xE0 ? 0xA0 : 0x80;
            highestNext_ = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            continuationBytes_ = 3;
            lowestNext_ = byte == 0xF0 ? 0x90 : 0x80;
            highestNext_ = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            fail(EventListError::invalidName);
            return;
        }
    }
    appendNameByte(byte);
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
    case State::daySign:
    case State::dayDigits:
    case State::afterDay:
    case State::monthSign:
        fail(EventListError::notIntegers);
        break;
    case State::monthDigits:
        endMonth();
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
        (void)std::snprintf(out, size, "Loi: dong %d trung voi dong %d", list.errorLine, list.duplicateOf);
        return;
    case EventListError::tooManyEvents:
        (void)std::snprintf(out, size, "Loi: nhieu hon %d su kien", maxEvents);
        return;
    case EventListError::dayOutOfRange:
        problem = "ngay am lich phai tu 1 den 30";
        break;
    case EventListError::monthOutOfRange:
        problem = "thang phai tu 1 den 12";
        break;
    case EventListError::notIntegers:
        problem = "ngay va thang phai la so nguyen";
        break;
    case EventListError::missingName:
        problem = "thieu ten";
        break;
    case EventListError::invalidName:
        problem = "ten khong phai UTF-8 hop le";
        break;
    case EventListError::nameTooLong:
        problem = "ten dai hon 200 byte";
        break;
    }
    (void)std::snprintf(out, size, "Loi: dong %d: %s", list.errorLine, problem);
}

} // namespace lich
