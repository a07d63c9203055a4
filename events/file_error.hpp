// What went wrong with a file that the user named, said in the programs'
// words: "khong doc duoc gio.txt: khong co tep nay".
#pragma once

#include <cstddef>

namespace lich {

enum class FileAccess { read, write };

// The cause of the failure `error` (an errno value) of reading or writing a
// file, in the language of the run: the suite's own words for the causes a
// user meets (no such file or folder, no permission, a folder, a full disk,
// and so on), else the C library's text.
const char* fileErrorCause(int error, FileAccess access);

// "Loi: khong doc duoc PATH: CAUSE", or "khong ghi duoc" for a write, into
// `message` of `size` bytes, cut short if it must be.
void formatFileError(char* message, std::size_t size, FileAccess access, const char* path, int error);

} // namespace lich
