// The spin pad, driven as a player would: opening it from the menu and its
// shortcut; the first spin typed at once; spins entered by click and by
// keyboard; take-backs down to the start and bringing back; the file's bytes
// after every step and the file read back by the window's reader; the main
// window and the report after every step against a replay of the same file;
// continuing a loaded file; going past the window's 10000 results; a file
// that cannot be written (another program holding it, a full disk, a
// read-only file system), where the spins stay, the box says why in words
// and offers "Сохранить как…"; saving the whole recording; closing.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <variant>

#include "core/format/window_form_writer.h"
#include "core/progression.h"
#include "core/results_reader.h"
#include "report_window/report_window.h"
#include "tests/support/results_text.h"
#include "tests/support/small_mount.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/history_model.h"
#include "window/pocket_grid.h"
#include "window/spin_pad.h"
#include "window/spin_pad_help.h"
#include "window/statistics_fields.h"
#include "window/window_session.h"

namespace {

using tarvik::testing::SmallMount;
using tarvik::testing::TempDir;

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string WindowForm(const std::vector<int32_t>& results) {
  std::string text;
  tarvik::WindowFormWriter writer;
  writer.Append(results, text);
  return text;
}

// What loading the file and "Все спины" show: the figures and the history.
struct Replay : tarvik::Display {
  explicit Replay(const std::filesystem::path& path) {
    tarvik::LoadResults(*model, path.string());
    tarvik::PlayAllSpins(*model, *this);
    fields = FieldValues(*model);
  }
  void InsertHistoryLine(std::string_view text) override {
    history.prepend(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  void RefreshDisplay() override {}
  std::unique_ptr<tarvik::ModelState> model = std::make_unique<tarvik::ModelState>();
  FieldArray fields{};
  QStringList history;
};

// Every figure of the report that does not wait for luck, by name.
QStringList ReportFigures(const QWidget& report) {
  QStringList figures;
  for (const QLabel* label : report.findChildren<QLabel*>()) {
    const QString name = label->objectName();
    if (name.startsWith(QLatin1String("Summary")) || name.startsWith(QLatin1String("Risk"))) {
      figures << name + "=" + label->text();
    }
  }
  return figures;
}

// Arranges for the next modal box to be read and answered with `button`.
std::shared_ptr<std::optional<QString>> AnswerNextBox(QMessageBox::StandardButton button) {
  auto text = std::make_shared<std::optional<QString>>();
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [text, timer, button] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *text = box->text();
      if (QAbstractButton* answer = box->button(button)) {
        answer->click();
      } else {
        box->reject();
      }
      // Stopped at once: deleted later, it could still answer the next box.
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
  return text;
}

struct Program : tarvik::testing::WindowDriver {
  explicit Program(const TempDir& dir) : Program(dir.path()) {}
  explicit Program(const std::filesystem::path& folder)
      : WindowDriver(QString::fromStdString(folder.string())) {}

  SpinPad* OpenPad() const {
    Control<QAction>("SpinPadAction")->trigger();
    return form->findChild<SpinPad*>(QStringLiteral("SpinPad"));
  }
  SpinPad* StartNew(const char* name) const {
    SpinPad* pad = OpenPad();
    pad->findChild<QLineEdit*>(QStringLiteral("RecordingName"))->setText(QString::fromUtf8(name));
    pad->findChild<QPushButton*>(QStringLiteral("StartNewButton"))->click();
    return pad;
  }
  void Load(const QString& name) const {
    Select(name);
    Click("Button8");
  }

  // Checks the main window against loading and playing the file.
  void CheckAgainstReplay(const std::filesystem::path& file) const {
    const Replay replay(file);
    QStringList expected;
    for (const qlonglong figure : replay.fields) expected << QString::number(figure);
    QCOMPARE(Fields(), expected);
    QCOMPARE(History(), replay.history);
    QCOMPARE(model->ResultCount, replay.model->ResultCount);
    QCOMPARE(model->SpinsPlayed, replay.model->SpinsPlayed);
  }
};

void WaitWritten(const SpinPad* pad) { QTRY_VERIFY_WITH_TIMEOUT(!pad->Busy(), 20000); }

void Type(SpinPad* pad, const QString& keys) {
  QTest::keyClicks(pad->findChild<QLineEdit*>(QStringLiteral("NumberEdit")), keys);
}

void Press(SpinPad* pad, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(pad->findChild<QLineEdit*>(QStringLiteral("NumberEdit")), key, modifiers);
}

void Undo(SpinPad* pad) { Press(pad, Qt::Key_Z, Qt::ControlModifier); }
void Redo(SpinPad* pad) { Press(pad, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

}  // namespace

class SpinPadTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheMenuAndTheShortcut() {
    TempDir dir;
    Program program(dir);
    QVERIFY(program.form->findChild<SpinPad*>() == nullptr);
    QAction* action = program.Control<QAction>("SpinPadAction");
    QCOMPARE(action->text(), QStringLiteral("Запись спинов…"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QVERIFY(action->isEnabled());  // no file needed
    program.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.form.get()));
    QTest::keySequence(program.form->focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_R));
    auto* pad = program.form->findChild<SpinPad*>(QStringLiteral("SpinPad"));
    QVERIFY(pad != nullptr);
    QVERIFY(pad->isVisible());
    QCOMPARE(pad->windowTitle(), QStringLiteral("Запись спинов"));
    // 0 across the top, then 3, 6, ... 36 over 2, 5, ... over 1, 4, ... 34.
    const auto at = [pad](int pocket) {
      return pad->findChild<QPushButton*>(QStringLiteral("Pocket%1").arg(pocket))->geometry();
    };
    QVERIFY(at(0).bottom() < at(36).top());
    QVERIFY(at(0).width() > 6 * at(1).width());
    QCOMPARE(at(3).top(), at(36).top());
    QVERIFY(at(3).bottom() < at(2).top() && at(2).bottom() < at(1).top());
    QCOMPARE(at(1).left(), at(3).left());
    QVERIFY(at(4).left() > at(1).right() && at(34).left() > at(31).right());
    QVERIFY(at(17).width() >= PocketGrid::kPocketWidth &&
            at(17).height() >= PocketGrid::kPocketHeight);
    // Ready for the first spin: the number has the focus, the pockets work.
    QVERIFY(!at(17).isNull());
    QVERIFY(pad->findChild<QPushButton*>(QStringLiteral("Pocket17"))->isEnabled());
    QCOMPARE(pad->focusWidget(), pad->findChild<QLineEdit*>(QStringLiteral("NumberEdit")));
    // The name offered is the date and time's.
    const QString proposed = pad->findChild<QLineEdit*>(QStringLiteral("RecordingName"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.txt$"))
                 .match(proposed)
                 .hasMatch(),
             qPrintable(proposed));
    // Asking again raises the same one.
    action->trigger();
    QCOMPARE(program.form->findChildren<SpinPad*>().size(), 1);
  }

  void proposesTheDateAndTimeAndAFreeName() {
    TempDir dir;
    dir.WriteFile("2026-12-14-2130.txt", "");
    dir.WriteFile("2026-12-14-2130-2.txt", "");
    const tarvik::ResultsFolder folder(dir.path().string());
    const QDateTime evening(QDate(2026, 12, 14), QTime(21, 30, 59));
    QCOMPARE(SpinPad::ProposedName(folder, evening), QStringLiteral("2026-12-14-2130-3.txt"));
    QCOMPARE(SpinPad::ProposedName(folder, evening.addSecs(60)),
             QStringLiteral("2026-12-14-2131.txt"));
  }

  // The pad records into the chooser's folder, under a name the chooser
  // lists: ".txt" is added when missing, and a name that would leave the
  // folder or be hidden is refused before anything is made.
  void recordsOnlyUnderANameTheChooserLists() {
    const struct {
      const char* typed;
      std::optional<QString> name;
    } cases[] = {
        {"evening", QStringLiteral("evening.txt")},
        {"  evening.txt ", QStringLiteral("evening.txt")},
        {"Вечер.TXT", QStringLiteral("Вечер.TXT")},
        {"notes.txt.bak", QStringLiteral("notes.txt.bak")},
        {"2026.12.14", QStringLiteral("2026.12.14.txt")},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"../escape.txt", std::nullopt},
        {"sub/inner.txt", std::nullopt},
        {"..\\escape.txt", std::nullopt},
        {".hidden.txt", std::nullopt},
        {"line\nbreak.txt", std::nullopt},
        {"bell\x07.txt", std::nullopt},
    };
    for (const auto& c : cases) {
      QCOMPARE(SpinPad::RecordingName(QString::fromUtf8(c.typed)), c.name);
    }

    TempDir root;
    std::filesystem::create_directory(root.path() / "results");
    Program program(root.path() / "results");
    SpinPad* pad = program.StartNew("../escape");
    QVERIFY(!pad->Recording());
    QVERIFY(!std::filesystem::exists(root.path() / "escape.txt"));
    QVERIFY(!std::filesystem::exists(root.path() / "escape"));
    QVERIFY(
        pad->findChild<QLabel*>(QStringLiteral("RecordingStatus"))->text().contains("../escape"));
    pad->findChild<QLineEdit*>(QStringLiteral("RecordingName"))->setText(QStringLiteral("evening"));
    pad->findChild<QPushButton*>(QStringLiteral("StartNewButton"))->click();
    QVERIFY(pad->Recording());
    QVERIFY(std::filesystem::exists(root.path() / "results" / "evening.txt"));
    // The window's session is now the recording, by its name in the folder.
    const std::optional<WindowSession>& session = program.form->session();
    QVERIFY(session.has_value());
    QVERIFY(session->origin == WindowSession::Origin::kRecording);
    QCOMPARE(session->file.Folder(), program.folder.get());
    QCOMPARE(session->file.Shown(), QStringLiteral("evening.txt"));
  }

  void entersByClickAndKeyboardAndTakesBack() {
    TempDir dir;
    Program program(dir);
    SpinPad* pad = program.StartNew("live.txt");
    QVERIFY(pad->Recording());
    const std::filesystem::path file = dir.path() / "live.txt";
    QCOMPARE(Bytes(file), std::string());
    QCOMPARE(program.Fields(), QStringList({"0", "0", "0", "1", "1", "1", "1", "1", "1", "0"}));
    const auto click = [pad](int pocket) {
      pad->findChild<QPushButton*>(QStringLiteral("Pocket%1").arg(pocket))->click();
    };
    const auto take_back_button = [pad] {
      pad->findChild<QPushButton*>(QStringLiteral("TakeBackButton"))->click();
    };
    const auto bring_back_button = [pad] {
      pad->findChild<QPushButton*>(QStringLiteral("BringBackButton"))->click();
    };
    const struct {
      const char* what;
      std::function<void()> step;
      std::vector<int32_t> spins;
    } steps[] = {
        {"a click on 15", [&] { click(15); }, {15}},
        {"typed 4 and Enter", [&] { Type(pad, "4"), Press(pad, Qt::Key_Return); }, {15, 4}},
        {"typed 04 and Enter", [&] { Type(pad, "04"), Press(pad, Qt::Key_Enter); }, {15, 4, 4}},
        {"a click on 0", [&] { click(0); }, {15, 4, 4, 0}},
        {"typed 36, Enter",
         [&] { Type(pad, "36"), Press(pad, Qt::Key_Return); },
         {15, 4, 4, 0, 36}},
        {"typed 37: refused",
         [&] { Type(pad, "37"), Press(pad, Qt::Key_Return); },
         {15, 4, 4, 0, 36}},
        {"typed 123: two digits only",
         [&] { Type(pad, "123"), Press(pad, Qt::Key_Return); },
         {15, 4, 4, 0, 36, 12}},
        {"Backspace on an empty number takes nothing back",
         [&] {
           for (int i = 0; i < 3; ++i) Press(pad, Qt::Key_Backspace);
         },
         {15, 4, 4, 0, 36, 12}},
        {"Ctrl+Z", [&] { Undo(pad); }, {15, 4, 4, 0, 36}},
        {"Ctrl+Z again", [&] { Undo(pad); }, {15, 4, 4, 0}},
        {"Ctrl+Shift+Z brings back the last taken", [&] { Redo(pad); }, {15, 4, 4, 0, 36}},
        {"\"Вернуть\" the one before", bring_back_button, {15, 4, 4, 0, 36, 12}},
        {"nothing more to bring back", bring_back_button, {15, 4, 4, 0, 36, 12}},
        {"\"Отменить\" twice", [&] { take_back_button(), take_back_button(); }, {15, 4, 4, 0}},
        {"\"Отменить\"", take_back_button, {15, 4, 4}},
        {"a new spin ends what can be brought back", [&] { click(9), Redo(pad); }, {15, 4, 4, 9}},
        {"\"Отменить\" it", take_back_button, {15, 4, 4}},
        {"Backspace inside a number only edits it",
         [&] {
           Type(pad, "2"), Press(pad, Qt::Key_Backspace), Type(pad, "3"),
               Press(pad, Qt::Key_Return);
         },
         {15, 4, 4, 3}},
        {"back to the start",
         [&] {
           for (int i = 0; i < 4; ++i) take_back_button();
         },
         {}},
        {"nothing left to take back", take_back_button, {}},
        {"and on again", [&] { click(32); }, {32}},
    };
    for (const auto& s : steps) {
      s.step();
      WaitWritten(pad);
      QVERIFY2(pad->Entered() == s.spins, s.what);
      QVERIFY2(Bytes(file) == WindowForm(s.spins), s.what);
      tarvik::ResultArray table;
      const int32_t count = tarvik::ReadResultsFile(file.string(), table);
      QVERIFY2(std::vector<int32_t>(table.begin(), table.begin() + count) == s.spins, s.what);
      program.CheckAgainstReplay(file);
    }
  }

  void theWindowAndTheReportFollowEverySpin() {
    TempDir dir;
    Program program(dir);
    SpinPad* pad = program.StartNew("live.txt");
    program.Control<QAction>("ReportAction")->trigger();
    auto* report = program.form->findChild<ReportWindow*>(QStringLiteral("ReportWindow"));
    QVERIFY(report != nullptr);
    QCOMPARE(report->windowTitle().contains(QStringLiteral("live.txt")), true);
    QWidget parent;
    ReportWindow replayed(&parent);
    std::mt19937 random(20);
    const std::filesystem::path file = dir.path() / "live.txt";
    for (int step = 0; step < 40; ++step) {
      if (step % 7 == 6) {
        Undo(pad);
      } else {
        Type(pad, QString::number(random() % 37));
        Press(pad, Qt::Key_Return);
      }
      WaitWritten(pad);
      program.CheckAgainstReplay(file);
      const Replay replay(file);
      QTRY_COMPARE(report->SpinsShown(), replay.model->SpinsPlayed);
      replayed.ShowSession(*replay.model, QStringLiteral("live.txt"));
      QCOMPARE(ReportFigures(*report), ReportFigures(replayed));
    }
  }

  void continuesTheLoadedFile() {
    TempDir dir;
    dir.WriteFile("evening.txt", "32-15-00\r\n19-04");
    Program program(dir);
    program.Load("evening.txt");
    program.Click("Button3");  // one spin played of five
    SpinPad* pad = program.OpenPad();
    auto* append = pad->findChild<QPushButton*>(QStringLiteral("AppendButton"));
    QCOMPARE(append->text(), QStringLiteral("Дописать в «evening.txt»"));
    append->click();
    QVERIFY(pad->Recording());
    // Continued, the file stays the session the chooser gave.
    QVERIFY(program.form->session()->origin == WindowSession::Origin::kChooser);
    Type(pad, "21");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    const std::filesystem::path file = dir.path() / "evening.txt";
    QCOMPARE(Bytes(file), std::string("32-15-00\r\n19-04-21"));
    program.CheckAgainstReplay(file);  // every result played, as after "Все спины"
    Undo(pad);
    WaitWritten(pad);
    QCOMPARE(Bytes(file), std::string("32-15-00\r\n19-04"));
    program.CheckAgainstReplay(file);
  }

  void goesPastTheWindowsTenThousand() {
    TempDir dir;
    const std::vector<int32_t> start =
        tarvik::testing::RandomResults(3, tarvik::kMaxResults - 1, 36);
    dir.WriteFile("long.txt", WindowForm(start));
    Program program(dir);
    program.Load("long.txt");
    SpinPad* pad = program.OpenPad();
    pad->findChild<QPushButton*>(QStringLiteral("AppendButton"))->click();
    auto* notice = pad->findChild<QLabel*>(QStringLiteral("WindowLimitNotice"));
    const std::filesystem::path file = dir.path() / "long.txt";
    for (const int32_t spin : {7, 8, 9}) {
      Type(pad, QString::number(spin));
      Press(pad, Qt::Key_Return);
      WaitWritten(pad);
    }
    QCOMPARE(program.model->ResultCount, tarvik::kMaxResults);
    QCOMPARE(program.model->SpinsPlayed, tarvik::kMaxResults);
    QCOMPARE(program.model->ResultsTable[tarvik::kMaxResults - 1], 7);
    QVERIFY(!notice->isHidden());
    QVERIFY(notice->text().contains(QStringLiteral("10000")));
    std::vector<int32_t> all = start;
    all.insert(all.end(), {7, 8, 9});
    QCOMPARE(Bytes(file), WindowForm(all));
    program.CheckAgainstReplay(file);
    // Back under the limit, the notice goes.
    Undo(pad);
    Undo(pad);
    WaitWritten(pad);
    QVERIFY(notice->isHidden());
    program.CheckAgainstReplay(file);
  }

  void aFileAnotherProgramHoldsKeepsTheSpins() {
    TempDir dir;
    Program program(dir);
    SpinPad* pad = program.StartNew("live.txt");
    const std::filesystem::path file = dir.path() / "live.txt";
    Type(pad, "5");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    const int other = ::open(file.c_str(), O_RDONLY);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_SH), 0);
    auto box = AnswerNextBox(QMessageBox::Cancel);
    Type(pad, "6");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    QTRY_VERIFY(box->has_value());
    QCOMPARE(**box, QStringLiteral("Не удалось записать «live.txt»: файл занят другой программой."
                                   "\n\nСпины остаются здесь и в главном окне. Сохранить всю "
                                   "запись в другой файл?"));
    QCOMPARE(pad->Entered(), std::vector<int32_t>({5, 6}));
    QCOMPARE(program.model->ResultCount, 2);  // played all the same
    QCOMPARE(Bytes(file), std::string("05"));
    QVERIFY(pad->findChild<QLabel*>(QStringLiteral("RecordingStatus"))
                ->text()
                .contains(QStringLiteral("файл занят другой программой")));
    // Released, the next spin brings the file up to date.
    ::close(other);
    Type(pad, "7");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    QCOMPARE(Bytes(file), std::string("05-06-07"));
    QVERIFY(pad->findChild<QLabel*>(QStringLiteral("RecordingStatus"))->text().isEmpty());
  }

