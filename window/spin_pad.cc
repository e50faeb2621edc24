/*
 * Runs the spin pad window. The user chooses a new file or the loaded one to record into, then
 * enters pockets by the grid, by a typed number or by keys, and can take spins back or bring them
 * back. Each step updates the in-memory lists at once, plays the change in the main window through
 * SessionPlayer, and hands the file write to BackgroundWrites. While a write runs, further steps
 * queue in waiting_, and StepDone starts the next one. session_ mirrors what the main window
 * holds, capped at kMaxResults. start_results_ and entered_ count everything. A failed write marks
 * the file as behind and offers Save As.
 */
#include "window/spin_pad.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "core/entered_results.h"
#include "core/platform/durable_file.h"
#include "core/platform/results_folder.h"
#include "core/results_reader.h"
#include "core/spin_recorder.h"
#include "window/application_title.h"
#include "window/background_writes.h"
#include "window/beside_placement.h"
#include "window/error_box.h"
#include "window/file_layer_path.h"
#include "window/pocket_grid.h"
#include "window/spin_pad_help.h"
#include "window/write_failure_text.h"

namespace {

// The folder a path names its file in, held, and the file's name there.
struct FolderAndName {
  std::unique_ptr<tarvik::ResultsFolder> folder;
  std::string name;
};

FolderAndName SplitPath(const QString& path) {
  const QFileInfo info(path);
  // The path's absolute directory becomes a held ResultsFolder and only the file name is kept as
  // the name in it; both are converted by FileLayerPath.
  return {std::make_unique<tarvik::ResultsFolder>(FileLayerPath(info.absolutePath())),
          FileLayerPath(info.fileName())};
}

QString AskWithFileDialog(QWidget* parent, const QString& proposed) {
  return QFileDialog::getSaveFileName(parent, SpinPad::tr("Сохранить записанные спины"), proposed,
                                      SpinPad::tr("Файлы результатов (*.txt);;Все файлы (*)"));
}

}  // namespace

SpinPad::SpinPad(QWidget& main_window, SessionPlayer& player, tarvik::ModelState& model,
                 const tarvik::ResultsFolder& folder)
    : QWidget(&main_window, Qt::Window),
      player_(player),
      model_(model),
      folder_(folder),
      writes_(new BackgroundWrites(this)),
      ask_save_path_(AskWithFileDialog) {
  setObjectName(QStringLiteral("SpinPad"));
  setWindowTitle(tr("Запись спинов"));
  auto* layout = new QVBoxLayout(this);
  BuildStartRow();
  layout->addWidget(start_row_);
  file_label_ = new QLabel(this);
  file_label_->setObjectName(QStringLiteral("RecordingFile"));
  file_label_->setWordWrap(true);
  layout->addWidget(file_label_);
  pockets_ = new PocketGrid(this);
  connect(pockets_, &PocketGrid::PocketChosen, this, &SpinPad::Enter);
  layout->addWidget(pockets_, 1);
  // BuildEntryRow adds its row through layout(), so it has to run after the layout exists, and
  // here, so the row sits between the grid and the notices.
  BuildEntryRow();
  limit_label_ = new QLabel(this);
  limit_label_->setObjectName(QStringLiteral("WindowLimitNotice"));
  limit_label_->setWordWrap(true);
  layout->addWidget(limit_label_);
  status_label_ = new QLabel(this);
  status_label_->setObjectName(QStringLiteral("RecordingStatus"));
  status_label_->setWordWrap(true);
  layout->addWidget(status_label_);
  // A free name is proposed before ShowState, so the name field is filled when the start row first
  // shows.
  ProposeName();
  ShowState();
  // F1, offered with its key by the pad's menu.
  AddSpinPadHelp(this);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // Its closing closes the pad first, which may refuse (closeEvent).
  main_window.installEventFilter(this);
  // Beside the main window as the report opens (window/beside_placement.h),
  // at the size the pad takes of itself when shown: never narrowed.
  MoveBeside(this, &main_window, sizeHint(), sizeHint().width());
}

