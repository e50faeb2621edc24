#include "window/tform1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "core/failure.h"
#include "core/in_out_error.h"
#include "core/platform/results_folder.h"
#include "core/progression.h"
#include "core/results_reader.h"
#include "window/chooser_activation.h"
#include "window/command_line.h"
#include "window/double_click_label.h"
#include "window/enter_key_button.h"
#include "window/error_box.h"
#include "window/file_drop.h"
#include "window/file_layer_path.h"
#include "window/file_list.h"
#include "window/history_model.h"
#include "window/load_progress.h"
#include "window/reading_notice.h"
#include "window/report_host.h"
#include "window/spin_pad.h"
#include "window/window_fonts.h"
#include "window/window_placement.h"

namespace {

// Why a file could not be opened, in the window's language.
QString OpenFailureReason(const tarvik::EInOutError& error) {
  switch (error.ErrorCode()) {
    case tarvik::kFileNotFound:
      return TForm1::tr("файл не найден");
    case tarvik::kInvalidFilename:
      return TForm1::tr("недопустимое имя файла");
    case tarvik::kTooManyOpenFiles:
      return TForm1::tr("открыто слишком много файлов");
    case tarvik::kFileAccessDenied:
      return TForm1::tr("доступ запрещён");
    case tarvik::kSharingViolation:
      return TForm1::tr("файл занят другой программой");
    default:
      return TForm1::tr("ошибка ввода-вывода %1").arg(error.ErrorCode());
  }
}

struct Caption {
  const char* name;
  const char* text;  // translated in the context "TForm1"
  QRect place;
  const QFont& (*font)();
};
const Caption kCaptions[] = {
    {"Label1", QT_TRANSLATE_NOOP("TForm1", "Баланс"), {24, 88, 55, 16}, ControlFont},
    {"Label2", QT_TRANSLATE_NOOP("TForm1", "Счет"), {24, 128, 37, 16}, ControlFont},
    {"Label3", QT_TRANSLATE_NOOP("TForm1", "Ставка"), {24, 168, 54, 16}, ControlFont},
    {"Label6", QT_TRANSLATE_NOOP("TForm1", "Тек"), {120, 64, 28, 16}, ControlFont},
    {"Label7", QT_TRANSLATE_NOOP("TForm1", "Мин"), {208, 64, 31, 16}, ControlFont},
    {"Label8", QT_TRANSLATE_NOOP("TForm1", "Макс"), {293, 64, 38, 16}, ControlFont},
    {"Label5", QT_TRANSLATE_NOOP("TForm1", "Ч"), {440, 8, 13, 24}, ColumnHeadingFont},
    {"Label9", QT_TRANSLATE_NOOP("TForm1", "Кол-во спинов:"), {312, 216, 58, 32}, ControlFont},
};

// The controls that take focus, in the designed tab order.
const char* const kTabOrder[] = {
    "ListBox1", "Edit1",   "Edit2",        "Edit3",   "Button1", "Button3", "Button4",
    "Button5",  "Button6", "Button7",      "Edit4",   "Edit5",   "Edit6",   "Edit7",
    "Edit8",    "Edit9",   "FileListBox1", "Button8", "Edit10",
};

// A new child of `parent`, named, placed and in its font.
template <typename Widget>
Widget* AddControl(QWidget* parent, const char* name, QRect place, const QFont& font) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(place);
  widget->setFont(font);
  return widget;
}

}  // namespace

TForm1::TForm1(tarvik::ModelState& model, const tarvik::ResultsFolder& folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      folder_(folder) {
  SetUpWindow();
  AddHistoryList();
  AddStatisticsFields();
  AddOpenFileButton();
  AddSpinButtons();
  AddFileChooser();
  AddCaptions();
  SetDesignedTabOrder();
  AcceptDroppedFiles();
  AddReportHost();
  AddReadingNotice();
  AddSpinPadEntry();
  history_view_->setFocus();
  UseFormFont();
  FormCreate();
}

void TForm1::SetUpWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tarvik modeller"));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  SetOuterWidth(kNarrowOuterWidth);
  MoveOnScreen(this, kDesignedPlace, minimumSize(), kFrameThickness);
}

