// SpinPad: the "Запись спинов" window. The player records spins as they
// come: a click on a pocket (window/pocket_grid.h), or a number typed and
// Enter. The pad opens with the focus on the number, so the first spin
// typed is never lost: entered before a file is chosen, it starts a new one
// under the name proposed (or typed). Ctrl+Z or "Отменить" takes back the
// last spin, as often as wanted, back to the recording's start; Ctrl+Shift+Z
// or "Вернуть" brings back what was taken, until a new spin is entered.
// Backspace only edits the number. Escape closes the pad. F1 shows a short
// help (window/spin_pad_help.h), which the pad's menu offers too.
//
// A recording writes a results file (core/spin_recorder.h): a new one in the
// chooser's folder, named as the player likes (proposed from the date and
// time, "2026-12-14-2130.txt"), which the chooser lists at once, or the file
// the main window has loaded, continued at its end. Starting a new file
// while the main window shows a session asks first, as the new file takes
// its place. Each spin entered is played at once in the main window
// (SessionPlayer::PlayEntered), which shows the file's results played to
// their end, as loading the file and "Все спины" would; the report follows.
// Past kMaxResults results the window stays at its first kMaxResults, as
// for any file, and the pad says that the later spins are recorded but not
// played; the file goes on growing.
//
// The write and its flush run off the interface thread (BackgroundWrites),
// after the main window has been told to repaint; a spin entered meanwhile
// waits, shown as waiting, and is taken only once the write before it is on
// disk. A write that fails is told once, in words (WriteFailureText), and
// "Сохранить как…" is offered at once; the spins stay in the pad (and in the
// main window), each later step tries to bring the file up to date.
// "Сохранить как…" saves the whole recording (what the file held before and
// every spin) under another name, replacing a file only all at once, and
// the recording goes on there; it never proposes the file being recorded.
//
// Closing: the pad asks before it drops spins not yet in the file. Closing
// the main window closes the pad first, and the answer "Нет" keeps both
// windows open; so the program ends only as its last window closes.
//
// Lifetimes: a child window of the main window, which it must not outlive;
// the model and the chooser's folder must outlive it, as they outlive the
// main window.
#ifndef TARVIK_WINDOW_SPIN_PAD_H_
#define TARVIK_WINDOW_SPIN_PAD_H_

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/failure.h"
#include "core/model_state.h"
#include "window/session_player.h"

namespace tarvik {
class ResultsFolder;
class SpinRecorder;
}  // namespace tarvik
class BackgroundWrites;
class QLabel;
class QLineEdit;
class QPushButton;
class PocketGrid;

class SpinPad : public QWidget {
  Q_OBJECT

 public:
  // Asks where to save, proposing a path; empty when cancelled.
  using SavePathAsker = std::function<QString(QWidget* parent, const QString& proposed)>;

  // `main_window` is the pad's parent, and `player` plays what is entered
  // (the main window is both).
  SpinPad(QWidget& main_window, SessionPlayer& player, tarvik::ModelState& model,
          const tarvik::ResultsFolder& folder);
  ~SpinPad() override;

  // "2026-12-14-2130.txt" for that moment; with "-2", "-3", ... before
  // ".txt" while the name is taken in the folder.
  static QString ProposedName(const tarvik::ResultsFolder& folder, const QDateTime& when);

  // The name "Сохранить как…" proposes for a copy of `shown`: "evening-2.txt",
  // "-3", ... while the name is taken in the folder; never `shown` itself.
  static QString ProposedCopyName(const tarvik::ResultsFolder& folder, const QString& shown);

  // The file name a typed name records to, in the chooser's folder: trimmed,
  // with ".txt" added when it holds none (in any case), so the chooser lists
  // the file. None for a name the chooser would not list or that would leave
  // the folder: empty, starting with ".", or holding "/", "\\" or a control
  // character.
  static std::optional<QString> RecordingName(const QString& typed);

  // Offers a new name again, as the pad does when it opens.
  void ProposeName();

  // For tests: whether a write is running or a step waits for one.
  bool Busy() const { return writing_ || !waiting_.empty(); }
  // For tests: the spins "Вернуть" would bring back, the last first.
  const std::vector<int32_t>& TakenBack() const { return taken_back_; }
  bool Recording() const { return recorder_ != nullptr; }
  const std::vector<int32_t>& Entered() const { return entered_; }
  // For tests: replaces the file dialog of "Сохранить как…".
  void SetSavePathAsker(SavePathAsker asker) { ask_save_path_ = std::move(asker); }

 signals:
  // A step's write has ended, on disk or failed (for tests).
  void StepWritten();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStartRow();
  void BuildEntryRow();
  // What the player asks of the recording, in the order asked.
  enum class StepKind { kSpin, kTakeBack, kBringBack };
  struct Step {
    StepKind kind;
    int32_t spin = 0;  // for kSpin
  };

  void StartNewFile();
  void AppendToLoadedFile();
  void Start(std::unique_ptr<tarvik::SpinRecorder> recorder, std::vector<int32_t> start_results);
  // Whether the main window may show a new recording instead of its session.
  bool MayReplaceSession();
  void EnterTyped();
  void Enter(int pocket);
  void TakeBack();
  void BringBack();
  void Ask(Step step);
  void Accept(Step step);
  void StepDone(const std::exception_ptr& failure);
  void SaveAs();
  void StopRecording();
  void ShowState();
  void ShowFailure(const QString& what, const tarvik::Failure& failure);
  // The box of a write that failed while recording (last_failure_ says
  // why), which offers "Сохранить как…".
  void OfferSaveAs();
  // Whether a key is the take-back's (Ctrl+Z) or the bring-back's
  // (Ctrl+Shift+Z, Ctrl+Y) and was handled.
  bool HandleStepKey(const QKeyEvent& key);

  SessionPlayer& player_;
  tarvik::ModelState& model_;
  const tarvik::ResultsFolder& folder_;
  BackgroundWrites* writes_;
  SavePathAsker ask_save_path_;

  QWidget* start_row_ = nullptr;
  QLineEdit* name_edit_ = nullptr;
  QPushButton* append_button_ = nullptr;
  QLabel* file_label_ = nullptr;
  PocketGrid* pockets_ = nullptr;
  QLineEdit* number_edit_ = nullptr;
  QPushButton* take_back_button_ = nullptr;
  QPushButton* bring_back_button_ = nullptr;
  QPushButton* save_as_button_ = nullptr;
  QLabel* limit_label_ = nullptr;
  QLabel* status_label_ = nullptr;

  // Used by the write thread while writing_, by this thread otherwise.
  std::unique_ptr<tarvik::SpinRecorder> recorder_;
  QString file_shown_;                  // the file's name for people
  std::vector<int32_t> start_results_;  // what the file held before, as the window reads it
  std::vector<int32_t> entered_;        // the spins taken, in order
  std::vector<int32_t> session_;        // start_results_ then entered_, as the window plays them
  std::vector<int32_t> taken_back_;     // what "Вернуть" brings back, the last first
  std::deque<Step> waiting_;            // steps asked during a write
  bool writing_ = false;
  bool file_behind_ = false;  // a write failed and none has succeeded since
  QString last_failure_;
};

#endif  // TARVIK_WINDOW_SPIN_PAD_H_
