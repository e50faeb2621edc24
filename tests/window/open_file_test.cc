// Opening a results file from outside the chooser: `tarvik FILE` (the start-up
// steps of main, driven here in the same order) and a file dropped on the
// window, including the error box when the load fails.
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/command_line.h"
#include "window/file_drop.h"
#include "window/tform1.h"
#include "window/window_session.h"

namespace {

using tarvik::testing::TempDir;

const QStringList kAfterLoad = {"0", "0", "0", "1", "1", "1", "1", "1", "1", "0"};
const QStringList kEmptyFields(10, QString());
// The worked example: the first spin is 15, black, after which the fields read
// this; evening.txt here starts with 32, red.
const char kExample[] = "15-04-0-32-19-01-03-02-04\n";
const QStringList kAfterFifteen = {"-1", "-1", "0", "2", "1", "2", "3", "1", "1", "1"};
const char kOther[] = "32-15\n";
const QString kBlackFifteen = QString(15, u' ') + "15";

QString Path(const TempDir& dir, const char* name = "") {
  return QString::fromStdString((dir.path() / name).string());
}

// The program as main starts it with `arguments` (the program's name
// first), from `start_folder`, both as the bytes the system passes. The
// test's own current folder is restored once the window is built.
struct Program {
  Program(const std::string& start_folder, const std::vector<std::string>& arguments)
      : folder_at_build(EnterStartFolder(start_folder, arguments)), window(".") {
    QDir::setCurrent(previous_folder);
    if (file) window.form->SelectAndLoadFile(*file);
  }
  Program(const QString& start_folder, const QStringList& arguments)
      : Program(Bytes(start_folder), BytesOf(arguments)) {}

  QStringList Fields() const { return window.Fields(); }
  QStringList History() const { return window.History(); }
  QStringList Files() const { return window.Files(); }
  QStringList Selected() const { return window.Selected(); }
  void Select(const QString& name) const { window.Select(name); }
  void Click(const char* button) const { window.Click(button); }
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return window.Control<T>(name);
  }

  QString previous_folder = QDir::currentPath();
  std::optional<CommandLineFile> file;
  QString folder_at_build;
  tarvik::testing::WindowDriver window;
  std::unique_ptr<tarvik::ModelState>& model = window.model;
  std::unique_ptr<TForm1>& form = window.form;

 private:
  static std::string Bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }
  static std::vector<std::string> BytesOf(const QStringList& texts) {
    std::vector<std::string> bytes;
    for (const QString& text : texts) bytes.push_back(Bytes(text));
    return bytes;
  }
  // Where main would be when it builds the window: the start folder, or
  // FILE's folder when a file is given.
  QString EnterStartFolder(const std::string& start_folder,
                           const std::vector<std::string>& arguments) {
    if (::chdir(start_folder.c_str()) != 0) qFatal("cannot enter the start folder");
    file = FileToOpen(arguments);
    if (file) EnterFolderOf(*file);
    return QDir::currentPath();
  }
};

// Closes the next message box that opens within a few seconds and keeps its
// text; polls, since the box may open only after queued events have run.
class BoxCloser {
 public:
  BoxCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text_ = box->text();
        timer_.stop();
        box->accept();
      } else if (++ticks_ > 1000) {
        timer_.stop();
      }
    });
    timer_.start();
  }
  const std::optional<QString>& text() const { return text_; }

 private:
  QTimer timer_;
  int ticks_ = 0;
  std::optional<QString> text_;
};

// Drags `urls` onto `target` and drops them there, as the window system
// delivers a drop; returns whether the drag was accepted. The load a drop
// starts is queued, so the events are run afterwards.
bool Drop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  data.setText(urls.isEmpty() ? QString() : urls.front().toString());
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  bool accepted = enter.isAccepted();
  if (accepted) {
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    accepted = drop.isAccepted();
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return accepted;
}

}  // namespace

class OpenFileTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLineFileIsLoadedInItsFolder() {
    TempDir files;
    files.WriteFile("example.txt", kExample);
    files.WriteFile("evening.txt", kOther);
    files.WriteFile("results.dat", kExample);  // not "*.txt*": loaded, not listed
    TempDir elsewhere;
    const QString folder = Path(files);
    const QString from_parent =
        QDir(Path(files, "..")).relativeFilePath(Path(files, "example.txt"));

