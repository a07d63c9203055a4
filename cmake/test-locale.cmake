# The C library's locale vi_VN.UTF-8, in which the tests run the programs in
# Vietnamese, made inside the build tree from the sources of Debian's
# locales (/usr/share/i18n) by the C library's own localedef: no root, and
# nothing of the machine's own locales used or changed. The tests point
# LOCPATH at it, and the C library then reads no other locale.
set(LICH_TEST_LOCALE_DIR ${CMAKE_BINARY_DIR}/test-locale)
find_program(LICH_LOCALEDEF localedef)
set(LICH_LOCALE_SOURCES /usr/share/i18n)
if(LICH_LOCALEDEF AND EXISTS ${LICH_LOCALE_SOURCES}/locales/vi_VN AND EXISTS ${LICH_LOCALE_SOURCES}/charmaps/UTF-8.gz)
    set(locale_data ${LICH_TEST_LOCALE_DIR}/vi_VN.UTF-8)
    add_custom_command(OUTPUT ${locale_data}/LC_MESSAGES/SYS_LC_MESSAGES
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${locale_data}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LICH_TEST_LOCALE_DIR}
        COMMAND ${LICH_LOCALEDEF} --no-archive -i vi_VN -f UTF-8 ${locale_data}
        DEPENDS ${LICH_LOCALE_SOURCES}/locales/vi_VN
        COMMENT "Making the locale vi_VN.UTF-8 for the tests"
        VERBATIM)
    add_custom_target(lich_test_locale ALL DEPENDS ${locale_data}/LC_MESSAGES/SYS_LC_MESSAGES)
else()
    # The Vietnamese tests then fail, saying which package to install.
    message(WARNING "no localedef or no locale sources in ${LICH_LOCALE_SOURCES} (Debian's locales): "
        "the tests run in Vietnamese will fail")
    add_custom_target(lich_test_locale)
endif()
