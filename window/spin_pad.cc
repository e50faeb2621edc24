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

namespace {

// The folder a path names its file in, held, and the file's name there.
struct FolderAndName {
  std::unique_ptr<tarvik::ResultsFolder> folder;
  std::string name;
};

FolderAndName SplitPath(const QString& path) {
  const QFileInfo info(path);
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
  BuildEntryRow();
  limit_label_ = new QLabel(this);
  limit_label_->setObjectName(QStringLiteral("WindowLimitNotice"));
  limit_label_->setWordWrap(true);
  layout->addWidget(limit_label_);
  status_label_ = new QLabel(this);
  status_label_->setObjectName(QStringLiteral("RecordingStatus"));
  status_label_->setWordWrap(true);
  layout->addWidget(status_label_);
  ProposeName();
  ShowState();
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
  number_edit_->setMaxLength(2);
  number_edit_->setFixedWidth(60);
  number_edit_->installEventFilter(this);
  connect(number_edit_, &QLineEdit::returnPressed, this, &SpinPad::EnterTyped);
  row->addWidget(number_edit_);
  take_back_button_ = new QPushButton(tr("Отменить"), this);
  take_back_button_->setObjectName(QStringLiteral("TakeBackButton"));
  take_back_button_->setFocusPolicy(Qt::NoFocus);
  connect(take_back_button_, &QPushButton::clicked, this, &SpinPad::TakeBack);
  row->addWidget(take_back_button_);
  row->addStretch(1);
  save_as_button_ = new QPushButton(tr("Сохранить как…"), this);
  save_as_button_->setObjectName(QStringLiteral("SaveAsButton"));
  save_as_button_->setFocusPolicy(Qt::NoFocus);
  connect(save_as_button_, &QPushButton::clicked, this, &SpinPad::SaveAs);
  row->addWidget(save_as_button_);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QString SpinPad::ProposedName(const tarvik::ResultsFolder& folder, const QDateTime& when) {
  const QString stem = when.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
  QString name = stem + QStringLiteral(".txt");
  for (int n = 2; tarvik::NameTaken(folder, FileLayerPath(name)); ++n) {
    name = QStringLiteral("%1-%2.txt").arg(stem).arg(n);
  }
  return name;
}

std::optional<QString> SpinPad::RecordingName(const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty() || name.startsWith(u'.')) return std::nullopt;
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return std::nullopt;
  }
  if (name.contains(QStringLiteral(".txt"), Qt::CaseInsensitive)) return name;
  return name + QStringLiteral(".txt");
}

void SpinPad::ProposeName() {
  if (Recording()) return;
  name_edit_->setText(ProposedName(folder_, QDateTime::currentDateTime()));
}

void SpinPad::StartNewFile() {
  if (Recording()) return;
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
  if (tarvik::NameTaken(folder_, name)) {
    status_label_->setText(tr("Файл «%1» уже есть: выберите другое имя или допишите в "
                              "загруженный файл.")
                               .arg(shown));
    return;
  }
  std::unique_ptr<tarvik::SpinRecorder> recorder;
  try {
    recorder = tarvik::SpinRecorder::CreateNew(folder_, name);
  } catch (const tarvik::Failure& failure) {
    ShowFailure(shown, failure);
    return;
  }
  file_shown_ = shown;
  Start(std::move(recorder), {});
  player_.PlayEntered(
      [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); }, true,
      WindowSession{WindowSession::Origin::kRecording, ResultsSource::InFolder(folder_, name),
                    QString()});
}

