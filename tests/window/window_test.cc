// The main window, driven through its buttons as a user would: start-up,
// layout, the file chooser, loading, playing, and a load that fails.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "analysis/session/summary.h"
#include "core/failure.h"
#include "core/format/plain_results.h"
#include "core/in_out_error.h"
#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/application_title.h"
#include "window/file_list.h"
#include "window/history_model.h"
#include "window/program_icon.h"
#include "window/tform1.h"

namespace {

using tarvik::testing::ResultsText;
using tarvik::testing::TempDir;

// A window over a fresh model and the folder, shown, as the program starts.
using Program = tarvik::testing::WindowDriver;

// Holds what the message box showed, copied before it is closed, so the test can read it after the
// click that opened it returns.
struct ErrorBoxSeen {
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*>::size_type buttons = 0;
  QMessageBox::StandardButtons standard_buttons;
};

// Arranges for the next modal message box to be read and closed.
std::shared_ptr<std::optional<ErrorBoxSeen>> CloseNextMessageBox() {
  // The pointer is shared between the timer's lambda and the caller. The optional stays empty
  // unless a modal message box was found and read.
  auto seen = std::make_shared<std::optional<ErrorBoxSeen>>();
  // A zero-delay timer fires once the event loop runs again. Here that is inside the box's own
  // modal loop, because the click that opens the box does not return until the box closes.
  QTimer::singleShot(0, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // When no modal message box is active, nothing is recorded. The caller's has_value check then
    // reports that no box was seen.
    if (box == nullptr) return;
    *seen = ErrorBoxSeen{box->text(), box->windowTitle(), box->icon(), box->buttons().size(),
                         box->standardButtons()};
    // Accepting ends the box's modal loop, so the click that opened it can return to the test.
    box->accept();
  });
  return seen;
}

// Returns a one-row list, so rows can be joined with +. For example, Blanks(15, "15") is fifteen
// spaces followed by "15".
QStringList Blanks(int count, const QString& text) { return {QString(count, u' ') + text}; }

