# The Vietnamese texts: po/vi.po compiled by msgfmt (which checks it on the
# way) into lich.mo, which the programs look for at ../share/locale, from the
# folder that holds them, under vi/LC_MESSAGES: where they are installed, and
# in the build tree, so that the tests run the programs as they are built.
# MinGW has no gettext: the Windows build carries the same lich.mo inside
# every program instead (cmake/embed-catalogue.cmake), and so does the web
# page's module.
find_program(LICH_MSGFMT msgfmt REQUIRED)
file(RELATIVE_PATH LICH_LOCALE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
set(LICH_CATALOGUE_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${LICH_LOCALE_FROM_BINDIR}/vi/LC_MESSAGES)
cmake_path(NORMAL_PATH LICH_CATALOGUE_DIR)
set(LICH_CATALOGUE ${LICH_CATALOGUE_DIR}/lich.mo)
add_custom_command(OUTPUT ${LICH_CATALOGUE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LICH_CATALOGUE_DIR}
    COMMAND ${LICH_MSGFMT} --check --output-file=${LICH_CATALOGUE} ${PROJECT_SOURCE_DIR}/po/vi.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/vi.po
    COMMENT "Compiling po/vi.po"
    VERBATIM)
add_custom_target(lich_catalogue ALL DEPENDS ${LICH_CATALOGUE})

if(WIN32 OR LICH_WEB)
    set(carried ${LICH_CATALOGUE})
    if(LICH_WEB)
        # The web page's module writes no program's help or message: it
        # carries the texts of the layers it is built from alone, half the
        # catalogue.
        find_program(LICH_MSGGREP msggrep REQUIRED)
        set(carried ${CMAKE_BINARY_DIR}/web-catalogue.mo)
        add_custom_command(OUTPUT ${carried}
            COMMAND ${LICH_MSGGREP} --location=calendar/* --location=capi/* --location=text/* --location=events/*
                    --location=web/* --output-file=${CMAKE_BINARY_DIR}/web-catalogue.po ${PROJECT_SOURCE_DIR}/po/vi.po
            COMMAND ${LICH_MSGFMT} --check --output-file=${carried} ${CMAKE_BINARY_DIR}/web-catalogue.po
            DEPENDS ${PROJECT_SOURCE_DIR}/po/vi.po
            VERBATIM)
    endif()
    set(LICH_EMBEDDED_CATALOGUE ${CMAKE_BINARY_DIR}/vietnamese_catalogue.cpp)
    add_custom_command(OUTPUT ${LICH_EMBEDDED_CATALOGUE}
        COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${carried} -DOUTPUT=${LICH_EMBEDDED_CATALOGUE}
                -P ${CMAKE_CURRENT_LIST_DIR}/embed-catalogue.cmake
        DEPENDS ${carried} ${CMAKE_CURRENT_LIST_DIR}/embed-catalogue.cmake
        VERBATIM)
    target_sources(lich_text PRIVATE ${LICH_EMBEDDED_CATALOGUE})
else()
    target_compile_definitions(lich_text PRIVATE
        LICH_LOCALE_FROM_BINDIR="${LICH_LOCALE_FROM_BINDIR}"
        LICH_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
    install(FILES ${LICH_CATALOGUE} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/vi/LC_MESSAGES)
endif()
