// TForm1: the program's one window.
//
// It shows the model's statistics in ten read-out fields, the history of
// results in ListBox1 (red, zero and black columns), five spin buttons, and a
// file chooser that appears to the right when the window is widened. It
// supplies the engine's two display operations and changes the model only
// through the engine's operations.
//
// Display writes are coalesced: RefreshDisplay and InsertHistoryLine record
// what is to be shown, and each handler shows it once before it returns. The
// window only repaints after a handler returns, so the user sees the same.
// No exception leaves a handler: a failure is shown in an error box.
#ifndef TARVIK_UI_TFORM1_H_
#define TARVIK_UI_TFORM1_H_

#include <QWidget>
#include <array>
#include <functional>

#include "core/display.h"
#include "core/model_state.h"

class QLineEdit;
class QListView;
class QListWidget;
class HistoryModel;
class ReportHookup;

class TForm1 : public QWidget, public tarvik::Display {
  Q_OBJECT

 public:
  // Outer window widths: as designed, and with the file chooser showing.
  static constexpr int kNarrowWidth = 487;
  static constexpr int kWideWidth = 599;
  // The dialog frame on each side; the client area is Width - 2 * kFrame.
  static constexpr int kFrame = 3;

  // Builds the window over the program's model. The file chooser lists the
  // folder that is current now, once the window is first shown.
  explicit TForm1(tarvik::ModelState& model, QWidget* parent = nullptr);

  // The outer width as the user's window system would report it.
  int Width() const { return width() + 2 * kFrame; }

  void InsertHistoryLine(std::string_view text) override;
  void RefreshDisplay() override;

 public slots:
  void FormCreate();
  void Button1Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Label4DblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  // The session analysis menu: right button, the menu key or Shift+F10.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void SetWidth(int outer_width);
  // Runs an action on the model, then shows what it recorded; any failure
  // ends up in the error box instead of leaving the handler.
  void RunAndShow(const std::function<void()>& action);
  void ShowPending();
  void ShowErrorBox(const QString& message);
  // The context menu, the report window and the ledger's saving.
  void SetUpReport();

  tarvik::ModelState& model_;
  std::array<QLineEdit*, 10> edits_{};  // Edit1 to Edit10
  QListView* history_view_ = nullptr;
  HistoryModel* history_ = nullptr;
  QListWidget* file_list_ = nullptr;
  QString file_folder_;
  bool files_listed_ = false;
  bool refresh_pending_ = false;
  ReportHookup* report_ = nullptr;
};

#endif  // TARVIK_UI_TFORM1_H_