SpinPad::~SpinPad() {
  delete writes_;  // waits for a write still running, which uses recorder_
  writes_ = nullptr;
}

void SpinPad::BuildStartRow() {
  start_row_ = new QWidget(this);
  auto* lines = new QVBoxLayout(start_row_);
  lines->setContentsMargins(0, 0, 0, 0);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(tr("Файл:"), start_row_));
  name_edit_ = new QLineEdit(start_row_);
  name_edit_->setObjectName(QStringLiteral("RecordingName"));
  connect(name_edit_, &QLineEdit::returnPressed, this, &SpinPad::StartNewFile);
  name_row->addWidget(name_edit_, 1);
  lines->addLayout(name_row);
  auto* row = new QHBoxLayout;
  lines->addLayout(row);
  auto* start_new = new QPushButton(tr("Записывать в новый файл"), start_row_);
  start_new->setObjectName(QStringLiteral("StartNewButton"));
  connect(start_new, &QPushButton::clicked, this, &SpinPad::StartNewFile);
  row->addWidget(start_new);
  append_button_ = new QPushButton(start_row_);
  append_button_->setObjectName(QStringLiteral("AppendButton"));
  connect(append_button_, &QPushButton::clicked, this, &SpinPad::AppendToLoadedFile);
  row->addWidget(append_button_);
  row->addStretch(1);
}

void SpinPad::BuildEntryRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Номер:"), this));
  number_edit_ = new QLineEdit(this);
  number_edit_->setObjectName(QStringLiteral("NumberEdit"));
  // Two digits at most; a number off the wheel is refused on Enter.
  number_edit_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,2}")), number_edit_));
  // The length limit backs up the validator's two digits; the wheel's range is checked in
  // EnterTyped.
  number_edit_->setMaxLength(2);
  number_edit_->setFixedWidth(60);
  number_edit_->installEventFilter(this);
  connect(number_edit_, &QLineEdit::returnPressed, this, &SpinPad::EnterTyped);
  row->addWidget(number_edit_);
  take_back_button_ = new QPushButton(tr("Отменить"), this);
  take_back_button_->setObjectName(QStringLiteral("TakeBackButton"));
  // The step buttons take no focus, so the number field keeps the focus between clicks.
  take_back_button_->setFocusPolicy(Qt::NoFocus);
  take_back_button_->setToolTip(tr("Отменить последний спин (Ctrl+Z)"));
  connect(take_back_button_, &QPushButton::clicked, this, &SpinPad::TakeBack);
  row->addWidget(take_back_button_);
  bring_back_button_ = new QPushButton(tr("Вернуть"), this);
  bring_back_button_->setObjectName(QStringLiteral("BringBackButton"));
  bring_back_button_->setFocusPolicy(Qt::NoFocus);
  bring_back_button_->setToolTip(tr("Вернуть отменённый спин (Ctrl+Shift+Z)"));
  connect(bring_back_button_, &QPushButton::clicked, this, &SpinPad::BringBack);
  row->addWidget(bring_back_button_);
  row->addStretch(1);
  save_as_button_ = new QPushButton(tr("Сохранить как…"), this);
  save_as_button_->setObjectName(QStringLiteral("SaveAsButton"));
  save_as_button_->setFocusPolicy(Qt::NoFocus);
  connect(save_as_button_, &QPushButton::clicked, this, &SpinPad::SaveAs);
  row->addWidget(save_as_button_);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QString SpinPad::ProposedName(const tarvik::ResultsFolder& folder, const QDateTime& when) {
  // The stem is the date and time to the minute. The first try has no number; after that, -2, -3
  // and so on are tried until a name is free.
  const QString stem = when.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
  QString name = stem + QStringLiteral(".txt");
  for (int n = 2; tarvik::NameTaken(folder, FileLayerPath(name)); ++n) {
    name = QStringLiteral("%1-%2.txt").arg(stem).arg(n);
  }
  return name;
}

