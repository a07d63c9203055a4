# The Windows release: lich-<version>-win64.zip, from `cpack` (the package
# step of the windows preset), holding the .exe files, README.txt and
# LICENSE.txt. Windows tools expect CRLF line ends in text files.
list(TRANSFORM lich_programs APPEND .exe OUTPUT_VARIABLE LICH_PROGRAM_LIST)
list(JOIN LICH_PROGRAM_LIST "\n    " LICH_PROGRAM_LIST)
configure_file(windows/README.txt ${CMAKE_BINARY_DIR}/zip/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${CMAKE_BINARY_DIR}/zip/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/zip/README.txt ${CMAKE_BINARY_DIR}/zip/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