void TForm1::AddHistoryList() {
  history_ = new HistoryModel(this);
  history_view_ = AddControl<QListView>(this, "ListBox1", {392, 32, 81, 273}, FormFont());
  history_view_->setModel(history_);
  history_view_->setUniformItemSizes(true);
  history_view_->setSelectionMode(QAbstractItemView::SingleSelection);
  history_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  history_view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TForm1::AddStatisticsFields() {
  // Edit1 to Edit9: rows balance, level, stake; columns current, lowest,
  // highest. Edit10, the spin counter, stands beside the lower buttons.
  for (int i = 0; i < kFieldCount; ++i) {
    const QRect place =
        i < 9 ? QRect(104 + 88 * (i % 3), 88 + 40 * (i / 3), 65, 24) : QRect(312, 256, 65, 24);
    fields_[i] = AddControl<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(i + 1)), place,
                                       ControlFont());
  }
}

EnterKeyButton* TForm1::AddButton(const char* name, const QString& caption, QRect place,
                                  const QFont& font) {
  auto* button = AddControl<EnterKeyButton>(this, name, place, font);
  button->setText(caption);
  button->setAutoDefault(false);
  return button;
}

void TForm1::AddOpenFileButton() {
  connect(AddButton("Button1", tr("Открыть файл"), {8, 8, 369, 41}, ControlFont()),
          &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::AddSpinButtons() {
  // How many spins each plays is its handler's business.
  const struct {
    const char* name;
    const char* caption;
    QRect place;
    void (TForm1::*clicked)();
  } spin_buttons[] = {
      {"Button3", QT_TR_NOOP("1 спин"), {16, 208, 89, 41}, &TForm1::Button3Click},
      {"Button4", QT_TR_NOOP("3 спина"), {112, 208, 89, 41}, &TForm1::Button4Click},
      {"Button5", QT_TR_NOOP("10 спинов"), {208, 208, 89, 41}, &TForm1::Button5Click},
      {"Button6", QT_TR_NOOP("50 спинов"), {16, 256, 137, 41}, &TForm1::Button6Click},
      {"Button7", QT_TR_NOOP("Все спины"), {160, 256, 137, 41}, &TForm1::Button7Click},
  };
  for (const auto& button : spin_buttons) {
    connect(AddButton(button.name, tr(button.caption), button.place, ControlFont()),
            &QPushButton::clicked, this, button.clicked);
  }
}

void TForm1::AddFileChooser() {
  files_ = new FileListModel(this);
  file_view_ = AddControl<QListView>(this, "FileListBox1", {488, 8, 97, 265}, FormFont());
  file_view_->setModel(files_);
  file_view_->setUniformItemSizes(true);
  file_view_->setSelectionMode(QAbstractItemView::SingleSelection);
  file_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(AddButton("Button8", tr("Открыть"), {488, 280, 97, 25}, ChooserButtonFont()),
          &QPushButton::clicked, this, &TForm1::Button8Click);
  // A double click or Enter on a name opens it as "Открыть" does.
  connect(new ChooserActivation(file_view_), &ChooserActivation::OpenRequested, this,
          &TForm1::Button8Click);
}

void TForm1::AddCaptions() {
  for (const Caption& caption : kCaptions) {
    AddControl<QLabel>(this, caption.name, caption.place, caption.font())
        ->setText(tr(caption.text));
  }
  findChild<QLabel*>(QStringLiteral("Label9"))->setWordWrap(true);
  auto* red = AddControl<DoubleClickLabel>(this, "Label4", {392, 8, 14, 24}, ColumnHeadingFont());
  red->setText(tr("К"));
  connect(red, &DoubleClickLabel::doubleClicked, this, &TForm1::Label4DblClick);
}

void TForm1::SetDesignedTabOrder() {
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    QWidget* next = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (previous != nullptr) setTabOrder(previous, next);
    previous = next;
  }
}

void TForm1::AddReportHost() { report_host_ = new ReportHost(model_, session_, this); }

void TForm1::AddReadingNotice() {
  reading_notice_ = new ReadingNotice(history_view_);
  number_list_action_ = new QAction(tr("Открыть как список чисел"), this);
  number_list_action_->setObjectName(QStringLiteral("NumberListAction"));
  // In the menu only while a misreading is told.
  number_list_action_->setVisible(false);
  connect(number_list_action_, &QAction::triggered, this, &TForm1::LoadAsNumberList);
  report_host_->AddAction(number_list_action_);
}

void TForm1::AddSpinPadEntry() {
  auto* action = new QAction(tr("Запись спинов…"), this);
  action->setObjectName(QStringLiteral("SpinPadAction"));
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);  // so that its shortcut works
  connect(action, &QAction::triggered, this, &TForm1::OpenSpinPad);
  report_host_->AddAction(action);
}

