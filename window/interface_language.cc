/*
 * Maps "ru" and "en" to a language and reads the desktop's language from the locale variables in
 * gettext's order. The chosen language is applied by installing one translator into the running
 * application. An environment reader can stand in for getenv, so the choice can be tried without
 * touching the process environment.
 */
#include "window/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <string>

namespace {

// The language part of a locale or a LANGUAGE entry: "en" of "en_GB.UTF-8@x".
std::string_view LanguagePart(std::string_view locale) {
  // With none of "_.@" present the whole string is kept, and "C.UTF-8" gives "C".
  return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

bool LoadAndInstall(const QString& name, const QString& folder) {
  // The application is made the parent, so it owns the translator; one that fails to load is
  // deleted at once.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(name, folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

std::optional<InterfaceLanguage> LanguageNamed(std::string_view name) {
  if (name == "ru") return InterfaceLanguage::kRussian;
  if (name == "en") return InterfaceLanguage::kEnglish;
  return std::nullopt;
}

InterfaceLanguage DesktopLanguage(const EnvironmentReader& environment) {
  // With no reader given, the process environment is read.
  const auto read = [&](const char* name) -> const char* {
    return environment ? environment(name) : std::getenv(name);
  };
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty value counts as unset, so the search goes on to the next variable.
    if (IsSet(locale = read(name))) break;
  }
  if (!IsSet(locale)) return InterfaceLanguage::kRussian;
  const std::string_view locale_language = LanguagePart(locale);
  // The C and POSIX locales choose Russian before LANGUAGE is read, so LANGUAGE cannot override
  // them.
  if (locale_language == "C" || locale_language == "POSIX") return InterfaceLanguage::kRussian;
  if (const char* list = read("LANGUAGE"); IsSet(list)) {
    std::string_view entries = list;
    while (!entries.empty()) {
      const size_t end = entries.find(':');
      const std::string_view entry = entries.substr(0, end);
      // Entries that are neither Russian nor English are skipped. "de:en" gives English,
      // "ru_RU:en" gives Russian, and empty entries from "::" match nothing.
      if (auto language = LanguageNamed(LanguagePart(entry))) return *language;
      entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
    }
  }
  // With no deciding LANGUAGE entry, the locale's own language decides, and only "en" means
  // English.
  return locale_language == "en" ? InterfaceLanguage::kEnglish : InterfaceLanguage::kRussian;
}

bool UseInterfaceLanguage(InterfaceLanguage language) {
  if (language == InterfaceLanguage::kEnglish) {
    // Built into the program (translations/CMakeLists.txt).
    return LoadAndInstall(QStringLiteral("tarvik_en"), QStringLiteral(":/translations"));
  }
  // Russian needs only Qt's own translation, looked for in Qt's installed translations folder.
  return LoadAndInstall(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
