// The locale in which the tests run the programs in Vietnamese.
#pragma once

#ifndef _WIN32
#include <stdlib.h>

#include <clocale>
#include <string>
#endif

namespace lichtest {

inline constexpr const char* vietnamese = "LANG=vi_VN.UTF-8";

// Whether a program can set the locale `vietnamese` names: on Linux the C
// library must have its data, which the build makes in its folder
// test-locale and the programs under test are given as LOCPATH; Windows
// reads only the variable. Asked of setlocale, set back at once, with
// LOCPATH set for that moment alone: newlocale would leak the list of
// folders that LOCPATH names.
inline bool vietnameseLocaleExists() {
#ifdef _WIN32
    return true;
#else
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    (void)setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    const bool exists = std::setlocale(LC_MESSAGES, "vi_VN.UTF-8") != nullptr;
    (void)std::setlocale(LC_MESSAGES, previous.c_str());
    (void)unsetenv("LOCPATH");
    return exists;
#endif
}

inline constexpr const char* noVietnameseLocale =
    "the C library finds no locale vi_VN.UTF-8 where LOCPATH points: the build makes it from the sources of "
    "Debian's locales (/usr/share/i18n); install that package and build again";

} // namespace lichtest
