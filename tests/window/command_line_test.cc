// The command line: --help and --version answered without a display, the
// mistakes refused, how the arguments are parsed, and which language the
// desktop asks for.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>
#include <map>
#include <string>
#include <vector>

#include "window/command_line.h"
#include "window/interface_language.h"

namespace {

using Request = CommandLine::Request;

// exit_code stays -1 when the program timed out or did not exit normally, so it can never equal an
// expected code.
struct Run {
  int exit_code = -1;
  QString out, err;
};

// The program with `arguments`; `platform` as QT_QPA_PLATFORM.
Run RunProgram(const QStringList& arguments, const QString& platform) {
  // DISPLAY and WAYLAND_DISPLAY are removed so no real display can be reached; the platform
  // argument alone decides whether Qt could start.
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TARVIK_PROGRAM), arguments);
  Run run;
  // After 30 seconds the program is killed and reaped, and the run comes back with exit -1 and
  // empty output.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // A crash counts as exit -1, not as its exit code.
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // A platform that does not exist: reaching Qt would abort the program.
  void helpAndVersionNeedNoDisplayAndMistakesAreRefused() {
    // Help and version run under no_display, so their passing shows they are answered before any
    // platform is loaded. The refusals run under offscreen.
    const QString no_display = QStringLiteral("no-such-platform");
    const QString offscreen = QStringLiteral("offscreen");
    struct Case {
      const char* what;
      QStringList arguments;
      QString platform;
      int exit_code;
      QString out_starts;  // what stdout starts with
      QString err_holds;   // what stderr holds
    };
    // Only the start of stdout is compared with this line; the full help goes on past it.
    const QString usage = QStringLiteral("Usage: tarvik [--lang ru|en] [FILE | FOLDER]\n");
    // The "-reverse" case shows that an option Qt takes does not stop --version from being
    // answered.
    const Case cases[] = {
        {"--help", {"--help"}, no_display, 0, usage, {}},
        {"-h", {"-h"}, no_display, 0, usage, {}},
        {"--help after --lang", {"--lang", "en", "--help"}, no_display, 0, usage, {}},
        {"--version after a Qt option",
         {"-reverse", "--version"},
         no_display,
         0,
         QStringLiteral("tarvik " TARVIK_EXPECTED_VERSION "\n"),
         {}},
        {"--version",
         {"--version"},
         no_display,
         0,
         QStringLiteral("tarvik " TARVIK_EXPECTED_VERSION "\n"),
         {}},
        {"an unknown option",
         {"--bogus"},
         offscreen,
         2,
         {},
         QStringLiteral("tarvik: unknown option --bogus (a name that starts with \"-\" goes "
                        "after \"--\")\nTry 'tarvik --help'.\n")},
        {"another language",
         {"--lang", "fr"},
         offscreen,
         2,
         {},
         QStringLiteral("tarvik: --lang fr: the languages are ru and en\n")},
        {"--lang without one",
         {"--lang"},
         offscreen,
         2,
         {},
         QStringLiteral("tarvik: --lang needs a language: ru or en\n")},
    };
    // Each case starts the program afresh and checks its exit code, stdout and stderr.
    for (const Case& c : cases) {
      const Run run = RunProgram(c.arguments, c.platform);
      QVERIFY2(run.exit_code == c.exit_code, qPrintable(QStringLiteral("%1: exit %2, %3")
                                                            .arg(QLatin1String(c.what))
                                                            .arg(run.exit_code)
                                                            .arg(run.err)));
      QVERIFY2(run.out.startsWith(c.out_starts), qPrintable(run.out));
      // An empty err_holds means stderr must be empty; otherwise stderr must contain the whole
      // expected message.
      QVERIFY2(c.err_holds.isEmpty() ? run.err.isEmpty() : run.err.contains(c.err_holds),
               qPrintable(run.err));
      // A refusal (exit 2) writes only to stderr.
      if (c.exit_code == 2) QVERIFY2(run.out.isEmpty(), c.what);
    }
    // The usage names every option it takes.
    const Run help = RunProgram({"--help"}, no_display);
    // "-- NAME" is not in the usage line above, so this checks text after that first line.
    for (const char* option : {"--lang ru|en", "-- NAME", "FOLDER", "--version"}) {
      QVERIFY2(help.out.contains(QLatin1String(option)), option);
    }
  }

  // Parses argument lists directly, with no process, so each rule is checked on its own.
  void argumentsAreParsed() {
    struct Case {
      const char* what;
      std::vector<std::string> arguments;
      Request request;
      std::optional<std::string> path;  // the name taken
      std::optional<InterfaceLanguage> language;
    };
    const auto en = InterfaceLanguage::kEnglish;
    const auto ru = InterfaceLanguage::kRussian;
    // The first argument is the program name. After the first name, later arguments are neither
    // options nor names, and "--" ends the options. --help wins even with a name after it, and
    // "--lang" takes "en" as a separate argument or after "=".
    const Case cases[] = {
        {"nothing", {"tarvik"}, Request::kOpenWindow, {}, {}},
        {"no program name either", {}, Request::kOpenWindow, {}, {}},
        {"a file", {"tarvik", "a.txt"}, Request::kOpenWindow, "a.txt", {}},
        {"the first name only", {"tarvik", "a.txt", "b.txt"}, Request::kOpenWindow, "a.txt", {}},
        {"after the name, nothing is an option",
         {"tarvik", "a.txt", "--bogus"},
         Request::kOpenWindow,
         "a.txt",
         {}},
        {"-- then a name like an option",
         {"tarvik", "--", "-x.txt"},
         Request::kOpenWindow,
         "-x.txt",
         {}},
        {"-- then --help is a name",
         {"tarvik", "--", "--help"},
         Request::kOpenWindow,
         "--help",
         {}},
        {"- alone is a name", {"tarvik", "-"}, Request::kOpenWindow, "-", {}},
        {"--lang en", {"tarvik", "--lang", "en", "a.txt"}, Request::kOpenWindow, "a.txt", en},
        {"--lang=ru", {"tarvik", "--lang=ru"}, Request::kOpenWindow, {}, ru},
        {"--help", {"tarvik", "--help", "a.txt"}, Request::kHelp, {}, {}},
        {"-h", {"tarvik", "-h"}, Request::kHelp, {}, {}},
        {"--version", {"tarvik", "--version"}, Request::kVersion, {}, {}},
        {"an unknown option", {"tarvik", "-x.txt"}, Request::kMistake, {}, {}},
        {"--lang of another language", {"tarvik", "--lang=de"}, Request::kMistake, {}, {}},
        {"--lang at the end", {"tarvik", "--lang"}, Request::kMistake, {}, {}},
        {"--language is not --lang", {"tarvik", "--language=en"}, Request::kMistake, {}, {}},
    };
    for (const Case& c : cases) {
      const CommandLine line = ParseCommandLine(c.arguments);
      QVERIFY2(line.request == c.request, c.what);
      QVERIFY2(line.language == c.language, c.what);
      QVERIFY2(line.file.has_value() == c.path.has_value(), c.what);
      if (c.path) QVERIFY2(line.file->path == *c.path, c.what);
      // A mistake's text is non-empty exactly when the request is kMistake.
      QVERIFY2((c.request == Request::kMistake) != line.mistake.empty(), c.what);
      // FileToOpen must find a name in exactly the cases where the parser takes one: never for
      // help, version or a mistake.
      QVERIFY2(FileToOpen(c.arguments).has_value() == c.path.has_value(), c.what);
    }
  }

  // DesktopLanguage is given a lookup in place of the real environment, so each case sees only the
  // variables it lists.
  void theDesktopsLanguage() {
    using Environment = std::map<std::string, std::string>;
    const auto ru = InterfaceLanguage::kRussian;
    const auto en = InterfaceLanguage::kEnglish;
    struct Case {
      const char* what;
      Environment environment;
      InterfaceLanguage language;
    };
    // Russian unless the locale asks for English. C and POSIX count as Russian. LC_ALL beats
    // LC_MESSAGES, which beats LANG, and an empty value counts as unset. LANGUAGE picks the first
    // of its entries that is ru or en, falls back to the locale when none is, and is ignored when
    // the locale is C or unset.
    const Case cases[] = {
        {"nothing set", {}, ru},
        {"the C locale", {{"LANG", "C"}}, ru},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, ru},
        {"POSIX", {{"LC_ALL", "POSIX"}}, ru},
        {"a Russian desktop", {{"LANG", "ru_RU.UTF-8"}}, ru},
        {"an English desktop", {{"LANG", "en_US.UTF-8"}}, en},
        {"British English", {{"LANG", "en_GB"}}, en},
        {"a German desktop", {{"LANG", "de_DE.UTF-8"}}, ru},
        {"LC_ALL over LANG", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {"LC_ALL C over LANG", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ru},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "ru_RU"}, {"LC_MESSAGES", "en_US"}}, ru},
        {"an empty LC_ALL is not set", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, en},
        {"LANGUAGE over the locale", {{"LANGUAGE", "en"}, {"LANG", "ru_RU.UTF-8"}}, en},
        {"LANGUAGE Russian first", {{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}}, ru},
        {"LANGUAGE: the first we have", {{"LANGUAGE", "de:en_GB:ru"}, {"LANG", "de_DE"}}, en},
        {"LANGUAGE of none we have", {{"LANGUAGE", "de:fr"}, {"LANG", "en_US.UTF-8"}}, en},
        {"LANGUAGE under the C locale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, ru},
        {"LANGUAGE without a locale", {{"LANGUAGE", "en"}}, ru},
    };
    for (const Case& c : cases) {
      // A name absent from the case's map gives nullptr, as an unset variable would.
      const InterfaceLanguage language = DesktopLanguage([&c](const char* name) -> const char* {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
      });
      QVERIFY2(language == c.language, c.what);
    }
  }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
