# The web page beside the programs, for the Debian package and the Windows
# zip: the same sources built again for WebAssembly, by a build of their own
# with the toolchain of cmake/wasm32-wasi.cmake (as the preset web builds
# them), and its lich.html installed with the programs: in share/lich, or
# at the top of the zip. The host's compiler flags (a package's hardening
# flags among them) are for the host's programs, not for the module: the
# inner build starts without them.
include(ExternalProject)
set(LICH_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/web-page)
ExternalProject_Add(lich_web_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${LICH_WEB_PAGE_DIR}
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
        ${CMAKE_COMMAND} -G Ninja -S <SOURCE_DIR> -B <BINARY_DIR>
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel
        -DBUILD_TESTING=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${LICH_WEB_PAGE_DIR}/lich.html
    # Its steps in log files of their own, shown when one fails: the
    # hardening checks of a package build (blhc) read the host's compile
    # lines, and a WebAssembly module is no program of the host.
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_OUTPUT_ON_FAILURE ON)
if(WIN32)
    install(FILES ${LICH_WEB_PAGE_DIR}/lich.html DESTINATION .)
else()
    install(FILES ${LICH_WEB_PAGE_DIR}/lich.html DESTINATION ${CMAKE_INSTALL_DATADIR}/lich)
endif()