QString SpinPad::ProposedCopyName(const tarvik::ResultsFolder& folder, const QString& shown) {
  QString stem = shown;
  // Example: «spins.TXT» gives stem «spins», and the first free one of spins-2.txt, spins-3.txt
  // and so on is returned. The copy is always numbered, even when the bare name is free.
  if (stem.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) stem.chop(4);
  QString name;
  for (int n = 2; name.isEmpty() || tarvik::NameTaken(folder, FileLayerPath(name)); ++n) {
    name = QStringLiteral("%1-%2.txt").arg(stem).arg(n);
  }
  return name;
}

std::optional<QString> SpinPad::RecordingName(const QString& typed) {
  const QString name = typed.trimmed();
  // A leading dot is refused, which also rules out «.» and «..».
  if (name.isEmpty() || name.startsWith(u'.')) return std::nullopt;
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return std::nullopt;
  }
  // A name with .txt anywhere in it is kept as typed: «a.txt.bak» gets no suffix, while «games»
  // becomes «games.txt».
  if (name.contains(QStringLiteral(".txt"), Qt::CaseInsensitive)) return name;
  return name + QStringLiteral(".txt");
}

void SpinPad::ProposeName() {
  if (Recording()) return;
  name_edit_->setText(ProposedName(folder_, QDateTime::currentDateTime()));
}

