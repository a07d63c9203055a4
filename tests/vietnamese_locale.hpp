// The locale in which the tests run the programs in Vietnamese.
#pragma once

#ifndef _WIN32
#include <clocale>
#endif

namespace lichtest {

inline constexpr const char* vietnamese = "LANG=vi_VN.UTF-8";

// Whether a program can set the locale `vietnamese` names: on Linux the C
// library must have its data, which the build makes in its folder
// test-locale and ctest points LOCPATH at; Windows reads only the variable.
inline bool vietnameseLocaleExists() {
#ifdef _WIN32
    return true;
#else
    const locale_t locale = newlocale(LC_ALL_MASK, "vi_VN.UTF-8", nullptr);
    if (locale != nullptr) {
        freelocale(locale);
    }
    return locale != nullptr;
#endif
}

inline constexpr const char* noVietnameseLocale =
    "the C library finds no locale vi_VN.UTF-8 where LOCPATH points: the build makes it from the sources of "
    "Debian's locales (/usr/share/i18n); install that package and build again";

} // namespace lichtest
