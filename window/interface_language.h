// The window's language: Russian, the language its texts are written in, or
// English from translations/tarvik_en.ts. Qt's own texts (standard buttons,
// the file and progress dialogs) follow: Qt's Russian translation
// (qtbase_ru, from Qt's translations folder) in Russian, Qt's own English in
// English.
//
// Which the desktop asks for is read as gettext reads it: the locale is the
// first set of LC_ALL, LC_MESSAGES and LANG; the C (or POSIX) locale, or none,
// is Russian. Otherwise LANGUAGE, a list such as "de:en", wins when set: its
// first entry that is Russian or English decides. Failing that, the locale
// itself: English when its language is English, Russian for any other.
// `tarvik --lang ru|en` chooses outright.
//
// UseInterfaceLanguage installs the translators into the running
// application, which owns them from then on; call it once, after the
// application is built and before any window is.
#ifndef TARVIK_WINDOW_INTERFACE_LANGUAGE_H_
#define TARVIK_WINDOW_INTERFACE_LANGUAGE_H_

#include <functional>
#include <optional>
#include <string_view>

enum class InterfaceLanguage { kRussian, kEnglish };

// "ru" or "en"; nothing for anything else.
std::optional<InterfaceLanguage> LanguageNamed(std::string_view name);

// The environment variable of that name, or null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The desktop's choice, from the process's environment unless told.
InterfaceLanguage DesktopLanguage(const EnvironmentReader& environment = nullptr);

// Returns whether every translation was found: the English of this program
// (built in), or Qt's own Russian (installed with Qt; where it is missing,
// Qt's texts stay English and the rest works on).
bool UseInterfaceLanguage(InterfaceLanguage language);

#endif  // TARVIK_WINDOW_INTERFACE_LANGUAGE_H_