void SpinPad::AppendToLoadedFile() {
  const std::optional<WindowSession>& session = player_.session();
  if (Recording() || !session || !model_.Loaded) return;
  const ResultsSource& file = session->file;
  std::unique_ptr<tarvik::SpinRecorder> recorder;
  auto table = std::make_unique<tarvik::ResultArray>();
  int32_t count = 0;
  try {
    if (file.Folder() != nullptr) {
      recorder = tarvik::SpinRecorder::AppendTo(*file.Folder(), file.NameOrPath());
      count = tarvik::ReadResultsFile(*file.Folder(), file.NameOrPath(), *table);
    } else {
      FolderAndName place = SplitPath(ShownPath(file.NameOrPath()));
      recorder = tarvik::SpinRecorder::AppendTo(std::move(place.folder), place.name);
      count = tarvik::ReadResultsFile(file.NameOrPath(), *table);
    }
  } catch (const tarvik::ResultsWouldNotBeRead&) {
    status_label_->setText(tr("В файле «%1» данные кончаются раньше его конца (Ctrl-Z): "
                              "дописанное не прочтётся. Запишите спины в новый файл.")
                               .arg(file.ShownName()));
    return;
  } catch (const tarvik::Failure& failure) {
    ShowFailure(file.ShownName(), failure);
    return;
  }
  file_shown_ = file.ShownName();
  Start(std::move(recorder), std::vector<int32_t>(table->begin(), table->begin() + count));
}

void SpinPad::Start(std::unique_ptr<tarvik::SpinRecorder> recorder,
                    std::vector<int32_t> start_results) {
  recorder_ = std::move(recorder);
  start_results_ = std::move(start_results);
  session_ = start_results_;
  entered_.clear();
  waiting_.clear();
  file_behind_ = false;
  status_label_->clear();
  ShowState();
  number_edit_->setFocus();  // once enabled
}

void SpinPad::EnterTyped() {
  const QString typed = number_edit_->text();
  bool number = false;
  const int pocket = typed.toInt(&number);
  number_edit_->clear();
  if (!number) return;
  if (pocket > 36) {
    status_label_->setText(tr("%1: такого номера на колесе нет.").arg(typed));
    return;
  }
  Enter(pocket);
}

void SpinPad::Enter(int pocket) {
  if (!Recording()) return;
  if (Busy()) {
    waiting_.push_back(pocket);
    ShowState();
    return;
  }
  Accept(pocket);
}

void SpinPad::TakeBack() {
  if (!Recording()) return;
  if (!waiting_.empty() && waiting_.back().has_value()) {
    waiting_.pop_back();  // never taken: nothing to undo
    ShowState();
    return;
  }
  if (Busy()) {
    waiting_.push_back(std::nullopt);
    ShowState();
    return;
  }
  Accept(std::nullopt);
}

void SpinPad::Accept(std::optional<int32_t> step) {
  if (!step && entered_.empty()) {
    ShowState();
    return;
  }
  // What the window holds before the step, when it is still this recording's.
  const bool window_follows = tarvik::HoldsResults(model_, session_);
  if (step) {
    entered_.push_back(*step);
    const bool in_window = session_.size() < static_cast<size_t>(tarvik::kMaxResults);
    if (in_window) session_.push_back(*step);
    if (window_follows && in_window) {
      player_.PlayEntered(
          [this, spin = *step](tarvik::Display& display) {
            tarvik::PlayAddedResult(model_, display, spin);
          },
          false);
    } else if (!window_follows) {
      player_.PlayEntered(
          [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); },
          true);
    }
  } else {
    entered_.pop_back();
    const size_t in_window =
        std::min(start_results_.size() + entered_.size(), static_cast<size_t>(tarvik::kMaxResults));
    const bool window_changes = session_.size() != in_window;
    session_.resize(in_window);
    if (window_changes || !window_follows) {
      player_.PlayEntered(
          [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); },
          true);
    }
  }
  writing_ = true;
  tarvik::SpinRecorder* recorder = recorder_.get();
  writes_->Run(
      [recorder, step] {
        if (step) {
          recorder->Enter(*step);
        } else {
          recorder->TakeBack();
        }
      },
      [this](const std::optional<tarvik::Failure>& failure) { StepDone(failure); });
  ShowState();
}

void SpinPad::StepDone(const std::optional<tarvik::Failure>& failure) {
  writing_ = false;
  const bool newly_behind = failure && !file_behind_;
  file_behind_ = failure.has_value();
  if (failure) last_failure_ = ErrorBoxText(*failure);
  ShowState();
  emit StepWritten();
  if (newly_behind) ShowFailure(file_shown_, *failure);
  if (!waiting_.empty() && !writing_) {
    const std::optional<int32_t> next = waiting_.front();
    waiting_.pop_front();
    Accept(next);
  }
}