// Edit1 to Edit10 right after a successful load, before any spin. The worked example reaches this
// state both on its first load and on its reload.
const QStringList kAfterLoad = {"0", "0", "0", "1", "1", "1", "1", "1", "1", "0"};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsEmptyNarrowAndLaidOut() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    TForm1& form = *program.form;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tarvik modeller"));
    // The outer width of 487 is 6 more than the client width of 481, which leaves room for the
    // frame on both sides.
    QCOMPARE(form.size(), QSize(481, 312));
    QCOMPARE(form.OuterWidth(), 487);
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());  // not resizable
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.pos(), QPoint(364, 173));
    QVERIFY(!program.model->Loaded);
    QCOMPARE(program.Fields(), QStringList(10, QString()));
    QVERIFY(program.History().isEmpty());
    QCOMPARE(form.focusWidget(), program.Control("ListBox1"));

    struct Placed {
      const char* name;
      QRect geometry;
      int pixel_size;
      bool bold;
    };
    // Each entry gives a control's geometry in client coordinates, its font's pixel size, and
    // whether the font is bold.
    const Placed layout[] = {
        {"ListBox1", {392, 32, 81, 273}, 11, false},    {"Edit1", {104, 88, 65, 24}, 13, true},
        {"Edit9", {280, 168, 65, 24}, 13, true},        {"Edit10", {312, 256, 65, 24}, 13, true},
        {"Button1", {8, 8, 369, 41}, 13, true},         {"Button7", {160, 256, 137, 41}, 13, true},
        {"FileListBox1", {488, 8, 97, 265}, 11, false}, {"Button8", {488, 280, 97, 25}, 11, true},
        {"Label4", {392, 8, 14, 24}, 19, true},         {"Label5", {440, 8, 13, 24}, 19, true},
        {"Label9", {312, 216, 58, 32}, 13, true},       {"Label8", {293, 64, 38, 16}, 13, true},
    };
    // The controls are checked one at a time, so a failure names the control that differs.
    for (const Placed& p : layout) {
      const QWidget* control = program.Control(p.name);
      QVERIFY2(control->geometry() == p.geometry, p.name);
      QVERIFY2(control->font().pixelSize() == p.pixel_size, p.name);
      QVERIFY2(control->font().bold() == p.bold, p.name);
    }
    // The chooser column lies outside the narrow client area.
    QVERIFY(program.Control("FileListBox1")->x() >= form.width());
    QVERIFY(program.Control<QLabel>("Label9")->wordWrap());
  }

  void tabOrderFollowsTheDesign() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    const char* order[] = {"ListBox1", "Edit1",        "Edit2",   "Edit3",   "Button1",
                           "Button3",  "Button4",      "Button5", "Button6", "Button7",
                           "Edit4",    "Edit5",        "Edit6",   "Edit7",   "Edit8",
                           "Edit9",    "FileListBox1", "Button8", "Edit10"};
    // The chain also holds the views' own viewports and scroll bars, and the
    // labels; the named controls that take focus must follow the design.
    QStringList chain;
    // The walk starts at ListBox1 and follows nextInFocusChain until it comes back to ListBox1, so
    // the whole chain is visited once.
    QWidget* widget = program.Control("ListBox1");
    do {
      // Viewports and scroll bars are children of their views, not of the form, so the parent test
      // leaves them out. Unnamed widgets are left out too.
      if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
          widget->parentWidget() == program.form.get()) {
        chain << widget->objectName();
      }
      widget = widget->nextInFocusChain();
    } while (widget != program.Control("ListBox1"));
    QStringList expected;
    for (const char* name : order) expected << name;
    QCOMPARE(chain, expected);
  }

  void listsTextFilesOfTheCurrentFolder() {
    TempDir dir;
    // Of these names, only the hidden one and notes.md are left out of the expected list. Case
    // does not matter for ".txt", and a name that merely contains ".txt" is still listed.
    for (const char* name :
         {"b.txt", "A.TXT", "notes.txt.bak", "notes.md", ".hidden.txt", "c.Txt"}) {
      dir.WriteFile(name, "12-34");
    }
    // A read-only file is still listed. The directory, FIFO and socket below all have .txt names
    // but are not listed.
    const std::string read_only = dir.WriteFile("readonly.txt", "12");
    ::chmod(read_only.c_str(), 0444);
    std::filesystem::create_directory(dir.path() / "folder.txt");
    ::mkfifo((dir.path() / "pipe.txt").c_str(), 0644);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (dir.path() / "sock.txt").string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    // Binding creates the socket's file in the folder, so the listing has a socket to leave out.
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    const QString folder = QString::fromStdString(dir.path().string());
    // The order is A.TXT, b.txt, c.Txt, so the sort ignores case.
    const QStringList expected = {"A.TXT", "b.txt", "c.Txt", "notes.txt.bak", "readonly.txt"};
    Program program(folder);
    QCOMPARE(program.Files(), expected);
    QVERIFY(program.NothingSelected());
    // Read once: a file added later is not listed.
    dir.WriteFile("late.txt", "12");
    program.form->hide();
    program.form->show();
    QCOMPARE(program.Files(), expected);
    ::close(listener);
  }

  void chooserWidensAndOpenNarrows() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    // The first click widens the outer width from 487 to 599 (client width 593). A second click
    // keeps it wide rather than toggling back, and the height stays 312.
    program.Click("Button1");
    QCOMPARE(program.form->OuterWidth(), 599);
    QCOMPARE(program.form->width(), 593);
    program.Click("Button1");
    QCOMPARE(program.form->OuterWidth(), 599);
    QCOMPARE(program.form->height(), 312);

    // "Открыть" with nothing selected only narrows the window.
    program.Click("Button8");
    // Back to the narrow 487 outer and 481 client width, with the model still not loaded.
    QCOMPARE(program.form->OuterWidth(), 487);
    QCOMPARE(program.form->width(), 481);
    QVERIFY(!program.model->Loaded);
    QCOMPARE(program.Fields(), QStringList(10, QString()));
  }

  void spinsBeforeALoadChangeNothing() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    // Each of the spin buttons and Button7 is pressed with nothing loaded.
    for (const char* button : {"Button3", "Button4", "Button5", "Button6", "Button7"}) {
      program.Click(button);
    }
    QCOMPARE(program.Fields(), QStringList(10, QString()));
    QVERIFY(program.History().isEmpty());
  }

  void doubleClickOnRedCaptionBeforeALoadShowsZeros() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    // Even with nothing loaded, a double-click on Label4 fills all ten fields with "0".
    QTest::mouseDClick(program.Control("Label4"), Qt::LeftButton);
    QCOMPARE(program.Fields(), QStringList(10, QStringLiteral("0")));
  }

  void playsTheWorkedExampleThroughTheButtons() {
    TempDir dir;
    // A file of nine results: 15, 4, 0, 32, 19, 1, 3, 2 and 4.
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    Program program(QString::fromStdString(dir.path().string()));
    program.Click("Button1");
    program.Select("example.txt");
    // Loading also narrows the window back to 487 and leaves the history empty.
    program.Click("Button8");
    QCOMPARE(program.form->OuterWidth(), 487);
    QCOMPARE(program.Fields(), kAfterLoad);
    QVERIFY(program.History().isEmpty());

    program.Click("Button3");  // 1 spin: 15 is black
    QCOMPARE(program.Fields(), QStringList({"-1", "-1", "0", "2", "1", "2", "3", "1", "1", "1"}));
    QCOMPARE(program.History(), Blanks(15, "15"));

    // Each history row is checked against its expected padding: 15 gets fifteen leading spaces.
    program.Click("Button4");  // 3 spins: 4, 0, 32
    QCOMPARE(program.Fields(), QStringList({"-4", "-10", "0", "2", "1", "3", "3", "1", "6", "4"}));

    // Only five results remain, so five are played and the batch stops. Edit10 reads 9, the number
    // of spins played.
    program.Click("Button5");  // 10 spins: the last 5, then the results are used up
    QCOMPARE(program.Fields(), QStringList({"3", "-10", "3", "1", "-2", "3", "1", "1", "6", "9"}));
    // The history lists the newest result first: 4, 2, 3, 1, 19, 32, 0, 4, 15, the file's order
    // reversed. The leading padding differs by value, as given.
    const QStringList history = Blanks(15, "4") + Blanks(15, "2") +
                                QStringList{"3", "1", "19", "32"} + Blanks(9, "0") +
                                Blanks(15, "4") + Blanks(15, "15");
    QCOMPARE(program.History(), history);

    // Typing into a field changes nothing; the next refresh replaces it.
    program.Control<QLineEdit>("Edit1")->setText("typed");
    // With the results used up, Button7 plays nothing but still refreshes the fields. Edit1 goes
    // back to "3" and the history is unchanged.
    program.Click("Button7");
    QCOMPARE(program.Control<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
    QCOMPARE(program.History(), history);

    // Loading the same file again starts over; the selection survives.
    program.Click("Button8");
    QCOMPARE(program.Fields(), kAfterLoad);
    QVERIFY(program.History().isEmpty());
    program.Click("Button7");
    QCOMPARE(program.History(), history);
  }

  void aFailedLoadShowsTheErrorAndKeepsTheWindow() {
    TempDir dir;
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    // The file is listed when the window starts and is removed afterwards. The chooser, read only
    // once, still offers it.
    const std::string doomed = dir.WriteFile("doomed.txt", "01-02");
    Program program(QString::fromStdString(dir.path().string()));
    program.Select("example.txt");
    program.Click("Button8");
    program.Click("Button4");
    const QStringList fields = program.Fields();
    const QStringList history = program.History();

    std::filesystem::remove(doomed);
    program.Click("Button1");
    program.Select("doomed.txt");
    // Armed before the click, because the click blocks in the error box's modal loop until the
    // timer closes it.
    const auto seen = CloseNextMessageBox();
    program.Click("Button8");
    QVERIFY2(seen->has_value(), "no error box");
    QCOMPARE((*seen)->text, QStringLiteral("File not found."));
    QCOMPARE((*seen)->icon, QMessageBox::Critical);
    QCOMPARE((*seen)->caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE((*seen)->buttons, 1);
    QCOMPARE((*seen)->standard_buttons, QMessageBox::Ok);

    // After the failure the window is narrow again, and the fields and history from before stay as
    // they were. The model is left unloaded, so the clicks below change nothing.
    QCOMPARE(program.form->OuterWidth(), 487);
    QCOMPARE(program.Fields(), fields);
    QCOMPARE(program.History(), history);
    QVERIFY(!program.model->Loaded);
    for (const char* button : {"Button3", "Button7"}) program.Click(button);
    QCOMPARE(program.Fields(), fields);
    QCOMPARE(program.History(), history);

    // A later load that succeeds brings the spins back.
    program.Select("example.txt");
    program.Click("Button8");
    program.Click("Button3");
    // Only the new row shows, so the successful load cleared the old history.
    QCOMPARE(program.History(), Blanks(15, "15"));
  }

  // Names in any encoding are listed, shown decoded and loaded by their
  // bytes; a link to a device is not listed, a link to a plain file is.
  void listsAndLoadsNamesWhateverTheirBytes() {
    TempDir dir;
    dir.WriteFile("caf\xe9.txt", "15-04");                               // Latin-1
    dir.WriteFile("\xcf\xf0\xe8\xec\xe5\xf0.txt", "32-19-01");           // CP1251
    dir.WriteFile("\xd0\xb2\xd0\xb5\xd1\x87\xd0\xb5\xd1\x80.txt", "0");  // UTF-8
    // The link to a device is not listed, while the link to the Latin-1 file is.
    std::filesystem::create_symlink("/dev/null", dir.path() / "device.txt");
    std::filesystem::create_symlink(dir.path() / "caf\xe9.txt", dir.path() / "link.txt");
    Program program(QString::fromStdString(dir.path().string()));
    QCOMPARE(program.Files(), QStringList({"café.txt", "link.txt", "Пример.txt", "вечер.txt"}));

    // Each name is paired with its number of results. After Button7 plays them all, Edit10, the
    // spin count, shows that number; link.txt reads its target's two results.
    const std::pair<const char*, const char*> loads[] = {
        {"café.txt", "2"}, {"Пример.txt", "3"}, {"вечер.txt", "1"}, {"link.txt", "2"}};
    for (const auto& [name, spins] : loads) {
      program.Select(QString::fromUtf8(name));
      program.Click("Button8");
      program.Click("Button7");
      QVERIFY2(program.model->Loaded, name);
      QCOMPARE(program.Fields().back(), QString(spins));
    }
  }

  void decodesNamesAsBestItCan() {
    // Each entry pairs a name's raw bytes with the text the chooser should show for them,
    // including names that are not valid UTF-8.
    const std::pair<std::string, QString> cases[] = {
        {"plain.txt", "plain.txt"},         {"caf\xe9.txt", "café.txt"},
        {"\xc9t\xe9.txt", "Été.txt"},       {"\xcf\xf0\xe8\xec\xe5\xf0.txt", "Пример.txt"},
        {"\xd0\x9f\xd1\x80.txt", "Пр.txt"}, {"\xff.txt", "ÿ.txt"},
    };
    for (const auto& [bytes, shown] : cases) QCOMPARE(DecodeFileName(bytes), shown);
  }

  // The folder is held open: renamed while the program runs, its listed
  // files still load.
  void loadsFromAFolderRenamedMeanwhile() {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "before");
    dir.WriteFile("before/example.txt", "15-04-0");
    Program program(QString::fromStdString((dir.path() / "before").string()));
    // The folder is renamed after the window opened it and listed its files. Its three results
    // still load through the held folder.
    std::filesystem::rename(dir.path() / "before", dir.path() / "after");
    program.Select("example.txt");
    program.Click("Button8");
    QVERIFY(program.model->Loaded);
    QCOMPARE(program.model->ResultCount, 3);
  }

  // Enter and Return press the focused button, whichever it is.
  void enterPressesTheFocusedButton() {
    TempDir dir;
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    Program program(QString::fromStdString(dir.path().string()));
    program.Select("example.txt");
    program.Click("Button8");
    // The form is made the active window, so the key clicks below reach the focused button.
    QApplication::setActiveWindow(program.form.get());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      for (const char* name :
           {"Button1", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8"}) {
        auto* button = program.Control<QPushButton>(name);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyClick(button, key);
        // Exactly one click per key is required, so a key that pressed a button twice would fail
        // here too.
        QVERIFY2(clicks.count() == 1, name);
      }
    }
    // Space still presses, and the last press of Button8 loaded the file again.
    QVERIFY(program.model->Loaded);
    // Button8 was the last button pressed with each key. It reloaded the file, so the spin count
    // is back to 0 before Space is tried.
    QCOMPARE(program.model->SpinsPlayed, 0);
    auto* one_spin = program.Control<QPushButton>("Button3");
    one_spin->setFocus();
    QTest::keyClick(one_spin, Qt::Key_Space);
    QCOMPARE(program.model->SpinsPlayed, 1);
  }

  // A refused history row stops the batch: the fields show the last refresh
  // (spin counter included), and the row leaves no trace in the history.
  void aRefusedRowShowsTheLastRefresh() {
    TempDir dir;
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    Program program(QString::fromStdString(dir.path().string()));
    program.Select("example.txt");
    program.Click("Button8");
    auto* history = program.form->findChild<HistoryModel*>();
    QVERIFY(history != nullptr);
    // A limit of two rows lets the first two spins insert their rows. The third spin's row is
    // refused.
    history->SetRowLimit(2);
    const auto seen = CloseNextMessageBox();
    program.Click("Button4");  // 3 spins; the third row is refused
    QVERIFY2(seen->has_value(), "no error box");
    QCOMPARE((*seen)->text, QStringLiteral("Unable to insert a line."));
    // These fields are from the refresh after the second spin, so Edit10 reads 2, though the model
    // counts three spins.
    QCOMPARE(program.Fields(), QStringList({"-4", "-4", "0", "3", "1", "3", "6", "1", "3", "2"}));
    QCOMPARE(program.History(), Blanks(15, "4") + Blanks(15, "15"));
    QCOMPARE(program.model->SpinsPlayed, 3);

    // The refused result is skipped, as the count says; the next spin plays 32.
    history->SetRowLimit(100);
    program.Click("Button3");
    QCOMPARE(program.History(), QStringList{"32"} + Blanks(15, "4") + Blanks(15, "15"));
    QCOMPARE(program.Fields().back(), QStringLiteral("4"));
  }

  // 10000 losses: the balance is wider than its field; it shows from its
  // sign, and whole as the tooltip.
  void wideFiguresShowFromTheirFirstCharacter() {
    TempDir dir;
    // Ten thousand results, all 2, make a loss on every spin.
    const std::string text = ResultsText(std::vector<int32_t>(10000, 2));
    dir.WriteFile("losses.txt", text);
    Program program(QString::fromStdString(dir.path().string()));
    program.Select("losses.txt");
    program.Click("Button8");
    program.Click("Button7");
    const QString balance = QString::number(-166716670000LL);
    for (const char* name : {"Edit1", "Edit2", "Edit7", "Edit10"}) {
      auto* field = program.Control<QLineEdit>(name);
      // Cursor position 0 makes each field show its text from the first character, the sign, even
      // when the text is wider than the field.
      QVERIFY2(field->cursorPosition() == 0, name);
      QCOMPARE(field->toolTip(), field->text());
    }
    QCOMPARE(program.Control<QLineEdit>("Edit1")->text(), balance);
    // Edit1 is 65 pixels wide, as the layout test gives, so the balance cannot show whole.
    QVERIFY(program.Control<QLineEdit>("Edit1")->fontMetrics().horizontalAdvance(balance) > 65);
  }

  void iconIsThirtyTwoSquareInSixteenColours() {
    const QImage icon = ProgramIcon().toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
    }
    // More than two colours rules out a blank or two-tone image, and at most 16 is the limit the
    // test name gives.
    QVERIFY2(colours.size() > 2 && colours.size() <= 16,
             qPrintable(QString::number(colours.size())));
  }

  void titleAndMessageRules() {
    // Each executable path is paired with the title made from it. The table shows the casing of
    // the stem changing and a hidden file's name giving an empty title.
    const std::pair<const char*, const char*> titles[] = {
        {"/usr/bin/tarvik", "tarvik"},
        {"/opt/TARVIK.EXE", "Tarvik"},
        {"C/Tarvik.Modeller.exe", "Tarvik"},
        {"/odd.dir/MyTool", "Mytool"},
        {"plain", "plain"},
        {"/x/.hidden", ""},
    };
    for (const auto& [path, title] : titles) QCOMPARE(ApplicationTitle(path), QString(title));

    // A sentence gets a full stop unless it already ends in ".", "!" or "-"; "Why?" still gets
    // one. An empty message stays empty.
    const std::pair<const char*, const char*> messages[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"Done.", "Done."},
        {"Why?", "Why?."},
        {"Wow!", "Wow!"},
        {"Ends in -", "Ends in -"},
        {"", ""},
    };
    for (const auto& [message, shown] : messages) {
      QCOMPARE(ErrorBoxText(tarvik::Failure(message, tarvik::Failure::Wording::kSentence)),
               QString(shown));
    }
  }

  // Every kind of failure is told in the same words by the error box and by
  // tarvik-report, which prints FailureText after the file's path and in its
  // JSON: a sentence closed with the box's stop, a fragment as it is.
  void everyFailureKindIsToldAlikeByTheBoxAndTheReport() {
    using tarvik::Failure;
    // Each failure is paired with the words expected from both tellings. Sentences gain a full
    // stop, fragments are left as they are, and UTF-8 text passes through whole.
    const std::vector<std::pair<Failure, const char*>> kinds = {
        {tarvik::EInOutError(tarvik::kFileNotFound), "File not found."},
        {tarvik::EInOutError(tarvik::kFileAccessDenied), "File access denied."},
        {tarvik::EInOutError(tarvik::kSharingViolation), "I/O error 32."},
        {tarvik::PlainFormatError(4, 1, "41 is not a pocket"),
         "line 4, column 1: 41 is not a pocket"},
        {tarvik::FiguresOutOfRange(1234567), "the figures leave the 64-bit range at spin 1234567"},
        {Failure("Unable to insert a line", Failure::Wording::kSentence),
         "Unable to insert a line."},
        {Failure("the folder holds no results files (*.txt*)", Failure::Wording::kFragment),
         "the folder holds no results files (*.txt*)"},
        // The module loader's and the ledger's reasons come in the user's
        // language, in UTF-8.
        {Failure("не найден /opt/отчёт.so", Failure::Wording::kFragment),
         "не найден /opt/отчёт.so"},
        {Failure("Нет места", Failure::Wording::kSentence), "Нет места."},
    };
    for (const auto& [failure, told] : kinds) {
      QCOMPARE(QString::fromStdString(tarvik::FailureText(failure)), QString::fromUtf8(told));
      QCOMPARE(ErrorBoxText(failure), QString::fromUtf8(told));
    }
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
