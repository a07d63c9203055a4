// The texts the programs write, in one of two languages: as the code writes
// them, Vietnamese in ASCII without diacritics; or, for a user whose locale
// is Vietnamese, as po/vi.po translates them, in UTF-8 with every diacritic.
//
// A text is marked where it is written in the code, so that xgettext finds
// it for the template po/lich.pot:
//   _("Nhap nam: ")            a text, translated where it is used;
//   N_("Giap")                 a text in a constant table, marked only: the
//                              table keeps the ASCII text, and the code that
//                              prints an entry translates it, _(stemNames[i]);
//   P_("Saturday", "S")        a text that means two things, told apart by a
//                              context (msgctxt), translated where it is used;
//   NP_("truc: Hold", "Chap")  the same in a constant table: the entry keeps
//                              its context with it, and the code that prints
//                              it translates it, _(trucNames[i]).
// A format is marked whole, with its conversions: _("Loi: thang %d nam %d chi co %d ngay").
#pragma once

#include <algorithm>
#include <string_view>

#include "marked_text.hpp"

namespace lich {

enum class Language {
    ascii,      // the texts as the code writes them
    vietnamese, // the texts of po/vi.po
};

// The environment variables by which GNU gettext chooses a catalogue, each
// nullptr when it is unset.
struct LocaleVariables {
    const char* language;   // LANGUAGE: languages in order of preference, "vi:en"
    const char* lcAll;      // LC_ALL
    const char* lcMessages; // LC_MESSAGES
    const char* lang;       // LANG
};

// The locale of the messages when LC_ALL, LC_MESSAGES and LANG are all unset
// or empty: C on Linux; on Windows, the user's interface language.
enum class DefaultLocale {
    c,
    otherLanguage,
    vietnamese,
};

// "vi", "vi_VN", "vi_VN.UTF-8", "vi@modifier": a locale name whose language
// is Vietnamese (the part before any "_", "." or "@"), from which gettext
// comes to the catalogue under share/locale/vi.
constexpr bool namesVietnamese(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@");
    return (end == std::string_view::npos ? locale : std::string_view(locale.data(), end)) == "vi";
}

// The locale of the messages: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty, or nullptr when none is.
constexpr const char* messagesLocale(const LocaleVariables& variables) {
    const auto isSet = [](const char* value) { return value != nullptr && value[0] != '\0'; };
    return isSet(variables.lcAll)        ? variables.lcAll
           : isSet(variables.lcMessages) ? variables.lcMessages
           : isSet(variables.lang)       ? variables.lang
                                         : nullptr;
}

// The language that GNU gettext would choose (the gettext manual, "Locale
// Environment Variables"; glibc's dcigettext.c): the locale of the messages
// as above, else the default. In the C locale (C, or POSIX, its other name) nothing
// is translated. In any other, LANGUAGE, when it is set and not empty, is
// tried entry by entry, and the first entry that names Vietnamese chooses
// it, as the only catalogue there is; an entry C or POSIX, or the end of the
// list, leaves the texts untranslated. Without LANGUAGE the locale itself
// decides.
constexpr Language chooseLanguage(const LocaleVariables& variables, DefaultLocale defaultLocale) {
    const auto isC = [](std::string_view locale) { return locale == "C" || locale == "POSIX"; };
    const char* locale = messagesLocale(variables);
    if (locale == nullptr ? defaultLocale == DefaultLocale::c : isC(locale)) {
        return Language::ascii;
    }
    if (variables.language != nullptr && variables.language[0] != '\0') {
        std::string_view entries = variables.language;
        while (!entries.empty()) {
            const std::size_t end = std::min(entries.find(':'), entries.size());
            const std::string_view entry(entries.data(), end);
            if (isC(entry)) {
                return Language::ascii;
            }
            if (namesVietnamese(entry)) {
                return Language::vietnamese;
            }
            entries.remove_prefix(std::min(end + 1, entries.size()));
        }
        return Language::ascii;
    }
    const bool vietnamese =
        locale == nullptr ? defaultLocale == DefaultLocale::vietnamese : namesVietnamese(locale);
    return vietnamese ? Language::vietnamese : Language::ascii;
}

// The language of this run's texts is chosen from the environment (and on
// Windows the user's interface language) at the first translation. On Linux
// a Vietnamese choice stands only when the C library can set the locale
// that the environment names, as in every program that uses gettext; on
// Windows it also sets the console's output to UTF-8 until the program
// exits.

#ifdef __wasi__
// The web page's module, which has no environment, writes in the language
// that the page chooses: Vietnamese until it chooses otherwise.
void setLanguage(Language language);
#endif

// The translation of `text` in this run's language: `text` itself in ASCII,
// or when the catalogue lacks it.
const char* translate(const char* text);

// The same for a text with a context: `contextAndText` is the context, the
// byte 4 and `text`, as P_ joins them.
const char* translateInContext(const char* contextAndText, const char* text);

// The translation of a table's text with its context (marked_text.hpp), as
// translateInContext gives it.
inline const char* translate(const TextInContext& entry) {
    return translateInContext(entry.contextAndText, entry.text);
}

} // namespace lich

// The marks that xgettext looks for besides N_ and NP_ (marked_text.hpp;
// tools/catalogue.py gives it these keywords), named as the gettext manual and every translator's tools name
// them. A name that begins with an underscore is the implementation's at
// global scope; no header of the C or C++ library defines this one.
#define _(text) ::lich::translate(text) // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
#define P_(context, text) ::lich::translateInContext(context "\004" text, text)