bool SpinPad::MayReplaceSession() {
  const std::optional<WindowSession>& session = player_.session();
  if (!session || !model_.Loaded) return true;
  return ShowMessageBox(this, QMessageBox::Question,
                        tr("Главное окно покажет новую запись вместо «%1». Записывать в новый "
                           "файл?")
                            .arg(session->file.ShownName()),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void SpinPad::StartNewFile() {
  if (Recording()) return;
  // Enter on an empty field does nothing and shows no message.
  if (name_edit_->text().trimmed().isEmpty()) return;
  const std::optional<QString> recording_name = RecordingName(name_edit_->text());
  if (!recording_name) {
    status_label_->setText(tr("Имя «%1» не подходит: нужно имя файла в этой папке, без «/» и «\\» "
                              "и не с точки.")
                               .arg(name_edit_->text().trimmed()));
    return;
  }
  const QString& shown = *recording_name;
  const std::string name = FileLayerPath(shown);
  // Refused before the question about replacing the session, so the user is never asked about a
  // file that will not be made.
  if (tarvik::NameTaken(folder_, name)) {
    status_label_->setText(tr("Файл «%1» уже есть: выберите другое имя или допишите в "
                              "загруженный файл.")
                               .arg(shown));
    return;
  }
  if (!MayReplaceSession()) return;
  std::unique_ptr<tarvik::SpinRecorder> recorder;
  try {
    recorder = tarvik::SpinRecorder::CreateNew(folder_, name);
  } catch (const tarvik::Failure& failure) {
    ShowFailure(shown, failure);
    return;
  }
  // The chooser is told of the name as soon as CreateNew succeeds, before any spin is entered.
  player_.ListNewFile(name);
  file_shown_ = shown;
  Start(std::move(recorder), {});
  // The replay runs from the first spin with session_ empty, so the main window shows an empty
  // history that now belongs to the new recording's file.
  player_.PlayEntered(
      [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); }, true,
      WindowSession{WindowSession::Origin::kRecording, ResultsSource::InFolder(folder_, name),
                    QString()});
}

void SpinPad::AppendToLoadedFile() {
  const std::optional<WindowSession>& session = player_.session();
  // Appending is possible only while the main window holds a loaded session, and a running
  // recording is never switched to another file.
  if (Recording() || !session || !model_.Loaded) return;
  const ResultsSource& file = session->file;
  std::unique_ptr<tarvik::SpinRecorder> recorder;
  auto table = std::make_unique<tarvik::ResultArray>();
  int32_t count = 0;
  try {
    // Both branches make the recorder first and then read the file's results into the table. count
    // may be below the table's size, so only that many become start_results_.
    if (file.Folder() != nullptr) {
      recorder = tarvik::SpinRecorder::AppendTo(*file.Folder(), file.NameOrPath());
      count = tarvik::ReadResultsFile(*file.Folder(), file.NameOrPath(), *table);
    } else {
      // The path's folder is held by a new ResultsFolder, and the recorder takes ownership of it.
      FolderAndName place = SplitPath(ShownPath(file.NameOrPath()));
      recorder = tarvik::SpinRecorder::AppendTo(std::move(place.folder), place.name);
      count = tarvik::ReadResultsFile(file.NameOrPath(), *table);
    }
  } catch (const tarvik::ResultsWouldNotBeRead&) {
    status_label_->setText(tr("В файле «%1» данные кончаются раньше его конца (Ctrl-Z): "
                              "дописанное не прочтётся. Запишите спины в новый файл.")
                               .arg(file.ShownName()));
    return;
  } catch (const tarvik::FileHasOtherNames&) {
    status_label_->setText(tr("У файла «%1» есть другие имена (жёсткие ссылки): запись заменяет "
                              "файл целиком и разделила бы его на два. Запишите спины в новый "
                              "файл.")
                               .arg(file.ShownName()));
    return;
  } catch (const tarvik::Failure& failure) {
    ShowFailure(file.ShownName(), failure);
    return;
  }
  file_shown_ = file.ShownName();
  // No replay here: session_ starts as the results of the file the main window's session was
  // loaded from.
  Start(std::move(recorder), std::vector<int32_t>(table->begin(), table->begin() + count));
}

void SpinPad::Start(std::unique_ptr<tarvik::SpinRecorder> recorder,
                    std::vector<int32_t> start_results) {
  // Every per-recording list is reset, so a new recording never inherits steps, take-backs or a
  // failed-write state.
  recorder_ = std::move(recorder);
  start_results_ = std::move(start_results);
  session_ = start_results_;
  entered_.clear();
  taken_back_.clear();
  waiting_.clear();
  file_behind_ = false;
  status_label_->clear();
  ShowState();
  number_edit_->setFocus();
}

void SpinPad::EnterTyped() {
  const QString typed = number_edit_->text();
  bool number = false;
  const int pocket = typed.toInt(&number);
  // Empty text is no number, so Enter on an empty field does nothing.
  if (!number) return;
  // The validator admits only digits, so only the upper bound needs a check: 37 to 99 are refused.
  if (pocket > 36) {
    number_edit_->clear();
    status_label_->setText(tr("%1: такого номера на колесе нет.").arg(typed));
    return;
  }
  Enter(pocket);
  // A spin that could not start a recording stays typed.
  if (Recording()) number_edit_->clear();
}

void SpinPad::Enter(int pocket) {
  // The first spin before a file is chosen starts the new one.
  if (!Recording()) StartNewFile();
  if (!Recording()) return;
  Ask({StepKind::kSpin, pocket});
}

void SpinPad::TakeBack() {
  if (!Recording()) return;
  // A spin or bring-back still waiting is dropped from the queue rather than undone on file. A
  // dropped spin joins taken_back_, so Bring Back restores it. A dropped bring-back leaves its
  // spin where it was in taken_back_. Example: with waiting_ holding spin 7, Ctrl+Z empties the
  // queue and taken_back_ ends with 7.
  if (!waiting_.empty() && waiting_.back().kind != StepKind::kTakeBack) {
    const Step dropped = waiting_.back();
    waiting_.pop_back();  // never taken: nothing to undo
    if (dropped.kind == StepKind::kSpin) taken_back_.push_back(dropped.spin);
    ShowState();
    return;
  }
  // Otherwise the take-back is queued or run like any other step, even behind another take-back
  // already waiting.
  Ask({StepKind::kTakeBack});
}

void SpinPad::BringBack() {
  if (!Recording()) return;
  Ask({StepKind::kBringBack});
}

void SpinPad::Ask(Step step) {
  // While Busy(), steps queue in waiting_ in the order they arrive; StepDone and SaveAs take them
  // from the front.
  if (Busy()) {
    waiting_.push_back(step);
    ShowState();
    return;
  }
  Accept(step);
}

void SpinPad::Accept(Step step) {
  std::optional<int32_t> spin;
  switch (step.kind) {
    case StepKind::kSpin:
      taken_back_.clear();  // a new spin: what was taken back stays out
      spin = step.spin;
      break;
    case StepKind::kBringBack:
      // There is nothing to bring back, so no write starts and only the display is refreshed.
      if (taken_back_.empty()) {
        ShowState();
        return;
      }
      spin = taken_back_.back();
      taken_back_.pop_back();
      break;
    case StepKind::kTakeBack:
      if (entered_.empty()) {
        ShowState();
        return;
      }
      // The last entered spin is copied here and removed further down, in the shared take-back
      // branch.
      taken_back_.push_back(entered_.back());
      break;
  }
  // What the window holds before the step, when it is still this recording's,
  // and whether it has played all of it.
  const bool window_follows = tarvik::HoldsResults(model_, session_);
  const bool played_to_end = model_.SpinsPlayed == model_.ResultCount;
  const auto replay = [this] {
    player_.PlayEntered(
        [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); },
        true);
  };
  if (spin) {
    entered_.push_back(*spin);
    // session_ stops growing at kMaxResults; spins past that are still entered and written to the
    // file.
    const bool in_window = session_.size() < static_cast<size_t>(tarvik::kMaxResults);
    if (in_window) session_.push_back(*spin);
    // A spin added to a window that already follows this recording plays only that one result,
    // with no replay.
    if (window_follows && in_window) {
      player_.PlayEntered(
          [this, added = *spin](tarvik::Display& display) {
            tarvik::PlayAddedResult(model_, display, added);
          },
          false);
    } else if (!window_follows || !played_to_end) {
      // A full window plays what it holds to the end, as after a load.
      replay();
    }
  } else {
    entered_.pop_back();
    // After a take-back the window holds the first min(start + entered, kMaxResults) results.
    // Example: with kMaxResults held and two more beyond, taking one back leaves session_'s size
    // unchanged. No replay is then needed if the window was played to the end.
    const size_t in_window =
        std::min(start_results_.size() + entered_.size(), static_cast<size_t>(tarvik::kMaxResults));
    const bool window_changes = session_.size() != in_window;
    session_.resize(in_window);
    if (window_changes || !window_follows || !played_to_end) replay();
  }
  // writing_ stays true until StepDone clears it, and closeEvent waits on it.
  writing_ = true;
  // The task captures the recorder pointer and the spin by value rather than the pad, so it reads
  // none of the pad's lists while it runs. StepDone then receives its exception, or null.
  tarvik::SpinRecorder* recorder = recorder_.get();
  writes_->Run(
      [recorder, spin] {
        if (spin) {
          recorder->Enter(*spin);
        } else {
          recorder->TakeBack();
        }
      },
      [this](const std::exception_ptr& failure) { StepDone(failure); });
  ShowState();
}

