# The Windows release: lich-<version>-win64.zip, from `cpack` (the package
# step of the windows preset), holding the .exe files, README.txt and
# LICENSE.txt. Windows tools expect CRLF line ends in text files.
list(TRANSFORM lich_programs APPEND .exe OUTPUT_VARIABLE LICH_PROGRAM_LIST)
list(JOIN LICH_PROGRAM_LIST "\n    " LICH_PROGRAM_LIST)
# Twice: CRLF comes only at the ends of the lines of the file read, and the
# list of programs holds line ends of its own.
configure_file(windows/README.txt ${CMAKE_BINARY_DIR}/zip/README-lf.txt @ONLY)
configure_file(${CMAKE_BINARY_DIR}/zip/README-lf.txt ${CMAKE_BINARY_DIR}/zip/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${CMAKE_BINARY_DIR}/zip/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/zip/README.txt ${CMAKE_BINARY_DIR}/zip/LICENSE.txt DESTINATION .)

# The zip records each file's time: all of them get the time of the
# sources, SOURCE_DATE_EPOCH or else the last commit's, so that the same
# sources give the same zip. Info-ZIP's zip packs it (zip-file-times.cmake).
set(LICH_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(LICH_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE LICH_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(LICH_SOURCE_DATE_EPOCH STREQUAL "")
    set(LICH_SOURCE_DATE_EPOCH 315532800) # 1980-01-01, the earliest time a zip holds
endif()
set(CPACK_LICH_SOURCE_DATE_EPOCH ${LICH_SOURCE_DATE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/zip-file-times.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
