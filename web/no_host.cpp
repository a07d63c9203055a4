// The module runs with no host: it reads no file, writes to no descriptor
// and asks for no clock. The C library's printf still keeps its way to
// standard error reachable (it writes there that it cannot format a long
// double, which no text of lich asks for), and with it these three calls of
// WASI, named as wasi-libc names what it imports. Answered here, that no
// such descriptor is open, they are no imports, and the page gives the
// module nothing.
#include <cstdint>

namespace {

constexpr std::int32_t badDescriptor = 8; // WASI's errno EBADF

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the C library's names
extern "C" {

std::int32_t __imported_wasi_snapshot_preview1_fd_write(std::int32_t /*descriptor*/, std::int32_t /*pieces*/,
                                                        std::int32_t /*pieceCount*/,
                                                        std::int32_t /*written*/) {
    return badDescriptor;
}

std::int32_t __imported_wasi_snapshot_preview1_fd_close(std::int32_t /*descriptor*/) {
    return badDescriptor;
}

std::int32_t __imported_wasi_snapshot_preview1_fd_seek(std::int32_t /*descriptor*/, std::int64_t /*offset*/,
                                                       std::int32_t /*whence*/, std::int32_t /*position*/) {
    return badDescriptor;
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