void SpinPad::StepDone(const std::exception_ptr& failure) {
  writing_ = false;
  // The save offer appears only on the first failure of a run of failures; later failures only
  // update the status text, and a success clears file_behind_.
  const bool newly_behind = failure && !file_behind_;
  file_behind_ = failure != nullptr;
  if (failure) {
    // The failure's text is kept for the status line and for the save offer.
    try {
      std::rethrow_exception(failure);
    } catch (const tarvik::Failure& raised) {
      last_failure_ = WriteFailureText(raised);
    }
  }
  ShowState();
  emit StepWritten();
  if (newly_behind) OfferSaveAs();
  // writing_ is checked because OfferSaveAs may have run SaveAs, which already takes the next
  // waiting step itself.
  if (!waiting_.empty() && !writing_) {
    const Step next = waiting_.front();
    waiting_.pop_front();
    Accept(next);
  }
}

void SpinPad::SaveAs() {
  // Steps still waiting go to the new file once it is made.
  if (!Recording() || writing_) return;
  QString proposed = ProposedCopyName(folder_, file_shown_);
  const std::optional<std::string> folder_path = folder_.PathNow();
  // When the held folder's path can be had now, the proposal is a full path in it; otherwise it is
  // just the name.
  if (folder_path) proposed = QDir(ShownPath(*folder_path)).filePath(proposed);
  const QString path = ask_save_path_(this, proposed);
  if (path.isEmpty()) return;
  const QFileInfo saved(path);
  std::unique_ptr<tarvik::SpinRecorder> moved;
  try {
    FolderAndName place = SplitPath(path);
    // recorder_ is replaced only after WriteSpinsTo succeeds, so a failure keeps recording to the
    // old file.
    moved = recorder_->WriteSpinsTo(std::move(place.folder), place.name);
  } catch (const tarvik::Failure& failure) {
    ShowFailure(saved.fileName(), failure);
    return;
  }
  // The new file holds the same results: the window's session moves to it
  // and plays on as it was.
  recorder_ = std::move(moved);
  file_shown_ = saved.fileName();
  file_behind_ = false;
  // The chooser is told only when the chosen folder is the held one.
  if (folder_path && folder_.IsFolderAt(FileLayerPath(saved.absolutePath()))) {
    player_.ListNewFile(FileLayerPath(saved.fileName()));
  }
  // The session moves to the new file by its absolute path and is replayed from the first spin.
  player_.PlayEntered(
      [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); }, true,
      WindowSession{
          WindowSession::Origin::kRecording,
          ResultsSource::AtPath(FileLayerPath(saved.absoluteFilePath()), saved.absoluteFilePath()),
          QString()});
  ShowState();
  // Steps that waited behind the failed file start now and are written to the new one.
  if (!waiting_.empty()) {
    const Step next = waiting_.front();
    waiting_.pop_front();
    Accept(next);
  }
}