void TForm1::OpenSpinPad() {
  if (spin_pad_ == nullptr) spin_pad_ = new SpinPad(*this, *this, model_, folder_);
  if (!spin_pad_->isVisible()) spin_pad_->show();
  spin_pad_->raise();
  spin_pad_->activateWindow();
}

void TForm1::PlayEntered(const std::function<void(tarvik::Display&)>& play, bool from_first_spin,
                         const std::optional<WindowSession>& session) {
  RunAndShow([&] {
    if (session) {
      session_ = session;
      // Recorded spins are in the window's own form: no misreading to tell.
      ShowReadingWarning(QString(), false);
    }
    if (from_first_spin) history_->Clear();
    play(*this);
  });
}

void TForm1::ListNewFile(const std::string& name) {
  // Before the first showing the listing will find it; a hidden name is
  // never listed.
  if (!files_listed_ || name.empty() || name.front() == '.' || !tarvik::IsResultsFileName(name)) {
    return;
  }
  files_->AddName(name);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  report_host_->ShowMenu(event->globalPos());
}

void TForm1::AcceptDroppedFiles() {
  // Queued, so a failed load's box opens after the drop has finished.
  connect(new FileDropFilter(this), &FileDropFilter::FileDropped, this, &TForm1::LoadFile,
          Qt::QueuedConnection);
}

void TForm1::UseFormFont() {
  // Last: every control has its own font, and the form's reaches only what
  // has none (the lists' scroll bars and viewports). Set first, the line
  // edits, which lay their text out as they are built, would load the form's
  // face, which nothing shows until a list fills: one font engine more at
  // start.
  setFont(FormFont());
}

void TForm1::FormCreate() {
  model_.Loaded = false;  // no results file until the user opens one
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (files_listed_) return;
  files_listed_ = true;
  try {
    files_->SetNames(folder_.ListResultFiles());
  } catch (const tarvik::EInOutError&) {
    // The chooser stays empty, as for a folder that cannot be opened; a file
    // opened in it is refused with the same error.
  }
}

void TForm1::InsertHistoryLine(std::string_view text) {
  try {
    history_->Append(text);
  } catch (const std::bad_alloc&) {
    throw tarvik::Failure("Unable to insert a line", tarvik::Failure::Wording::kSentence);
  } catch (const std::length_error&) {
    throw tarvik::Failure("Unable to insert a line", tarvik::Failure::Wording::kSentence);
  }
}

void TForm1::RefreshDisplay() {
  refreshed_figures_ = FieldValues(model_);
  refresh_pending_ = true;
}

void TForm1::ShowPending() {
  history_->Publish();
  // The notice stays until the first spin fills its place.
  if (history_->rowCount() > 0) reading_notice_->hide();
  if (!refresh_pending_) return;
  refresh_pending_ = false;
  for (int i = 0; i < kFieldCount; ++i) {
    const QString text = QString::number(refreshed_figures_[i]);
    fields_[i]->setText(text);
    // A figure wider than its field shows from its first character, sign
    // first, and whole in the tooltip.
    fields_[i]->setCursorPosition(0);
    fields_[i]->setToolTip(text);
  }
}

void TForm1::RunAndShow(const std::function<void()>& action) {
  using tarvik::Failure;
  std::optional<Failure> failure;
  try {
    action();
  } catch (const tarvik::LoadCancelled&) {
    // The user stopped the load: it failed, and they know why.
  } catch (const Failure& error) {
    failure = error;
  } catch (const std::exception& error) {
    // No failure foreseen, yet no handler may let it out: it is told in the
    // words it comes with, in the system's 8-bit encoding.
    failure.emplace(QString::fromLocal8Bit(error.what()).toStdString(),
                    Failure::Wording::kSentence);
  } catch (...) {
    failure.emplace("Unknown error", Failure::Wording::kSentence);
  }
  // What was played before a failure stays shown, as it would have been
  // had every row and refresh gone to the screen at once.
  ShowPending();
  report_host_->FollowModel();
  if (failure) ShowErrorBox(this, *failure);
}

void TForm1::SetOuterWidth(int outer_width) {
  setFixedSize(outer_width - 2 * kFrameThickness, kClientHeight);
}

void TForm1::Button1Click() { ShowFileChooser(); }

