// The mark of a text that a table of the calendar keeps as the code writes
// it (Vietnamese in ASCII) and that the text layer translates where it is
// printed: xgettext finds it for the template (tools/catalogue.py gives it
// this keyword), and the compiler sees the text alone.
#pragma once

#define N_(text) text