void SpinPad::StopRecording() {
  recorder_.reset();
  entered_.clear();
  taken_back_.clear();
  waiting_.clear();
  start_results_.clear();
  session_.clear();
  file_behind_ = false;
  status_label_->clear();
  ShowState();
}

void SpinPad::ShowState() {
  const bool recording = Recording();
  start_row_->setVisible(!recording);
  const std::optional<WindowSession>& session = player_.session();
  const bool can_append = session.has_value() && model_.Loaded;
  append_button_->setEnabled(can_append);
  append_button_->setText(can_append ? tr("Дописать в «%1»").arg(session->file.ShownName())
                                     : tr("Дописать в загруженный файл"));
  take_back_button_->setEnabled(recording);
  bring_back_button_->setEnabled(recording && !taken_back_.empty());
  save_as_button_->setEnabled(recording && !Busy());
  if (!recording) {
    file_label_->setText(tr("Выберите, куда записывать спины."));
    limit_label_->hide();
    return;
  }
  QString text = tr("Запись в «%1»: спинов %2.").arg(file_shown_).arg(entered_.size());
  if (!entered_.empty()) text += tr(" Последний: %1.").arg(entered_.back());
  // Take-backs that are waiting are not counted as spins waiting to be written.
  const auto waiting = std::count_if(waiting_.begin(), waiting_.end(),
                                     [](const Step& s) { return s.kind != StepKind::kTakeBack; });
  if (waiting > 0) text += tr(" Ждут записи: %1.").arg(waiting);
  file_label_->setText(text);
  const size_t total = start_results_.size() + entered_.size();
  limit_label_->setVisible(total > static_cast<size_t>(tarvik::kMaxResults));
  // These are the spins beyond the window's limit; std::min keeps the unsigned subtraction from
  // going below zero. Example: with kMaxResults + 3 results, 3 are not played.
  const size_t not_played = total - std::min(total, static_cast<size_t>(tarvik::kMaxResults));
  limit_label_->setText(tr("Спины после %1-го записываются в файл, но в главном окне не играются "
                           "(их %2): окно показывает первые %1 результатов, как и при загрузке.")
                            .arg(tarvik::kMaxResults)
                            .arg(not_played));
  // file_behind_ stays set until a later write or a Save As succeeds.
  if (file_behind_) {
    status_label_->setText(
        tr("Файл отстаёт от записи: %1\nСпины сохранены здесь; каждый следующий спин пробует "
           "записать их снова, или сохраните их под другим именем («Сохранить как…»).")
            .arg(last_failure_ + QLatin1Char('.')));
  } else {
    status_label_->clear();
  }
}