  void aFullDiskOrAReadOnlyFolderKeepsTheSpins() {
    for (const bool read_only : {false, true}) {
      TempDir dir;
      std::filesystem::create_directory(dir.path() / "small");
      auto mounted = SmallMount::Mount(dir.path() / "small", read_only ? 65536 : 4096);
      if (auto* reason = std::get_if<std::string>(&mounted)) QSKIP(reason->c_str());
      Program program(dir.path() / "small");
      SpinPad* pad = program.StartNew("live.txt");
      QVERIFY(pad->Recording());
      const std::filesystem::path file = dir.path() / "small" / "live.txt";
      std::vector<int32_t> spins;
      if (read_only) {
        Type(pad, "1");
        Press(pad, Qt::Key_Return);
        WaitWritten(pad);
        spins.push_back(1);
        QVERIFY(std::get<std::unique_ptr<SmallMount>>(mounted)->MakeReadOnly());
      }
      // "Сохранить как…" is offered at once, and taken.
      QString proposed;
      int asked = 0;
      pad->SetSavePathAsker([&](QWidget*, const QString& offered) {
        proposed = offered;
        ++asked;
        return QString::fromStdString((dir.path() / "saved.txt").string());
      });
      auto box = AnswerNextBox(QMessageBox::Save);
      // A page holds 1365 spins; on the full disk the next does not fit.
      for (int i = 0; i < 1400 && !box->has_value(); ++i) {
        spins.push_back(i % 37);
        Type(pad, QString::number(i % 37));
        Press(pad, Qt::Key_Return);
        WaitWritten(pad);
      }
      QTRY_VERIFY(box->has_value());
      QVERIFY2(box->value().startsWith(
                   read_only ? QStringLiteral(
                                   "Не удалось записать «live.txt»: файловая система только для "
                                   "чтения.")
                             : QStringLiteral("Не удалось записать «live.txt»: диск заполнен.")),
               qPrintable(box->value()));
      QVERIFY2(!box->value().contains(QStringLiteral("I/O error")), qPrintable(box->value()));
      QTRY_COMPARE(asked, 1);
      QCOMPARE(pad->Entered(), spins);
      std::vector<int32_t> on_disk = spins;
      on_disk.pop_back();
      QCOMPARE(Bytes(file), WindowForm(on_disk));
      // Saved under another name, elsewhere, they are all there; the file
      // being recorded was never the name offered.
      QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("live-2.txt"));
      QCOMPARE(Bytes(dir.path() / "saved.txt"), WindowForm(spins));
      // The window's session follows, by the path saved to.
      QVERIFY(program.form->session()->origin == WindowSession::Origin::kRecording);
      QVERIFY(program.form->session()->file.Folder() == nullptr);
      QCOMPARE(program.form->session()->PathNow(),
               QFileInfo(QString::fromStdString((dir.path() / "saved.txt").string()))
                   .absoluteFilePath());
      Type(pad, "9");
      Press(pad, Qt::Key_Return);
      WaitWritten(pad);
      spins.push_back(9);
      QCOMPARE(Bytes(dir.path() / "saved.txt"), WindowForm(spins));
      program.CheckAgainstReplay(dir.path() / "saved.txt");
    }
  }
  // Opened, the pad takes a number typed at once as the first spin of the
  // file it proposes, which the chooser lists at once, whole.
  void theFirstSpinTypedAtOnceStartsTheProposedFile() {
    TempDir dir;
    dir.WriteFile("a.txt", "01");
    Program program(dir);
    SpinPad* pad = program.OpenPad();
    const QString proposed = pad->findChild<QLineEdit*>(QStringLiteral("RecordingName"))->text();
    QVERIFY(!program.Files().contains(proposed));
    QTest::keyClicks(pad->focusWidget(), QStringLiteral("32"));
    QTest::keyClick(pad->focusWidget(), Qt::Key_Return);
    WaitWritten(pad);
    QVERIFY(pad->Recording());
    QCOMPARE(pad->Entered(), std::vector<int32_t>({32}));
    QCOMPARE(Bytes(dir.path() / proposed.toStdString()), std::string("32"));
    QCOMPARE(program.model->ResultCount, 1);
    QCOMPARE(program.Files(), QStringList({proposed, QStringLiteral("a.txt")}));
    const QAbstractItemModel* files = program.Control<QListView>("FileListBox1")->model();
    QCOMPARE(files->index(0, 0).data(Qt::ToolTipRole).toString(), proposed);
    // Closed and opened again, the pad proposes a free name, and a click on a
    // pocket starts it as well.
    pad->close();
    QVERIFY(program.OpenPad() == pad);
    const QString next = pad->findChild<QLineEdit*>(QStringLiteral("RecordingName"))->text();
    QVERIFY2(next != proposed, qPrintable(next));
    auto box = AnswerNextBox(QMessageBox::Yes);  // the recording's session is replaced
    pad->findChild<QPushButton*>(QStringLiteral("Pocket7"))->click();
    WaitWritten(pad);
    QVERIFY(box->has_value());
    QCOMPARE(Bytes(dir.path() / next.toStdString()), std::string("07"));
    QVERIFY(program.Files().contains(next));
  }

  void startingANewFileAsksBeforeReplacingTheLoadedSession() {
    TempDir dir;
    dir.WriteFile("evening.txt", "32-15-00");
    Program program(dir);
    program.Load("evening.txt");
    SpinPad* pad = program.OpenPad();
    auto box = AnswerNextBox(QMessageBox::No);
    Type(pad, "5");
    Press(pad, Qt::Key_Return);
    QVERIFY(box->has_value());
    QVERIFY2(box->value().contains(QStringLiteral("«evening.txt»")), qPrintable(box->value()));
    // "Нет": nothing made, the session kept, the spin still typed.
    QVERIFY(!pad->Recording());
    QVERIFY(program.form->session()->origin == WindowSession::Origin::kChooser);
    QCOMPARE(program.model->ResultCount, 3);
    QCOMPARE(pad->findChild<QLineEdit*>(QStringLiteral("NumberEdit"))->text(), QStringLiteral("5"));
    box = AnswerNextBox(QMessageBox::Yes);
    pad->findChild<QPushButton*>(QStringLiteral("StartNewButton"))->click();
    QVERIFY(box->has_value());
    QVERIFY(pad->Recording());
    QVERIFY(program.form->session()->origin == WindowSession::Origin::kRecording);
  }

  void escapeClosesThePad() {
    for (const char* focus : {"NumberEdit", "RecordingName"}) {
      TempDir dir;
      Program program(dir);
      SpinPad* pad = program.OpenPad();
      QVERIFY(pad->isVisible());
      QTest::keyClick(pad->findChild<QLineEdit*>(QLatin1String(focus)), Qt::Key_Escape);
      QVERIFY2(!pad->isVisible(), focus);
    }
  }

  // F1, from the number or the file's name, shows the pad's help over the
  // pad; the pad's menu offers it with its key; the help names every key
  // the pad takes and where the manual is.
  void f1ShowsThePadsHelp() {
    for (const char* focus : {"NumberEdit", "RecordingName"}) {
      TempDir dir;
      Program program(dir);
      SpinPad* pad = program.OpenPad();
      auto* help = pad->findChild<QAction*>(QStringLiteral("SpinPadHelpAction"));
      QVERIFY(help != nullptr);
      QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
      QVERIFY(help->isShortcutVisibleInContextMenu());
      QVERIFY(pad->actions().contains(help));
      QCOMPARE(pad->contextMenuPolicy(), Qt::ActionsContextMenu);
      pad->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(pad));
      const auto said = AnswerNextBox(QMessageBox::Ok);
      QTest::keyClick(pad->findChild<QLineEdit*>(QLatin1String(focus)), Qt::Key_F1);
      QTRY_VERIFY2(said->has_value(), focus);
      QCOMPARE(**said, SpinPadHelpText());
      QVERIFY(pad->isVisible());
      QVERIFY(pad->Entered().empty());
    }
    for (const QString& key :
         {QStringLiteral("F1"), QStringLiteral("Enter"), QStringLiteral("Ctrl+Z"),
          QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Ctrl+Y"), QStringLiteral("Backspace"),
          QStringLiteral("Escape"), QStringLiteral("man tarvik")}) {
      QVERIFY2(SpinPadHelpText().contains(key), qPrintable(key));
    }
  }

  // "Сохранить как…" on a continued file: the whole recording, the file's
  // earlier results and the spins entered, under a name that is not the
  // file's own; chosen over the file itself, it replaces it whole.
  void savingAsWritesTheWholeRecording() {
    TempDir dir;
    const std::vector<int32_t> start = tarvik::testing::RandomResults(11, 250, 36);
    dir.WriteFile("evening.txt", tarvik::testing::ResultsText(start, 20, "\r\n"));
    Program program(dir);
    program.Load("evening.txt");
    SpinPad* pad = program.OpenPad();
    pad->findChild<QPushButton*>(QStringLiteral("AppendButton"))->click();
    for (const char* spin : {"17", "22"}) {
      Type(pad, QString::fromLatin1(spin));
      Press(pad, Qt::Key_Return);
      WaitWritten(pad);
    }
    std::vector<int32_t> all = start;
    all.insert(all.end(), {17, 22});
    const std::string recorded = Bytes(dir.path() / "evening.txt");
    QString chosen;
    QString proposed;
    pad->SetSavePathAsker([&](QWidget*, const QString& offered) {
      proposed = offered;
      return chosen.isEmpty() ? offered : chosen;  // Enter on the name offered
    });
    pad->findChild<QPushButton*>(QStringLiteral("SaveAsButton"))->click();
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("evening-2.txt"));
    const std::filesystem::path copy = dir.path() / "evening-2.txt";
    QCOMPARE(Bytes(copy), recorded);
    QCOMPARE(Bytes(dir.path() / "evening.txt"), recorded);
    program.CheckAgainstReplay(copy);
    QVERIFY(program.Files().contains(QStringLiteral("evening-2.txt")));
    // Over the very file it came from: replaced by the same whole text.
    chosen = QString::fromStdString((dir.path() / "evening.txt").string());
    pad->findChild<QPushButton*>(QStringLiteral("SaveAsButton"))->click();
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("evening-2-2.txt"));
    QCOMPARE(Bytes(dir.path() / "evening.txt"), recorded);
    Type(pad, "3");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    all.push_back(3);
    tarvik::ResultArray table;
    const int32_t count = tarvik::ReadResultsFile((dir.path() / "evening.txt").string(), table);
    QVERIFY(std::vector<int32_t>(table.begin(), table.begin() + count) == all);
    program.CheckAgainstReplay(dir.path() / "evening.txt");
  }

  // A file of exactly 10000 results, loaded and not played, then continued:
  // the window plays its 10000 as after "Все спины", and the pad says the
  // later spins are recorded but not played.
  void continuingAFullWindowPlaysWhatItHolds() {
    TempDir dir;
    const std::vector<int32_t> start = tarvik::testing::RandomResults(4, tarvik::kMaxResults, 36);
    dir.WriteFile("full.txt", WindowForm(start));
    Program program(dir);
    program.Load("full.txt");
    QCOMPARE(program.model->SpinsPlayed, 0);
    SpinPad* pad = program.OpenPad();
    pad->findChild<QPushButton*>(QStringLiteral("AppendButton"))->click();
    Type(pad, "7");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    QCOMPARE(program.model->ResultCount, tarvik::kMaxResults);
    QCOMPARE(program.model->SpinsPlayed, tarvik::kMaxResults);
    program.CheckAgainstReplay(dir.path() / "full.txt");
    auto* notice = pad->findChild<QLabel*>(QStringLiteral("WindowLimitNotice"));
    QVERIFY(!notice->isHidden());
    QVERIFY2(notice->text().contains(QStringLiteral("не играются")) &&
                 notice->text().contains(QStringLiteral("(их 1)")),
             qPrintable(notice->text()));
  }

  void aHardLinkedFileIsNotContinued() {
    TempDir dir;
    dir.WriteFile("evening.txt", "32-15-00");
    std::filesystem::create_hard_link(dir.path() / "evening.txt", dir.path() / "copy.txt");
    Program program(dir);
    program.Load("evening.txt");
    SpinPad* pad = program.OpenPad();
    pad->findChild<QPushButton*>(QStringLiteral("AppendButton"))->click();
    QVERIFY(!pad->Recording());
    QVERIFY(pad->findChild<QLabel*>(QStringLiteral("RecordingStatus"))
                ->text()
                .contains(QStringLiteral("жёсткие ссылки")));
    QCOMPARE(Bytes(dir.path() / "copy.txt"), std::string("32-15-00"));
  }

  // Closing with spins the file lacks: the main window closes the pad
  // first; "Нет" keeps every window, "Да" closes them all.
  void closingAsksOnceAndNoKeepsEveryWindow() {
    // Windows are counted here; no quitting the test's own event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    TempDir dir;
    Program program(dir);
    SpinPad* pad = program.StartNew("live.txt");
    Type(pad, "5");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    const std::filesystem::path file = dir.path() / "live.txt";
    const int other = ::open(file.c_str(), O_RDONLY);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_SH), 0);
    auto failed = AnswerNextBox(QMessageBox::Cancel);
    Type(pad, "6");
    Press(pad, Qt::Key_Return);
    WaitWritten(pad);
    QTRY_VERIFY(failed->has_value());
    const auto visible_windows = [] {
      int count = 0;
      for (const QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible();
      return count;
    };
    auto box = AnswerNextBox(QMessageBox::No);
    QVERIFY(!program.form->close());
    QVERIFY(box->has_value());
    QVERIFY2(box->value().startsWith(QStringLiteral("Не все спины записаны")),
             qPrintable(box->value()));
    QVERIFY(program.form->isVisible());
    QVERIFY(pad->isVisible());
    QVERIFY(pad->Recording());
    // And the pad on its own, the same.
    box = AnswerNextBox(QMessageBox::No);
    QVERIFY(!pad->close());
    QVERIFY(box->has_value());
    QCOMPARE(visible_windows(), 2);
    box = AnswerNextBox(QMessageBox::Yes);
    QVERIFY(program.form->close());
    QVERIFY(box->has_value());
    QVERIFY(!pad->isVisible());
    QCOMPARE(visible_windows(), 0);
    ::close(other);
  }
};

QTEST_MAIN(SpinPadTest)
#include "spin_pad_test.moc"
