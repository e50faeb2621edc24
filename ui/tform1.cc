/*
 * Builds the main window by hand at fixed pixel positions and wires each button to a handler that
 * passes an engine call to RunAndShow. While that call runs, the engine reaches the window through
 * InsertHistoryLine and RefreshDisplay, which only hand rows to the history model or set
 * refresh_pending_. ShowPending then publishes the rows and fills the fields once, after the
 * action, whether it succeeded or threw. After every handler, the report hookup follows, and it is
 * told when a results file loads. The file chooser is filled from the starting folder on the first
 * show.
 */
#include "ui/tform1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <new>
#include <stdexcept>

#include "core/in_out_error.h"
#include "core/progression.h"
#include "ui/application_title.h"
#include "ui/double_click_label.h"
#include "ui/file_list.h"
#include "ui/history_model.h"
#include "ui/report_hookup.h"
#include "ui/statistics_fields.h"

namespace {

// Client-area height in pixels; SetWidth changes only the width and keeps this fixed.
constexpr int kClientHeight = 312;
// Row height in pixels that showEvent gives every file-list item.
constexpr int kRowHeight = 13;

// "MS Sans Serif" where it is installed; elsewhere a face with its metrics
// closely enough that 15 leading blanks of a history row reach the "Ч" column.
QFont SansFont(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  // The style hint lets the font system choose a sans-serif face when none of the three listed
  // families is installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

// Built once on first use and shared by every control that takes it.
const QFont& FormFont() {
  static const QFont font = SansFont(11, false);
  return font;
}
// Bold at 13 pixels, used for the captions, the spin buttons and the read-out fields.
const QFont& Bold10() {
  static const QFont font = SansFont(13, true);
  return font;
}

// Creates a child of parent with its object name, geometry and font; as its Qt parent, parent
// deletes it.
template <typename Widget>
Widget* Place(QWidget* parent, const char* name, QRect geometry, const QFont& font) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(geometry);
  widget->setFont(font);
  return widget;
}

}  // namespace