void SpinPad::ShowFailure(const QString& what, const tarvik::Failure& failure) {
  ShowErrorBox(this, tr("Не удалось записать «%1»: %2.").arg(what, WriteFailureText(failure)));
}

void SpinPad::OfferSaveAs() {
  const QMessageBox::StandardButton answer = ShowMessageBox(
      this, QMessageBox::Critical,
      tr("Не удалось записать «%1»: %2.\n\nСпины остаются здесь и в главном окне. Сохранить всю "
         "запись в другой файл?")
          .arg(file_shown_, last_failure_),
      QMessageBox::Save | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) SaveAs();
  number_edit_->setFocus();  // the next spin is typed as before
}

bool SpinPad::HandleStepKey(const QKeyEvent& key) {
  // KeypadModifier is masked off so that it never stops a combination from matching.
  const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) {
    TakeBack();
    return true;
  }
  if ((key.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
      (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier)) {
    BringBack();
    return true;
  }
  return false;
}

bool SpinPad::eventFilter(QObject* watched, QEvent* event) {
  // close() runs the pad's closeEvent, which may refuse; if it does, the main window's close is
  // ignored.
  if (watched == parent() && event->type() == QEvent::Close && isVisible() && !close()) {
    // The pad kept its spins: the main window stays too.
    event->ignore();
    return true;
  }
  if (watched == number_edit_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The number's own undo would take these keys; they belong to the spins.
    if (event->type() == QEvent::ShortcutOverride) {
      const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
      if ((key->key() == Qt::Key_Z || key->key() == Qt::Key_Y) &&
          (modifiers & Qt::ControlModifier) != 0) {
        // Accepting the override asks for these keys as a KeyPress, and the branch below then
        // gives that KeyPress to the steps.
        event->accept();
        return true;
      }
    } else if (HandleStepKey(*key)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SpinPad::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A name free now, as a recording made since may have taken the last.
  ProposeName();
  // A number typed at once is a spin, never part of the file's name.
  number_edit_->setFocus();
}

void SpinPad::keyPressEvent(QKeyEvent* event) {
  if (HandleStepKey(*event)) return;
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  // Digits typed anywhere but the file's name go to the number.
  if (!event->text().isEmpty() && event->text().front().isDigit()) {
    number_edit_->setFocus();
    // insert() goes through the number field's validator and length limit, just as typing there
    // does.
    number_edit_->insert(event->text());
    return;
  }
  QWidget::keyPressEvent(event);
}

void SpinPad::closeEvent(QCloseEvent* event) {
  if (Recording() && (file_behind_ || Busy())) {
    // Wait for the write running; what it left undone is said.
    while (writing_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // When synced() is false, closing would drop spins that are not in the file, so the user must
  // confirm.
  if (Recording() && !recorder_->synced()) {
    if (ShowMessageBox(
            this, QMessageBox::Warning,
            tr("Не все спины записаны в файл «%1». Закрыть запись и потерять их?").arg(file_shown_),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
      event->ignore();
      return;
    }
  }
  StopRecording();
  event->accept();
}
