// The window's language as the desktop's environment asks for it, run twice
// by CTest: under the C locale (Russian: the window as it always was, and
// Qt's own buttons and dialogs in Russian too) and under LANG=en_US.UTF-8
// (English captions, each inside its control at the window's fixed size, and
// English in the menu, the notice and the report). Either way the menu and
// the dialogs are in the window's face.
#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <map>

#include "core/in_out_error.h"
#include "core/platform/durable_file.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/interface_language.h"
#include "window/window_fonts.h"
#include "window/write_failure_text.h"

namespace {

using tarvik::testing::OtherToolText;
using tarvik::testing::RandomResults;
using tarvik::testing::TempDir;
using Program = tarvik::testing::WindowDriver;

// Every caption of the window, Russian (as designed) and English.
struct Caption {
  // The objectName of the widget that shows the caption.
  const char* control;
  QString russian, english;
};
// Built once, on first call, and shared by every test.
const std::vector<Caption>& Captions() {
  static const std::vector<Caption> captions = {
      {"Button1", "Открыть файл", "Open file"},
      {"Button3", "1 спин", "1 spin"},
      {"Button4", "3 спина", "3 spins"},
      {"Button5", "10 спинов", "10 spins"},
      {"Button6", "50 спинов", "50 spins"},
      {"Button7", "Все спины", "All spins"},
      {"Button8", "Открыть", "Open"},
      {"Label1", "Баланс", "Balance"},
      {"Label2", "Счет", "Level"},
      {"Label3", "Ставка", "Stake"},
      {"Label4", "К", "R"},
      {"Label5", "Ч", "B"},
      {"Label6", "Тек", "Cur"},
      {"Label7", "Мин", "Min"},
      {"Label8", "Макс", "Max"},
      {"Label9", "Кол-во спинов:", "Spins played:"},
  };
  return captions;
}

// Reads the desktop's language anew on each call; initTestCase applies that same language to the
// window.
bool English() { return DesktopLanguage() == InterfaceLanguage::kEnglish; }

// Matches any character in U+0400 to U+04FF.
bool HasCyrillic(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return text.contains(cyrillic);
}

// Why `text` does not fit `control` in its font, or nothing when it fits.
std::optional<QString> Overflow(const QWidget* control, const QString& text, bool wrapped) {
  // Measures with the control's own font, which may differ from the application's.
  const QFontMetrics metrics(control->font());
  int room = control->width();
  // A button's room is its width less PM_ButtonMargin on each side.
  if (qobject_cast<const QAbstractButton*>(control) != nullptr) {
    // The button's frame and margins.
    room -= 2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
  }
  // Unwrapped text must fit on one line, and the line in the control's height.
  if (!wrapped) {
    // A label draws its text from its left edge: what it paints (the glyphs'
    // ink, without the last glyph's trailing bearing) must lie inside it. A
    // button centres its text between its margins.
    const QRect ink = metrics.tightBoundingRect(text);
    // A button needs the text's full advance. A label needs its ink's rightmost pixel column plus
    // one; for example, ink from 0 to 41 needs 42 px.
    const int width = qobject_cast<const QAbstractButton*>(control) != nullptr
                          ? metrics.horizontalAdvance(text)
                          : ink.right() + 1;
    // Ink starting left of 0 would be cut at the label's left edge even when the width fits.
    if (width > room || ink.left() < 0) {
      return QStringLiteral("%1 px wide (ink %2 to %3) in %4 px")
          .arg(metrics.horizontalAdvance(text))
          .arg(ink.left())
          .arg(ink.right())
          .arg(room);
    }
    if (metrics.height() > control->height()) return QStringLiteral("too tall");
    return std::nullopt;
  }
  // Wrapping cannot break inside a word, so each word alone must fit the width.
  for (const QString& word : text.split(u' ')) {
    const int width = metrics.horizontalAdvance(word);
    if (width > room)
      return QStringLiteral("\"%1\": %2 px wide in %3 px").arg(word).arg(width).arg(room);
  }
  // Only Label9 is checked wrapped, and it is a QLabel; heightForWidth gives the height its
  // wrapped text needs at its current width.
  const int height = static_cast<const QLabel*>(control)->heightForWidth(control->width());
  if (height > control->height()) {
    return QStringLiteral("%1 px tall in %2 px").arg(height).arg(control->height());
  }
  return std::nullopt;
}

// Every text a widget and its children show.
QStringList TextsOf(const QWidget* root) {
  // The root's own title comes first; the rest comes from its descendants, including chart series,
  // axis titles, table headers, tab names and tooltips.
  QStringList texts{root->windowTitle()};
  for (const QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : root->findChildren<QAbstractButton*>())
    texts << button->text();
  for (const QGroupBox* box : root->findChildren<QGroupBox*>()) texts << box->title();
  for (const QAction* action : root->findChildren<QAction*>()) texts << action->text();
  for (const QChartView* view : root->findChildren<QChartView*>()) {
    for (const QAbstractSeries* series : view->chart()->series()) texts << series->name();
    for (const QAbstractAxis* axis : view->chart()->axes()) texts << axis->titleText();
  }
  for (const QComboBox* box : root->findChildren<QComboBox*>()) {
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  }
  for (const QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>())
    texts << box->specialValueText();
  for (const QTableWidget* table : root->findChildren<QTableWidget*>()) {
    for (int c = 0; c < table->columnCount(); ++c) {
      if (const QTableWidgetItem* header = table->horizontalHeaderItem(c))
        texts << header->text() << header->toolTip();
    }
  }
  for (const QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  }
  for (const QProgressBar* bar : root->findChildren<QProgressBar*>()) texts << bar->format();
  for (const QWidget* widget : root->findChildren<QWidget*>()) texts << widget->toolTip();
  return texts;
}

// Compares family list and pixel size with FormFont, the window's face.
void CheckFont(const QWidget* widget, const char* what) {
  QVERIFY2(widget->font().families() == FormFont().families(), what);
  QVERIFY2(widget->font().pixelSize() == FormFont().pixelSize(), what);
}

}  // namespace

class InterfaceLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Installs the translations before any widget is made; the test fails if they cannot be
  // installed.
  void initTestCase() {
    // As main sets the application up.
    QVERIFY(UseInterfaceLanguage(DesktopLanguage()));
    UseWindowFaceInDialogs();
    qInfo("interface language: %s", English() ? "English" : "Russian");
  }

  // Captions are compared exactly, then each is fitted to its control at the size the window gives
  // it.
  void everyCaptionInItsLanguageAndInsideItsControl() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    for (const Caption& caption : Captions()) {
      const QWidget* control = program.Control(caption.control);
      const QString text = control->property("text").toString();
      QVERIFY2(text == (English() ? caption.english : caption.russian), caption.control);
      const std::optional<QString> overflow =
          Overflow(control, text, caption.control == std::string("Label9"));
      QVERIFY2(!overflow, qPrintable(QStringLiteral("%1 \"%2\": %3")
                                         .arg(QLatin1String(caption.control), text, *overflow)));
    }
    // Nothing of the window left in the other language.
    if (English()) {
      // Only checked in English: a Russian window may hold Latin text, but an English one must
      // hold no Cyrillic.
      for (const QString& text : TextsOf(program.form.get())) {
        QVERIFY2(!HasCyrillic(text), qPrintable(text));
      }
    }
  }

  void qtsOwnTextsSpeakTheWindowsLanguage() {
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    struct Case {
      const char* what;
      QString text;
      QString russian, english;
    };
    // These button texts come from Qt's own translations, not the window's.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tarvik"), QStringLiteral("?"),
                    QMessageBox::Save | QMessageBox::Cancel, program.form.get());
    QProgressDialog progress(program.form.get());
    QFileDialog files(program.form.get());
    // Without Qt's own dialog, a native one would have no lookInLabel to find.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* look_in = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(look_in != nullptr);
    // The first QPushButton under the progress dialog is taken as its Cancel button.
    const auto* progress_cancel = progress.findChild<QPushButton*>();
    QVERIFY(progress_cancel != nullptr);
    const Case cases[] = {
        {"a box's Save", box.button(QMessageBox::Save)->text(), "Сохранить", "Save"},
        {"a box's Cancel", box.button(QMessageBox::Cancel)->text(), "Отмена", "Cancel"},
        {"the progress dialog's Cancel", progress_cancel->text(), "Отменить", "Cancel"},
        {"the file dialog's folder", look_in->text(), "Перейти к:", "Look in:"},
    };
    for (const Case& c : cases) {
      QVERIFY2(c.text == (English() ? c.english : c.russian),
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.what), c.text)));
    }
    // The window's face, not Qt's default.
    CheckFont(&box, "message box");
    CheckFont(&progress, "progress dialog");
    CheckFont(&files, "file dialog");
    // An empty menu is enough to see which font menus get.
    QMenu menu(program.form.get());
    CheckFont(&menu, "context menu");
  }

  // The notice, the menu, the report (each of its pages) and the spin pad, all
  // in the window's language.
  void theNoticeMenuAndReportToo() {
    TempDir dir;
    // The file is in another tool's format, which is what makes the window show ReadingNotice
    // after opening it.
    dir.WriteFile("tracker.txt", OtherToolText(RandomResults(19, 400, 36)));
    Program program(QString::fromStdString(dir.path().string()));
    // Opens the file the same way a user would: Button1, choose the file, then Button8
    // ("Открыть").
    program.Click("Button1");
    program.Select(QStringLiteral("tracker.txt"));
    program.Click("Button8");
    const auto* notice = program.Control<QLabel>("ReadingNotice");
    QVERIFY(notice->isVisibleTo(program.form.get()));
    // The notice holds Cyrillic exactly when the window is Russian.
    QVERIFY2(HasCyrillic(notice->text()) != English(), qPrintable(notice->text()));
    // Plays ten spins (Button5), so the report has results to show.
    program.Click("Button5");
    program.Control<QAction>("ReportAction")->trigger();
    const QWidget* report = program.Control("ReportWindow");
    // The report fills in after an event or timer; QTRY_VERIFY waits until its luckShown property
    // turns true.
    QTRY_VERIFY(report->property("luckShown").toBool());
    // Each page builds its parts when first shown.
    auto* pages = report->findChild<QTabWidget*>(QStringLiteral("ReportPages"));
    QVERIFY(pages != nullptr);
    // Showing each page in turn makes it build its parts, so their texts can be collected.
    for (int i = 0; i < pages->count(); ++i) pages->setCurrentIndex(i);
    QVERIFY(report->findChild<QWidget*>(QStringLiteral("ComparisonTable")) != nullptr);
    QVERIFY(report->findChild<QWidget*>(QStringLiteral("WheelChart")) != nullptr);
    program.Control<QAction>("SpinPadAction")->trigger();
    // The spin pad is made when its action is triggered; its texts join the window's.
    QVERIFY(program.form->findChild<QWidget*>(QStringLiteral("SpinPad")) != nullptr);
    int texts = 0;
    for (const QString& text : TextsOf(report) + TextsOf(program.form.get())) {
      if (HasCyrillic(text)) {
        QVERIFY2(!English(), qPrintable(text));
        ++texts;
      }
    }
    // In Russian, more than 30 Cyrillic texts must be found, so the count cannot pass with the
    // texts missing.
    QVERIFY(English() || texts > 30);  // the Russian is there in Russian
  }
  // The spin pad's write failures in words of the window's language.
  void thePadsWriteFailuresSpeakTheWindowsLanguage() {
    // Each message is produced when its case is compared, and must equal the expected phrase as a
    // whole.
    const struct {
      const char* what;
      std::function<QString()> text;
      const char* russian;
      const char* english;
    } cases[] = {
        {"a full disk", [] { return WriteFailureText(tarvik::EInOutError(1000 + ENOSPC)); },
         "диск заполнен", "the disk is full"},
        {"a read-only file system",
         [] { return WriteFailureText(tarvik::EInOutError(1000 + EROFS)); },
         "файловая система только для чтения", "the file system is read-only"},
        {"another program's lock",
         [] { return WriteFailureText(tarvik::EInOutError(tarvik::kSharingViolation)); },
         "файл занят другой программой", "another program is using the file"},
        {"a change by another program",
         [] { return WriteFailureText(tarvik::FileChangedElsewhere()); },
         "файл изменила другая программа", "another program has changed the file"},
    };
    // The Russian phrases are UTF-8 bytes, so they are decoded before comparing.
    for (const auto& c : cases) {
      QCOMPARE(c.text(), QString::fromUtf8(English() ? c.english : c.russian));
    }
  }
};

QTEST_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"