// With CustomizeWindowHint, only the title bar and close button stay, so there is no minimize or
// maximize button. file_folder_ is fixed here, so a later change of the current folder does not
// move the chooser.
TForm1::TForm1(tarvik::ModelState& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      file_folder_(QDir::currentPath()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tarvik modeller"));
  setFont(FormFont());
  // The window background takes the button colour, and autoFillBackground makes the widget
  // actually paint it.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  move(364, 173);
  // Starts narrow: 487 - 2 * 3 gives a 481-pixel client area, so the file chooser at x 488 lies
  // outside until Button1 widens the window.
  SetWidth(kNarrowWidth);

  // The controls, in tab order.
  history_ = new HistoryModel(this);
  // Uniform item sizes let the view skip measuring each history row.
  history_view_ = Place<QListView>(this, "ListBox1", {392, 32, 81, 273}, FormFont());
  history_view_->setModel(history_);
  history_view_->setUniformItemSizes(true);
  history_view_->setSelectionMode(QAbstractItemView::SingleSelection);
  history_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  history_view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Stores each field in edits_ under its 1-based number less one, so Edit1 is index 0 and
  // ShowPending can fill them in order.
  const auto edit = [this](int number, QRect geometry) {
    auto* field = Place<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(number)),
                                   geometry, Bold10());
    edits_[number - 1] = field;
    return field;
  };
  const auto button = [this](const char* name, QRect geometry, const QString& caption,
                             const QFont& font, void (TForm1::*handler)()) {
    auto* push = Place<QPushButton>(this, name, geometry, font);
    push->setText(caption);
    push->setAutoDefault(false);
    connect(push, &QPushButton::clicked, this, handler);
    return push;
  };

  // Built in tab order, not screen order: history, the top three fields, the buttons, the lower
  // six fields, the file chooser, its Open button, then Edit10.
  QList<QWidget*> tab_order = {history_view_};
  tab_order << edit(1, {104, 88, 65, 24}) << edit(2, {192, 88, 65, 24})
            << edit(3, {280, 88, 65, 24});
  tab_order << button("Button1", {8, 8, 369, 41}, QStringLiteral("Открыть файл"), Bold10(),
                      &TForm1::Button1Click)
            << button("Button3", {16, 208, 89, 41}, QStringLiteral("1 спин"), Bold10(),
                      &TForm1::Button3Click)
            << button("Button4", {112, 208, 89, 41}, QStringLiteral("3 спина"), Bold10(),
                      &TForm1::Button4Click)
            << button("Button5", {208, 208, 89, 41}, QStringLiteral("10 спинов"), Bold10(),
                      &TForm1::Button5Click)
            << button("Button6", {16, 256, 137, 41}, QStringLiteral("50 спинов"), Bold10(),
                      &TForm1::Button6Click)
            << button("Button7", {160, 256, 137, 41}, QStringLiteral("Все спины"), Bold10(),
                      &TForm1::Button7Click);
  tab_order << edit(4, {104, 128, 65, 24}) << edit(5, {192, 128, 65, 24})
            << edit(6, {280, 128, 65, 24}) << edit(7, {104, 168, 65, 24})
            << edit(8, {192, 168, 65, 24}) << edit(9, {280, 168, 65, 24});

  file_list_ = Place<QListWidget>(this, "FileListBox1", {488, 8, 97, 265}, FormFont());
  file_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  file_list_->setUniformItemSizes(true);
  tab_order << file_list_;
  tab_order << button("Button8", {488, 280, 97, 25}, QStringLiteral("Открыть"),
                      SansFont(11, true), &TForm1::Button8Click);
  tab_order << edit(10, {312, 256, 65, 24});
  // Chains each widget to the one after it, pair by pair, so focus moves in list order.
  for (qsizetype i = 1; i < tab_order.size(); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

  const auto label = [this](const char* name, QRect geometry, const QString& caption,
                            const QFont& font) {
    auto* text = Place<QLabel>(this, name, geometry, font);
    text->setText(caption);
    return text;
  };
  label("Label1", {24, 88, 55, 16}, QStringLiteral("Баланс"), Bold10());
  label("Label2", {24, 128, 37, 16}, QStringLiteral("Счет"), Bold10());
  label("Label3", {24, 168, 54, 16}, QStringLiteral("Ставка"), Bold10());
  label("Label6", {120, 64, 28, 16}, QStringLiteral("Тек"), Bold10());
  label("Label7", {208, 64, 31, 16}, QStringLiteral("Мин"), Bold10());
  label("Label8", {293, 64, 38, 16}, QStringLiteral("Макс"), Bold10());
  // Label4 is the only label that reacts to a double click; it makes Label4DblClick re-show the
  // fields.
  auto* red_caption = Place<DoubleClickLabel>(this, "Label4", {392, 8, 14, 24}, SansFont(19, true));
  red_caption->setText(QStringLiteral("К"));
  connect(red_caption, &DoubleClickLabel::doubleClicked, this, &TForm1::Label4DblClick);
  label("Label5", {440, 8, 13, 24}, QStringLiteral("Ч"), SansFont(19, true));
  label("Label9", {312, 216, 58, 32}, QStringLiteral("Кол-во спинов:"), Bold10())
      ->setWordWrap(true);

  // SetUpReport needs the finished window; FormCreate runs last and clears model_.Loaded.
  SetUpReport();
  history_view_->setFocus();
  FormCreate();
}

// The hookup is a child of the window, so Qt deletes it with the window.
void TForm1::SetUpReport() { report_ = new ReportHookup(model_, this); }

// The report menu opens at the event's position in screen coordinates.
void TForm1::contextMenuEvent(QContextMenuEvent* event) { report_->ShowMenu(event->globalPos()); }

void TForm1::FormCreate() { model_.Loaded = false; }

// Lists the files on the first show only, so files added before a later show are not picked up.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (files_listed_) return;
  files_listed_ = true;
  for (const QString& name : ListResultFiles(file_folder_)) {
    auto* item = new QListWidgetItem(name, file_list_);
    item->setSizeHint(QSize(1, kRowHeight));
  }
}

