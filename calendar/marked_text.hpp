// The marks of a text that a table of the calendar keeps as the code writes
// it (Vietnamese in ASCII) and that the text layer translates where it is
// printed: xgettext finds them for the template (tools/catalogue.py gives it
// these keywords), and the compiler sees the text alone, or the text with
// its context.
#pragma once

namespace lich {

// A table's text with its context, as NP_ marks it: for a name that means
// two things in ASCII (the truc Binh and the stem Binh).
struct TextInContext {
    const char* contextAndText; // the context, the byte 4 and the text
    const char* text;
};

} // namespace lich

#define N_(text) text
#define NP_(context, text)                                                                                   \
    ::lich::TextInContext {                                                                                  \
        context "\004" text, text                                                                            \
    }
