# The calendar as a library: lich::calendar, its headers, and lich::capi,
# the C interface of lich.h as the static library liblich.a, installed under
# include/lich and the library folder with the CMake package files
# (find_package(lich)) and lich.pc for pkg-config.

# The version that lich.h states is the project's.
file(STRINGS ${PROJECT_SOURCE_DIR}/capi/lich.h lich_h_version REGEX "^#define LICH_VERSION ")
if(NOT lich_h_version STREQUAL "#define LICH_VERSION \"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "capi/lich.h says ${lich_h_version}, the project is ${PROJECT_VERSION}")
endif()

# The names' Vietnamese, made from the catalogue that the programs read, so
# that po/vi.po stays the one place it is written.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(LICH_VIETNAMESE_NAMES ${CMAKE_BINARY_DIR}/generated/vietnamese_names.hpp)
add_custom_command(OUTPUT ${LICH_VIETNAMESE_NAMES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/vietnamese_names.py ${LICH_CATALOGUE}
            ${LICH_VIETNAMESE_NAMES}
    DEPENDS ${LICH_CATALOGUE} ${PROJECT_SOURCE_DIR}/tools/vietnamese_names.py ${PROJECT_SOURCE_DIR}/tools/catalogue.py
    COMMENT "Making the table of the names' Vietnamese"
    VERBATIM)

add_library(lich_capi STATIC capi/lich.cpp ${LICH_VIETNAMESE_NAMES})
add_library(lich::capi ALIAS lich_capi)
target_include_directories(lich_capi
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/capi> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(lich_capi PRIVATE lich_calendar)
# No exceptions, no run-time type information, no guarded statics: nothing
# of the C++ runtime, so that a C program links the library alone.
target_compile_options(lich_capi PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
set_target_properties(lich_capi PROPERTIES OUTPUT_NAME lich EXPORT_NAME capi POSITION_INDEPENDENT_CODE ON)
set_target_properties(lich_calendar PROPERTIES EXPORT_NAME calendar)
target_include_directories(lich_calendar INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

if(NOT WIN32)
    include(CMakePackageConfigHelpers)
    set(LICH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lich)
    install(TARGETS lich_calendar lich_capi EXPORT lichTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
    install(EXPORT lichTargets NAMESPACE lich:: DESTINATION ${LICH_CMAKE_DIR} COMPONENT library)
    # The calendar's headers as they include one another, lich.h beside them.
    install(DIRECTORY calendar/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lich COMPONENT library
        FILES_MATCHING PATTERN "*.hpp")
    install(FILES capi/lich.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lich COMPONENT library)
    configure_package_config_file(cmake/lichConfig.cmake.in ${CMAKE_BINARY_DIR}/lichConfig.cmake
        INSTALL_DESTINATION ${LICH_CMAKE_DIR})
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/lichConfigVersion.cmake COMPATIBILITY SameMajorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/lichConfig.cmake ${CMAKE_BINARY_DIR}/lichConfigVersion.cmake
        DESTINATION ${LICH_CMAKE_DIR} COMPONENT library)
    # lich.pc finds the prefix from its own folder, so that the tree may be
    # installed anywhere (cmake --install --prefix) and still be found.
    file(RELATIVE_PATH LICH_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
    string(REGEX REPLACE "/$" "" LICH_PC_TO_PREFIX "${LICH_PC_TO_PREFIX}")
    configure_file(cmake/lich.pc.in ${CMAKE_BINARY_DIR}/lich.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/lich.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT library)
    install(FILES man/lich.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT library)
    install(FILES man/vi/lich.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/vi/man3 COMPONENT library)
endif()
