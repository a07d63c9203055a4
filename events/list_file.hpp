// A family's list read from its file, or from standard input, as bytes and
// whole, into an EventListReader: the I/O of event_list.hpp's pure reader.
#pragma once

#include "event_list.hpp"
#include "output_file.hpp"

namespace lich {

struct ListFileRead {
    // Whether any input was there to read: without a file, standard input
    // on a terminal is nobody about to type a list, and none is read.
    bool attempted;
    // Whether the input could be opened and read to its end, or to the
    // reader's first error.
    bool read;
    int error;             // errno of a failure to open or read
    FileIdentity identity; // of the file read, when it was opened
};

// Reads the list at `path`, or standard input when `path` is nullptr or
// "-".
ListFileRead readListFile(const char* path, EventListReader& reader);

} // namespace lich
