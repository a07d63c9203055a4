# cmake -DCATALOGUE=lich.mo -DOUTPUT=vietnamese_catalogue.cpp -P embed-catalogue.cmake
# writes the bytes of the compiled catalogue as the array that the Windows
# build of text/messages.cpp reads its texts from.
file(READ ${CATALOGUE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions have no {16}).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// po/vi.po as msgfmt compiles it, written by cmake/embed-catalogue.cmake.
#include <cstddef>

namespace lich {

extern const unsigned char vietnameseCatalogue[] = {
    ${bytes}
};
extern const std::size_t vietnameseCatalogueSize = sizeof vietnameseCatalogue;

} // namespace lich
")