void TForm1::Button3Click() { PlaySpinsAndShow(1); }
void TForm1::Button4Click() { PlaySpinsAndShow(3); }
void TForm1::Button5Click() { PlaySpinsAndShow(10); }
void TForm1::Button6Click() { PlaySpinsAndShow(50); }
void TForm1::Button7Click() { PlayAllRemainingSpins(); }

void TForm1::Button8Click() {
  HideFileChooser();
  LoadChosenFile();
}

void TForm1::Label4DblClick() { ShowFiguresAgain(); }

void TForm1::ShowFileChooser() {
  SetOuterWidth(kWideOuterWidth);
  // Wider, it may no longer fit where it stands.
  MoveOnScreen(this, pos(), minimumSize(), kFrameThickness);
}

void TForm1::HideFileChooser() { SetOuterWidth(kNarrowOuterWidth); }

void TForm1::PlaySpinsAndShow(int count) {
  RunAndShow([this, count] { tarvik::PlaySpins(model_, *this, count); });
}

void TForm1::PlayAllRemainingSpins() {
  RunAndShow([this] { tarvik::PlayAllSpins(model_, *this); });
}

void TForm1::ShowFiguresAgain() {
  RunAndShow([this] { RefreshDisplay(); });
}

void TForm1::LoadChosenFile() {
  const QModelIndexList selected = file_view_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  LoadFileInFolder(files_->Name(selected.front().row()), WindowSession::Origin::kChooser);
}

void TForm1::LoadFileInFolder(const std::string& name, WindowSession::Origin origin) {
  LoadAndShow(ResultsSource::InFolder(folder_, name), origin, Rules::kWindow);
}

void TForm1::LoadFile(const QString& path) {
  LoadAndShow(ResultsSource::AtPath(FileLayerPath(path), QFileInfo(path).absoluteFilePath()),
              WindowSession::Origin::kDropped, Rules::kWindow);
}

void TForm1::LoadAsNumberList() {
  if (!session_) return;
  const WindowSession session = *session_;  // LoadAndShow replaces it
  LoadAndShow(session.file, session.origin, Rules::kNumberList);
}

void TForm1::SelectAndLoadFile(const CommandLineFile& file) {
  if (file.is_folder) {
    if (!file.folder_entered) {
      ShowErrorBox(this, tarvik::Failure(tr("Папку «%1» не открыть: %2")
                                             .arg(ShownPath(file.path),
                                                  QString::fromLocal8Bit(file.folder_problem))
                                             .toStdString(),
                                         tarvik::Failure::Wording::kFragment));
    }
    return;
  }
  if (!file.folder_entered) {
    LoadAndShow(ResultsSource::AtPath(file.path, ShownPath(file.path)),
                WindowSession::Origin::kCommandLine, Rules::kWindow);
    return;
  }
  const int row = files_->RowOf(file.name);
  if (row >= 0) file_view_->setCurrentIndex(files_->index(row));
  LoadFileInFolder(file.name, WindowSession::Origin::kCommandLine);
}

void TForm1::LoadAndShow(const ResultsSource& source, WindowSession::Origin origin, Rules rules) {
  RunAndShow([&] {
    LoadProgress progress(this, QFileInfo(source.Shown()).fileName());
    const tarvik::ReadProgress report = [&progress](uint64_t done, uint64_t size) {
      return progress.Report(done, size);
    };
    QString warning;
    bool offer_number_list = false;
    try {
      if (rules == Rules::kWindow) {
        const tarvik::ReadingCheck check = source.LoadAndCheck(model_, report);
        warning = ReadingWarningText(check);
        offer_number_list = OffersNumberList(check);
      } else {
        source.LoadAsNumberList(model_, report);
      }
    } catch (const tarvik::EInOutError& error) {
      // A file named on the command line is not one the player picked in
      // the list: the box names it, and says why in the window's language.
      if (origin != WindowSession::Origin::kCommandLine) throw;
      throw tarvik::Failure(tr("Файл «%1» не открыть: %2")
                                .arg(source.Shown(), OpenFailureReason(error))
                                .toStdString(),
                            tarvik::Failure::Wording::kFragment);
    }
    session_ = WindowSession{origin, source, QString()};
    history_->Clear();
    RefreshDisplay();
    ShowReadingWarning(warning, offer_number_list);
  });
}

void TForm1::ShowReadingWarning(const QString& warning, bool offer_number_list) {
  reading_notice_->ShowWarning(warning);
  number_list_action_->setVisible(offer_number_list);
  session_->reading_warning = warning;
  report_host_->FollowSession();
}
