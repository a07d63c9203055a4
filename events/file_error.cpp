#include "file_error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "messages.hpp"

namespace lich {

const char* fileErrorCause(int error, FileAccess access) {
    switch (error) {
    case ENOENT:
        // Reading, the file is missing; writing, the folder it goes in.
        return access == FileAccess::read ? _("khong co tep nay") : _("khong co thu muc nay");
    case EACCES:
    case EPERM:
        return _("khong co quyen");
    case EISDIR:
        return _("day la thu muc");
    case ENOTDIR:
        return _("mot phan cua duong dan khong phai thu muc");
    case EROFS:
        return _("he thong tep chi cho doc");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return _("het cho tren dia");
    case EFBIG:
        return _("tep qua lon");
    case ENAMETOOLONG:
        return _("ten qua dai");
    default:
        return std::strerror(error);
    }
}

void formatFileError(char* message, std::size_t size, FileAccess access, const char* path, int error) {
    // TRANSLATORS: the file's name as the user typed it, then the cause.
    const char* format =
        access == FileAccess::read ? _("Loi: khong doc duoc %s: %s") : _("Loi: khong ghi duoc %s: %s");
    (void)std::snprintf(message, size, format, path, fileErrorCause(error, access));
}

} // namespace lich