    struct Case {
      const char* what;
      QString start_folder;
      QStringList arguments;
      QStringList selected;
    };
    const Case cases[] = {
        {"absolute path", Path(elsewhere), {"tarvik", Path(files, "example.txt")}, {"example.txt"}},
        {"name in the start folder", folder, {"tarvik", "example.txt"}, {"example.txt"}},
        {"relative path", Path(files, ".."), {"tarvik", from_parent}, {"example.txt"}},
        {"several arguments: the first",
         Path(elsewhere),
         {"tarvik", Path(files, "example.txt"), Path(files, "evening.txt")},
         {"example.txt"}},
        {"a file the chooser does not list",
         Path(elsewhere),
         {"tarvik", Path(files, "results.dat")},
         {}},
        {"a name like an option, after --", folder, {"tarvik", "--", "-x.txt"}, {"-x.txt"}},
        {"options first", folder, {"tarvik", "--lang", "en", "example.txt"}, {"example.txt"}},
    };
    files.WriteFile("-x.txt", kExample);
    for (const Case& c : cases) {
      BoxCloser closer;  // a box would be a failure; closing it keeps the test from hanging
      Program program(c.start_folder, c.arguments);
      QVERIFY2(!closer.text().has_value(), qPrintable(closer.text().value_or(QString())));
      QVERIFY2(QDir(program.folder_at_build) == QDir(folder), c.what);
      QVERIFY2(program.model->Loaded, c.what);
      QVERIFY2(program.Fields() == kAfterLoad, c.what);
      QVERIFY2(program.History().isEmpty(), c.what);
      QVERIFY2(program.Files() == QStringList({"-x.txt", "evening.txt", "example.txt"}), c.what);
      QVERIFY2(program.Selected() == c.selected, c.what);
      QVERIFY2(program.form->OuterWidth() == TForm1::kNarrowOuterWidth, c.what);
      program.Click("Button3");  // the loaded file is the worked example
      QVERIFY2(program.Fields() == kAfterFifteen, c.what);
      QVERIFY2(program.History() == QStringList{kBlackFifteen}, c.what);
      // "Открыть" loads the selected file again.
      if (!program.Selected().isEmpty()) {
        program.Click("Button8");
        QVERIFY2(program.Fields() == kAfterLoad && program.History().isEmpty(), c.what);
      }
    }
  }

  // Names in any bytes, as the chooser lists them: a CP1251 or Latin-1 file
  // name, a plain name in a folder whose path is not UTF-8, and an absolute
  // path through such a folder. The program is given the bytes the system
  // passes; its start folder is entered by its bytes.
  void commandLineTakesNamesAsBytes() {
    TempDir files;
    const std::string cp1251_folder = "\xcf\xe0\xef\xea\xe0";        // "Папка"
    const std::string cp1251_name = "\xcf\xf0\xe8\xec\xe5\xf0.txt";  // "Пример.txt"
    const std::string latin1_name = "caf\xe9.txt";
    std::filesystem::create_directory(files.path() / cp1251_folder);
    files.WriteFile(cp1251_folder + "/example.txt", kExample);
    files.WriteFile(cp1251_name, kExample);
    files.WriteFile(latin1_name, kExample);
    TempDir elsewhere;
    const std::string root = files.path().string();
    struct Case {
      const char* what;
      std::string start_folder;
      std::string argument;
      QString selected;
    };
    const Case cases[] = {
        {"CP1251 name", root, cp1251_name, QStringLiteral("Пример.txt")},
        {"Latin-1 name", root, latin1_name, QStringLiteral("café.txt")},
        {"plain name in a CP1251 folder", root + "/" + cp1251_folder, "example.txt",
         QStringLiteral("example.txt")},
        {"absolute path through a CP1251 folder", elsewhere.path().string(),
         root + "/" + cp1251_folder + "/example.txt", QStringLiteral("example.txt")},
    };
    for (const Case& c : cases) {
      BoxCloser closer;  // a box would be a failure; closing it keeps the test from hanging
      Program program(c.start_folder, {"tarvik", c.argument});
      QVERIFY2(!closer.text().has_value(), qPrintable(closer.text().value_or(QString())));
      QVERIFY2(program.model->Loaded, c.what);
      QVERIFY2(program.Fields() == kAfterLoad, c.what);
      QVERIFY2(program.Selected() == QStringList{c.selected}, c.what);
      program.Click("Button3");  // the loaded file is the worked example
      QVERIFY2(program.Fields() == kAfterFifteen, c.what);
    }
  }

  // `tarvik FOLDER`: the chooser lists FOLDER, nothing is loaded and no box
  // opens; the folder is entered by its bytes, however it is written.
  void commandLineFolderStartsThereWithNothingLoaded() {
    TempDir root;
    const std::string cp1251_folder = "\xcf\xe0\xef\xea\xe0";  // "Папка"
    for (const std::string& folder : {std::string("results"), cp1251_folder, std::string("-dir")}) {
      std::filesystem::create_directory(root.path() / folder);
      root.WriteFile(folder + "/example.txt", kExample);
    }
    TempDir elsewhere;
    const std::string base = root.path().string();
    struct Case {
      const char* what;
      std::string start_folder;
      std::vector<std::string> arguments;
      std::string folder;  // where the program starts
    };
    const Case cases[] = {
        {"absolute path", elsewhere.path().string(), {"tarvik", base + "/results"}, "results"},
        {"relative path", base, {"tarvik", "results"}, "results"},
        {"with a trailing slash", base, {"tarvik", "results/"}, "results"},
        {"a CP1251 name", base, {"tarvik", cp1251_folder}, cp1251_folder},
        {"a name like an option, after --", base, {"tarvik", "--", "-dir"}, "-dir"},
        {"after --lang", base, {"tarvik", "--lang=ru", "results"}, "results"},
    };
    for (const Case& c : cases) {
      BoxCloser closer;  // a box would be a failure
      Program program(c.start_folder, c.arguments);
      QVERIFY2(!closer.text().has_value(), qPrintable(closer.text().value_or(QString())));
      QVERIFY2(program.file.has_value() && program.file->is_folder, c.what);
      // As the current folder's path reads, decoded as Qt decodes it.
      const QString expected = QFile::decodeName(
          QByteArray::fromStdString(std::filesystem::canonical(root.path() / c.folder).string()));
      QVERIFY2(program.folder_at_build == expected, c.what);
      QVERIFY2(!program.model->Loaded, c.what);
      QVERIFY2(program.Fields() == kEmptyFields, c.what);
      QVERIFY2(program.Files() == QStringList{"example.txt"}, c.what);
      QVERIFY2(program.Selected().isEmpty(), c.what);
      QVERIFY2(program.form->OuterWidth() == TForm1::kNarrowOuterWidth, c.what);
      // The chooser opens the folder's files.
      program.Click("Button1");
      program.Select("example.txt");
      program.Click("Button8");
      QVERIFY2(program.model->Loaded && program.Fields() == kAfterLoad, c.what);
    }
  }

  void noArgumentStartsAsBefore() {
    TempDir dir;
    dir.WriteFile("example.txt", kExample);
    QVERIFY(!FileToOpen(std::vector<std::string>{"tarvik"}).has_value());
    QVERIFY(!FileToOpen(std::vector<std::string>{}).has_value());
    Program program(Path(dir), {"tarvik"});
    QVERIFY(QDir(program.folder_at_build) == QDir(Path(dir)));
    QVERIFY(!program.model->Loaded);
    QCOMPARE(program.Fields(), kEmptyFields);
    QCOMPARE(program.Files(), QStringList{"example.txt"});
    QVERIFY(program.Selected().isEmpty());
  }

  void missingFileShowsTheBoxAndLoadsNothing() {
    TempDir dir;
    dir.WriteFile("example.txt", kExample);
    TempDir elsewhere;
    struct Case {
      const char* what;
      QString file;
      QString shown_folder;  // the folder the chooser lists
      QString message;
    };
    // The box names the file given, and says why in the window's language.
    const Case cases[] = {
        {"missing file in a folder", Path(dir, "gone.txt"), Path(dir),
         "Файл «gone.txt» не открыть: файл не найден"},
        {"missing folder", Path(dir, "no-such-folder/gone.txt"), Path(elsewhere),
         "Файл «" + Path(dir, "no-such-folder/gone.txt") + "» не открыть: файл не найден"},
        {"a path through a file", Path(dir, "example.txt/gone.txt"), Path(elsewhere),
         "Файл «" + Path(dir, "example.txt/gone.txt") + "» не открыть: недопустимое имя файла"},
    };
    for (const Case& c : cases) {
      BoxCloser closer;
      Program program(Path(elsewhere), {"tarvik", c.file});
      QVERIFY2(closer.text().has_value(), c.what);
      QVERIFY2(*closer.text() == c.message, qPrintable(*closer.text()));
      QVERIFY2(QDir(program.folder_at_build) == QDir(c.shown_folder), c.what);
      QVERIFY2(!program.model->Loaded, c.what);
      QVERIFY2(program.Fields() == kEmptyFields, c.what);
      QVERIFY2(program.History().isEmpty(), c.what);
      QVERIFY2(program.Selected().isEmpty(), c.what);
      program.Click("Button7");  // nothing to play
      QVERIFY2(program.History().isEmpty(), c.what);
    }
  }

  void droppedFileLoadsAndLeavesTheChooserAlone() {
    TempDir dir;
    dir.WriteFile("listed.txt", kOther);
    TempDir drops;
    const QUrl example =
        QUrl::fromLocalFile(QString::fromStdString(drops.WriteFile("example.txt", kExample)));
    const QUrl other =
        QUrl::fromLocalFile(QString::fromStdString(drops.WriteFile("other.txt", kOther)));
    const QUrl folder = QUrl::fromLocalFile(Path(drops));

    struct Case {
      const char* what;
      const char* target;  // a control's name, or the window itself
      QList<QUrl> urls;
      bool loads;
    };
    const Case cases[] = {
        {"one file on the window", nullptr, {example}, true},
        {"one file on an edit field", "Edit1", {example}, true},
        {"one file on the history", "ListBox1", {example}, true},
        {"several files: the first", nullptr, {example, other}, true},
        {"a folder", nullptr, {folder}, false},
        {"a folder, then a file", nullptr, {folder, example}, false},
        {"not a local file", nullptr, {QUrl("https://example.org/results.txt")}, false},
    };
    for (const Case& c : cases) {
      Program program(Path(dir), {"tarvik"});
      program.Click("Button1");
      program.Select("listed.txt");
      QWidget* target = c.target ? program.Control(c.target) : program.form.get();
      BoxCloser closer;
      QVERIFY2(Drop(target, c.urls) == c.loads, c.what);
      QVERIFY2(!closer.text().has_value(), qPrintable(closer.text().value_or(QString())));
      QVERIFY2(program.model->Loaded == c.loads, c.what);
      QVERIFY2(program.Fields() == (c.loads ? kAfterLoad : kEmptyFields), c.what);
      // The chooser, its selection and the window's width stay as they were.
      QVERIFY2(program.Files() == QStringList{"listed.txt"}, c.what);
      QVERIFY2(program.Selected() == QStringList{"listed.txt"}, c.what);
      QVERIFY2(program.form->OuterWidth() == TForm1::kWideOuterWidth, c.what);
      if (c.loads) {
        program.Click("Button3");
        QVERIFY2(program.Fields() == kAfterFifteen, c.what);  // the example, not the other file
      }
    }
  }

  void failedDropShowsTheBoxAndKeepsTheWindow() {
    TempDir dir;
    const QString example = QString::fromStdString(dir.WriteFile("example.txt", kExample));
    Program program(Path(dir), {"tarvik", example});
    program.Click("Button4");
    const QStringList fields = program.Fields();
    const QStringList history = program.History();
    QCOMPARE(history.size(), 3);

    BoxCloser closer;
    QVERIFY(Drop(program.form.get(), {QUrl::fromLocalFile(Path(dir, "gone.txt"))}));
    QVERIFY(closer.text().has_value());
    QCOMPARE(*closer.text(), QStringLiteral("File not found."));
    QVERIFY(!program.model->Loaded);
    QCOMPARE(program.Fields(), fields);
    QCOMPARE(program.History(), history);
    QCOMPARE(program.Selected(), QStringList{"example.txt"});
    program.Click("Button3");
    QCOMPARE(program.History(), history);

    // A later drop that succeeds loads again.
    BoxCloser no_box;
    QVERIFY(Drop(program.form.get(), {QUrl::fromLocalFile(example)}));
    QVERIFY(program.model->Loaded);
    QCOMPARE(program.Fields(), kAfterLoad);
    QVERIFY(program.History().isEmpty());
    QVERIFY(!no_box.text().has_value());
  }

  // The window's one session says where its file came from and names the
  // file by what it was opened through: the chooser's folder for a name
  // chosen there or given on the command line, the path for a drop. Read
  // again as a list of numbers, it keeps its origin and drops the warning.
  void theSessionSaysWhereItCameFrom() {
    TempDir dir;
    dir.WriteFile("example.txt", kExample);
    TempDir drops;
    const QString dropped =
        QString::fromStdString(drops.WriteFile("tracker.txt", "5\n13\n7\n20\n"));
    const QString listed = QFileInfo(Path(dir, "example.txt")).canonicalFilePath();
    using Origin = WindowSession::Origin;
    struct Case {
      const char* what;
      QStringList arguments;
      bool drop;
      Origin origin;
      bool in_folder;
      QString shown;
      QString path;  // PathNow
      bool misread;
    };
    const Case cases[] = {
        {"the chooser", {"tarvik"}, false, Origin::kChooser, true, "example.txt", listed, false},
        {"the command line",
         {"tarvik", Path(dir, "example.txt")},
         false,
         Origin::kCommandLine,
         true,
         "example.txt",
         listed,
         false},
        {"a drop", {"tarvik"}, true, Origin::kDropped, false, dropped, dropped, true},
    };
    for (const Case& c : cases) {
      Program program(Path(dir), c.arguments);
      QVERIFY2(c.arguments.size() > 1 || !program.form->session(), c.what);
      if (c.drop) {
        QVERIFY2(Drop(program.form.get(), {QUrl::fromLocalFile(dropped)}), c.what);
      } else if (c.arguments.size() == 1) {
        program.Click("Button1");
        program.Select("example.txt");
        program.Click("Button8");
      }
      for (const bool as_list : {false, true}) {
        const std::optional<WindowSession>& session = program.form->session();
        QVERIFY2(session.has_value(), c.what);
        QVERIFY2(session->origin == c.origin, c.what);
        QVERIFY2((session->file.Folder() == program.window.folder.get()) == c.in_folder, c.what);
        QVERIFY2(session->file.Shown() == c.shown, qPrintable(session->file.Shown()));
        QVERIFY2(session->PathNow() == c.path, qPrintable(session->PathNow().value_or("(none)")));
        QVERIFY2(session->reading_warning.isEmpty() == (as_list || !c.misread), c.what);
        if (!c.misread) break;
        program.Control<QAction>("NumberListAction")->trigger();
        QVERIFY2(program.model->ResultCount == 4, c.what);
      }
    }
  }

  void droppedFileRules() {
    TempDir dir;
    const QString file = QString::fromStdString(dir.WriteFile("a.txt", "1"));
    const QUrl url = QUrl::fromLocalFile(file);
    QMimeData none;
    QVERIFY(!DroppedFile(nullptr));
    QVERIFY(!DroppedFile(&none));
    QMimeData text;
    text.setText(file);  // a path as text is not a file drop
    QVERIFY(!DroppedFile(&text));
    QMimeData two;
    two.setUrls({url, QUrl::fromLocalFile(Path(dir))});
    QCOMPARE(DroppedFile(&two).value_or(QString()), file);
  }
};

QTEST_MAIN(OpenFileTest)
#include "open_file_test.moc"