void SpinPad::SaveAs() {
  if (!Recording() || Busy()) return;
  QString proposed = file_shown_;
  if (const std::optional<std::string> folder = folder_.PathNow()) {
    proposed = QDir(ShownPath(*folder)).filePath(file_shown_);
  }
  const QString path = ask_save_path_(this, proposed);
  if (path.isEmpty()) return;
  std::unique_ptr<tarvik::SpinRecorder> moved;
  try {
    FolderAndName place = SplitPath(path);
    moved = recorder_->WriteSpinsTo(std::move(place.folder), place.name);
  } catch (const tarvik::Failure& failure) {
    ShowFailure(QFileInfo(path).fileName(), failure);
    return;
  }
  // The new file holds the spins entered alone: the window follows it.
  recorder_ = std::move(moved);
  file_shown_ = QFileInfo(path).fileName();
  start_results_.clear();
  session_.assign(
      entered_.begin(),
      entered_.begin() + static_cast<std::ptrdiff_t>(
                             std::min(entered_.size(), static_cast<size_t>(tarvik::kMaxResults))));
  file_behind_ = false;
  player_.PlayEntered(
      [this](tarvik::Display& display) { tarvik::ReplayResults(model_, display, session_); }, true,
      WindowSession{WindowSession::Origin::kRecording,
                    ResultsSource::AtPath(FileLayerPath(QFileInfo(path).absoluteFilePath()),
                                          QFileInfo(path).absoluteFilePath()),
                    QString()});
  ShowState();
}

void SpinPad::StopRecording() {
  recorder_.reset();
  entered_.clear();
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
  pockets_->setEnabled(recording);
  number_edit_->setEnabled(recording);
  take_back_button_->setEnabled(recording);
  save_as_button_->setEnabled(recording && !Busy());
  if (!recording) {
    file_label_->setText(tr("Выберите, куда записывать спины."));
    limit_label_->hide();
    return;
  }
  QString text = tr("Запись в «%1»: спинов %2.").arg(file_shown_).arg(entered_.size());
  if (!entered_.empty()) text += tr(" Последний: %1.").arg(entered_.back());
  const auto waiting = std::count_if(waiting_.begin(), waiting_.end(),
                                     [](const std::optional<int32_t>& s) { return s.has_value(); });
  if (waiting > 0) text += tr(" Ждут записи: %1.").arg(waiting);
  file_label_->setText(text);
  const size_t total = start_results_.size() + entered_.size();
  limit_label_->setVisible(total > static_cast<size_t>(tarvik::kMaxResults));
  limit_label_->setText(tr("Окно показывает первые %1 результатов файла, как и при загрузке; "
                           "файл пишется дальше (в нём их больше).")
                            .arg(tarvik::kMaxResults));
  if (file_behind_) {
    status_label_->setText(
        tr("Файл отстаёт от записи: %1\nСпины сохранены здесь; каждый следующий спин пробует "
           "записать их снова, или сохраните их под другим именем («Сохранить как…»).")
            .arg(last_failure_));
  } else {
    status_label_->clear();
  }
}

void SpinPad::ShowFailure(const QString& what, const tarvik::Failure& failure) {
  ShowErrorBox(this, tr("Не удалось записать «%1»:\n%2").arg(what, ErrorBoxText(failure)));
}

bool SpinPad::eventFilter(QObject* watched, QEvent* event) {
  // Backspace on an empty number takes the last spin back.
  if (watched == number_edit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace &&
      number_edit_->text().isEmpty()) {
    TakeBack();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SpinPad::keyPressEvent(QKeyEvent* event) {
  // Digits typed anywhere in the pad go to the number.
  if (Recording() && !event->text().isEmpty() && event->text().front().isDigit()) {
    number_edit_->setFocus();
    number_edit_->insert(event->text());
    return;
  }
  if (Recording() && event->key() == Qt::Key_Backspace) {
    TakeBack();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SpinPad::closeEvent(QCloseEvent* event) {
  if (Recording() && (file_behind_ || Busy())) {
    // Wait for the write running; what it left undone is said.
    while (writing_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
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