// Turns a failed allocation into the runtime_error that RunAndShow shows in its error box; any
// other exception from Append passes through unchanged.
void TForm1::InsertHistoryLine(std::string_view text) {
  try {
    history_->Append(text);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Unable to insert a line");
  }
}

// Only records the request, so many refreshes during one action fill the fields once, in
// ShowPending.
void TForm1::RefreshDisplay() { refresh_pending_ = true; }

// History rows are published every time, even when no refresh was asked for.
void TForm1::ShowPending() {
  history_->Publish();
  if (!refresh_pending_) return;
  refresh_pending_ = false;
  // One value per read-out field, written into edits_ by index, so values[0] goes to Edit1.
  const auto values = FieldValues(model_);
  for (int i = 0; i < kFieldCount; ++i) edits_[i]->setText(QString::number(values[i]));
}

// Catches everything the action throws: a std::exception's message is read in the local 8-bit
// encoding, and anything else becomes "Unknown error".
void TForm1::RunAndShow(const std::function<void()>& action) {
  QString failure;
  try {
    action();
  } catch (const std::exception& error) {
    failure = QString::fromLocal8Bit(error.what());
  } catch (...) {
    failure = QStringLiteral("Unknown error");
  }
  // What was played before a failure stays shown, as it would have been
  // had every row and refresh gone to the screen at once.
  ShowPending();
  report_->Follow();
  // failure stays null unless a catch ran; the box comes last, over a display that already shows
  // what was played.
  if (!failure.isNull()) ShowErrorBox(failure);
}

void TForm1::ShowErrorBox(const QString& message) {
  // The box is modal and exec blocks until OK; its title is the executable's name as
  // ApplicationTitle shapes it.
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  ErrorBoxText(message), QMessageBox::Ok, this);
  box.exec();
}

// Takes the outer width: kWideWidth 599 gives a client area 593 wide, enough for the chooser at x
// 488 and 97 wide, which ends at 585.
void TForm1::SetWidth(int outer_width) { setFixedSize(outer_width - 2 * kFrame, kClientHeight); }

// Only widens the window to show the chooser; nothing is opened until Button8.
void TForm1::Button1Click() { SetWidth(kWideWidth); }

// Each spin button runs one engine call through RunAndShow, with this window as the engine's
// display.
void TForm1::Button3Click() {
  RunAndShow([this] { tarvik::PlaySpin(model_, *this); });
}
void TForm1::Button4Click() {
  RunAndShow([this] { tarvik::PlaySpins(model_, *this, 3); });
}
void TForm1::Button5Click() {
  RunAndShow([this] { tarvik::PlaySpins(model_, *this, 10); });
}
void TForm1::Button6Click() {
  RunAndShow([this] { tarvik::PlaySpins(model_, *this, 50); });
}
void TForm1::Button7Click() {
  RunAndShow([this] { tarvik::PlayAllSpins(model_, *this); });
}

// Narrows first, so the chooser hides even when nothing is selected and the handler returns early.
void TForm1::Button8Click() {
  SetWidth(kNarrowWidth);
  const QList<QListWidgetItem*> selected = file_list_->selectedItems();
  if (selected.isEmpty()) return;
  // Joined to the folder taken at construction, not to the current folder at this moment.
  const QString path = FullFilePath(file_folder_, selected.front()->text());
  // RunAndShow calls the action before it returns, so path is still alive when the lambda uses it
  // by reference.
  RunAndShow([this, &path] {
    // encodeName gives the path as file-system bytes for the engine's std::string.
    tarvik::LoadResults(model_, QFile::encodeName(path).toStdString());
    // If LoadResults throws, the report is not told, the history is kept and no refresh is queued,
    // so the previous session stays on screen.
    report_->FileLoaded(path);
    history_->Clear();
    RefreshDisplay();
  });
}

// Refills the fields from the model without playing anything.
void TForm1::Label4DblClick() {
  RunAndShow([this] { RefreshDisplay(); });
}
