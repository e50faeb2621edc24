// The chooser's double click and Enter, and a file the window's rules
// misread: the notice over the history, the menu's "Открыть как список
// чисел", and the same warning at the top of the report.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"

namespace {

using tarvik::testing::OtherToolText;
using tarvik::testing::RandomResults;
using tarvik::testing::TempDir;
using Program = tarvik::testing::WindowDriver;

const QStringList kAfterLoad = {"0", "0", "0", "1", "1", "1", "1", "1", "1", "0"};
const QStringList kEmptyFields(10, QString());
// The one-per-line file of a tracker: 400 numbers, 1 to 9 as one digit.
const std::vector<int32_t> kTracked = RandomResults(19, 400, 36);
// What the window's rules read of it: 0 and the two-digit numbers.
const int kTrackedRead = static_cast<int>(
    std::count_if(kTracked.begin(), kTracked.end(), [](int32_t r) { return r == 0 || r > 9; }));

QString NoticeFor(int numbers, int read) {
  return QStringLiteral(
             "Правила окна читают этот файл не так, как он записан.\n"
             "Чисел в файле: %1, прочитано: %2.\n"
             "Правая кнопка мыши → «Открыть как список чисел» читает все числа.")
      .arg(numbers)
      .arg(read);
}

// The notice over the history: its text while it shows, else nothing.
std::optional<QString> Notice(const Program& program) {
  auto* notice = program.Control<QLabel>("ReadingNotice");
  if (!notice->isVisibleTo(program.form.get())) return std::nullopt;
  return notice->text();
}

// Loads `name` from the chooser, as "Открыть" does.
void Open(const Program& program, const QString& name) {
  program.Click("Button1");
  program.Select(name);
  program.Click("Button8");
}

// Closes the next message box and keeps its text.
std::shared_ptr<std::optional<QString>> CloseNextBox() {
  auto text = std::make_shared<std::optional<QString>>();
  QTimer::singleShot(0, [text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *text = box->text();
      box->accept();
    }
  });
  return text;
}

}  // namespace

class ReadingNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  // Each way loads the chosen file as "Открыть" does: loaded, chooser closed.
  void chooserOpensOnDoubleClickAndEnter() {
    TempDir dir;
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    dir.WriteFile("other.txt", "32-15\n");
    struct Case {
      const char* what;
      bool select;
      std::function<void(QListView*)> act;
      bool loads;
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      return [k, modifiers](QListView* view) { QTest::keyClick(view, k, modifiers); };
    };
    const auto double_click = [](QListView* view) {
      // Through the window, as the window system delivers the clicks: two
      // presses close together make Qt's double click.
      const QPoint at =
          view->viewport()->mapTo(view->window(), view->visualRect(view->currentIndex()).center());
      QTest::mouseDClick(view->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    };
    const Case cases[] = {
        {"double click", true, double_click, true},
        {"Enter", true, key(Qt::Key_Return), true},
        {"keypad Enter", true, key(Qt::Key_Enter, Qt::KeypadModifier), true},
        {"Enter with nothing chosen", false, key(Qt::Key_Return), false},
        {"Ctrl+Enter is not Enter", true, key(Qt::Key_Return, Qt::ControlModifier), false},
        {"a single click only chooses", true,
         [](QListView* view) {
           QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                             view->visualRect(view->currentIndex()).center());
         },
         false},
    };
    for (const Case& c : cases) {
      Program program(QString::fromStdString(dir.path().string()));
      program.Click("Button1");
      auto* view = program.Control<QListView>("FileListBox1");
      if (c.select) program.Select(QStringLiteral("example.txt"));
      c.act(view);
      QVERIFY2(program.model->Loaded == c.loads, c.what);
      QVERIFY2(program.Fields() == (c.loads ? kAfterLoad : kEmptyFields), c.what);
      QVERIFY2(program.form->OuterWidth() ==
                   (c.loads ? TForm1::kNarrowOuterWidth : TForm1::kWideOuterWidth),
               c.what);
      if (c.loads) {
        program.Click("Button3");
        QVERIFY2(program.Fields()[9] == "1" && program.model->ResultsTable[0] == 15, c.what);
      }
    }
  }

  // The notice tells what the rules missed; what is played stays as read.
  void misreadFileIsToldOverTheHistory() {
    TempDir dir;
    dir.WriteFile("tracker.txt", OtherToolText(kTracked));
    dir.WriteFile("wide.txt", "13-99-05\n");
    const QString samples = QStringLiteral(TARVIK_SAMPLES_DIR);
    struct Case {
      const char* what;
      QString folder;
      QString name;
      std::optional<QString> notice;
      int read;
      bool offers_list = true;  // with a notice: the menu offers the list of numbers
    };
    const Case cases[] = {
        {"one number per line", QString::fromStdString(dir.path().string()), "tracker.txt",
         NoticeFor(400, kTrackedRead), kTrackedRead},
        // A list of pockets refuses 99 too: the menu does not offer a
        // reading that must fail, and the notice says why.
        {"a number off the wheel", QString::fromStdString(dir.path().string()), "wide.txt",
         QStringLiteral("Правила окна читают этот файл не так, как он записан.\n"
                        "Чисел больше 36: 1.\n"
                        "На колесе нет номеров больше 36: как список чисел этот файл тоже не "
                        "прочитать."),
         3, false},
        {"sample: commas and blanks", samples, "other-tool.txt", NoticeFor(300, 25), 25},
        {"sample: example", samples, "example.txt", std::nullopt, 9},
        {"sample: evening", samples, "evening.txt", std::nullopt, 250},
        {"sample: ten thousand", samples, "ten-thousand.txt", std::nullopt, 10000},
        {"sample: CR LF lines", samples, "crlf-lines.txt", std::nullopt, -1},
    };
    for (const Case& c : cases) {
      Program program(c.folder);
      QVERIFY2(!Notice(program), c.what);  // nothing before a load
      auto box = CloseNextBox();
      Open(program, c.name);
      QCoreApplication::processEvents();    // the closer's turn, box or none
      QVERIFY2(!box->has_value(), c.what);  // never a box
      QVERIFY2(program.model->Loaded, c.what);
      if (c.read >= 0) QVERIFY2(program.model->ResultCount == c.read, c.what);
      QVERIFY2(program.Fields() == kAfterLoad, c.what);
      QVERIFY2(Notice(program) == c.notice, qPrintable(Notice(program).value_or("(none)")));
      auto* action = program.Control<QAction>("NumberListAction");
      const bool offered = c.notice.has_value() && c.offers_list;
      QVERIFY2(action->isVisible() == offered, c.what);
      if (!c.notice) continue;
      // In the history's place, inside the list, which keeps its own.
      auto* notice = program.Control<QLabel>("ReadingNotice");
      auto* history = program.Control<QListView>("ListBox1");
      QCOMPARE(history->geometry(), QRect(392, 32, 81, 273));
      const QRect shown(notice->mapTo(program.form.get(), QPoint(0, 0)), notice->size());
      QVERIFY2(history->geometry().contains(shown), c.what);
      QVERIFY2(notice->sizeHint().height() <= notice->height(), c.what);
      // Until the first spin, which plays what the window's rules read.
      program.Click("Button3");
      QVERIFY2(!Notice(program), c.what);
      QVERIFY2(program.History().size() == 1, c.what);
      QVERIFY2(program.model->ResultCount == c.read, c.what);
      QVERIFY2(action->isVisible() == offered, c.what);  // the menu still offers the list
    }
  }

  void numberListPlaysEveryNumber() {
    TempDir dir;
    dir.WriteFile("tracker.txt", OtherToolText(kTracked));
    dir.WriteFile("bad.txt", "13\n8\n3a\n");
    Program program(QString::fromStdString(dir.path().string()));
    Open(program, "tracker.txt");
    QCOMPARE(program.model->ResultCount, kTrackedRead);
    program.Click("Button5");  // ten spins, then read again as a list
    auto* action = program.Control<QAction>("NumberListAction");
    action->trigger();
    QVERIFY(program.model->Loaded);
    QCOMPARE(program.model->ResultCount, 400);
    QCOMPARE(std::vector<int32_t>(program.model->ResultsTable.begin(),
                                  program.model->ResultsTable.begin() + 400),
             kTracked);
    QCOMPARE(program.Fields(), kAfterLoad);
    QVERIFY(program.History().isEmpty());
    QVERIFY(!Notice(program));  // read as written now
    QVERIFY(!action->isVisible());
    program.Click("Button7");
    QCOMPARE(program.Fields()[9], QStringLiteral("400"));
    QCOMPARE(program.History().size(), 400);

    // A file that is no list of pockets says where, and loads nothing.
    Open(program, "bad.txt");
    QCOMPARE(*Notice(program), NoticeFor(3, 2));
    auto box = CloseNextBox();
    action->trigger();
    QCOMPARE(box->value_or(QString()),
             QStringLiteral("bad.txt: line 3, column 1: 3a is not a number"));
    QVERIFY(!program.model->Loaded);
  }

  void reportShowsTheWarningAtItsTop() {
    TempDir dir;
    dir.WriteFile("tracker.txt", OtherToolText(kTracked));
    dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
    Program program(QString::fromStdString(dir.path().string()));
    Open(program, "tracker.txt");
    const QString warning = *Notice(program);
    program.Control<QAction>("ReportAction")->trigger();
    auto* report = program.Control<QWidget>("ReportWindow");
    auto* top = report->findChild<QLabel*>(QStringLiteral("ReadingWarning"));
    QVERIFY(top != nullptr);
    QVERIFY(top->isVisible());
    QCOMPARE(top->text(), warning);
    // The first thing in the report (inside the area that scrolls it).
    for (const QWidget* child :
         top->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isVisible() && child != top) QVERIFY(child->y() >= top->geometry().bottom());
    }
    program.Click("Button3");  // the report keeps it past the first spin
    QVERIFY(top->isVisible());
    // A file read as written clears it.
    Open(program, "example.txt");
    QVERIFY(!top->isVisible());
    // So does the list's reading of the misread file.
    Open(program, "tracker.txt");
    QVERIFY(top->isVisible());
    program.Control<QAction>("NumberListAction")->trigger();
    QVERIFY(!top->isVisible());
  }
};

QTEST_MAIN(ReadingNoticeTest)
#include "reading_notice_test.moc"
