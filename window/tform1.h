// TForm1: the program's main window.
//
// It shows the model's statistics in ten read-out fields, the history of
// results in ListBox1 (red, zero and black columns), five spin buttons, and a
// file chooser that appears to the right when the window is widened. It
// supplies the engine's two display operations and changes the model only
// through the engine's operations.
//
// Display writes are coalesced: InsertHistoryLine stores the row, and
// RefreshDisplay takes a copy of the ten figures; each handler shows both
// once before it returns. The window only repaints after a handler returns,
// so the user sees the same, and after a refused row the fields show what the
// last refresh took, as they would have had each refresh gone to the screen.
// No exception leaves a handler: a failure is shown in an error box.
//
// Lifetimes: the window keeps references to the model and to the folder, and
// uses both from any event until it is destroyed, so both must outlive the
// window (window/main.cc builds them before it and destroys them after it).
// The folder's handle must stay open for as long: every load from the
// chooser opens its file relative to that handle. The window owns every widget and
// model it creates (through Qt's parent links).
#ifndef TARVIK_WINDOW_TFORM1_H_
#define TARVIK_WINDOW_TFORM1_H_

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/display.h"
#include "core/model_state.h"
#include "core/results_reader.h"
#include "window/results_source.h"
#include "window/session_player.h"
#include "window/statistics_fields.h"

namespace tarvik {
class ResultsFolder;
}  // namespace tarvik
class EnterKeyButton;
class FileListModel;
class HistoryModel;
class QFont;
class QLineEdit;
class QAction;
class QListView;
class ReadingNotice;
class ReportHost;
class SpinPad;
struct CommandLineFile;

class TForm1 : public QWidget, public tarvik::Display, public SessionPlayer {
  Q_OBJECT

 public:
  // Outer window widths, the frame included: as designed, and with the file
  // chooser showing.
  static constexpr int kNarrowOuterWidth = 487;
  static constexpr int kWideOuterWidth = 599;
  // The dialog frame on each side, in pixels; the client area, Qt's width(),
  // is the outer width less 2 * kFrameThickness.
  static constexpr int kFrameThickness = 3;
  // Where the window's outer corner is placed when the whole window fits the
  // screen there; otherwise it moves just enough to fit
  // (window/window_placement.h).
  static constexpr QPoint kDesignedPlace{364, 173};
  // The client area's height, the same at either width.
  static constexpr int kClientHeight = 312;

  // Builds the window over the program's model. The file chooser lists the
  // folder once, when the window is first shown.
  TForm1(tarvik::ModelState& model, const tarvik::ResultsFolder& folder, QWidget* parent = nullptr);

  // For tests: the outer width as the user's window system would report it,
  // kNarrowOuterWidth or kWideOuterWidth.
  int OuterWidth() const { return width() + 2 * kFrameThickness; }

  // `tarvik FILE`: selects the file in the chooser when it is listed there,
  // then loads it as "Открыть" loads the chosen file (load, empty history,
  // refresh; a failure in the error box with what was shown kept). Call it
  // once the window has been shown, which is when the chooser reads the
  // folder. When the file's folder was entered, the window's folder is that
  // folder and the file is opened by its name through it; otherwise by its
  // path, which says why it cannot be had. A folder (`tarvik FOLDER`) loads
  // nothing; one that could not be entered is told in the error box.
  void SelectAndLoadFile(const CommandLineFile& file);

  void InsertHistoryLine(std::string_view text) override;
  void RefreshDisplay() override;

  // SessionPlayer, for the spin pad (window/spin_pad.h).
  const std::optional<WindowSession>& session() const override { return session_; }
  void ListNewFile(const std::string& name) override;
  void PlayEntered(const std::function<void(tarvik::Display&)>& play, bool from_first_spin,
                   const std::optional<WindowSession>& session = std::nullopt) override;
  // "Запись спинов…": opens the pad, or raises it.
  void OpenSpinPad();

 protected:
  void showEvent(QShowEvent* event) override;
  // The session analysis menu: right button, the menu key or Shift+F10.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private slots:
  void FormCreate();
  void Button1Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Label4DblClick();

 private:
  // The construction steps, in order.
  void SetUpWindow();
  void AddHistoryList();
  void AddStatisticsFields();
  void AddOpenFileButton();
  void AddSpinButtons();
  void AddFileChooser();
  void AddCaptions();
  void SetDesignedTabOrder();
  void AcceptDroppedFiles();
  void AddReportHost();
  void AddReadingNotice();
  void AddSpinPadEntry();
  void UseFormFont();
  EnterKeyButton* AddButton(const char* name, const QString& caption, QRect place,
                            const QFont& font);

  // What the handlers do for the user.
  void ShowFileChooser();
  void HideFileChooser();
  void PlaySpinsAndShow(int count);
  void PlayAllRemainingSpins();
  void LoadChosenFile();
  void ShowFiguresAgain();
  // "Открыть как список чисел": the file shown, loaded again as a plain list.
  void LoadAsNumberList();
  // A dropped file: loaded as "Открыть" loads the chosen one.
  void LoadFile(const QString& path);
  // The file of that name in the window's folder, opened through its handle.
  void LoadFileInFolder(const std::string& name, WindowSession::Origin origin);

  void SetOuterWidth(int outer_width);
  // Runs an action on the model, then shows what it recorded; any failure
  // ends up in the error box instead of leaving the handler.
  void RunAndShow(const std::function<void()>& action);
  // Shows the history rows and the figures recorded since the last call.
  void ShowPending();
  // The load of "Открыть", a drop, the command line and "Открыть как список
  // чисел": load with a progress dialog naming the file, make it the
  // window's session (from `origin`), empty the history, refresh. Loaded by
  // the window's rules, the file is then checked, and a misreading told
  // (ReadingNotice).
  enum class Rules { kWindow, kNumberList };
  void LoadAndShow(const ResultsSource& source, WindowSession::Origin origin, Rules rules);
  // Tells what the window's rules misread of the session's file (empty for
  // nothing) in the notice, the menu and the report, and keeps it with the
  // session. The window has a session then.
  // offer_number_list: whether "Открыть как список чисел" can read the file.
  void ShowReadingWarning(const QString& warning, bool offer_number_list);

  tarvik::ModelState& model_;
  const tarvik::ResultsFolder& folder_;
  std::array<QLineEdit*, kFieldCount> fields_{};  // Edit1 to Edit10
  QListView* history_view_ = nullptr;
  HistoryModel* history_ = nullptr;
  QListView* file_view_ = nullptr;
  FileListModel* files_ = nullptr;
  bool files_listed_ = false;
  bool refresh_pending_ = false;
  FieldArray refreshed_figures_{};  // the figures as the last RefreshDisplay found them
  ReportHost* report_host_ = nullptr;
  ReadingNotice* reading_notice_ = nullptr;  // over the history until the first spin
  QAction* number_list_action_ = nullptr;    // "Открыть как список чисел"
  // The last file loaded, or the pad's recording; the report's host reads it.
  std::optional<WindowSession> session_;
  SpinPad* spin_pad_ = nullptr;  // made when first opened
};

#endif  // TARVIK_WINDOW_TFORM1_H_
