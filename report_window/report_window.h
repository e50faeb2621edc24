// ReportWindow: the report on the session being replayed, a window of its
// own beside the main window, for the spins played so far. It holds the
// pages: "Сессия" (SessionPage: the charts, summary, luck and risk),
// "Сравнение" (ComparisonPage: every system on the same spins, built the
// first time it is shown) and "Колесо" (WheelPage: whether the wheel is
// fair); above them a reading warning and a RulesPanel, below them the
// report's actions ("Сохранить отчёт…", through a ReportSaver).
//
// The panel names the betting system and table rules the spins are replayed
// under (the main window's own play by default, where the report is the
// window's session exactly); changing one replays them at once on every
// page. The main window's own figures never change with the panel.
//
// It is built into the report module (window/report_module_loader.h loads
// it), which exports it for the tests. ShowSession() copies the results
// played (the ledger is replayed through analysis/, never read from the
// window), so the model need only outlive the call. Luck and any slow
// figure run off the window's thread only while the window is on screen;
// hiding it cancels them. The window's parent is the main window, which it
// must not outlive.
#ifndef TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
#define TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_

#include <functional>
#include <vector>

#include "analysis/luck/luck.h"
#include "core/model_state.h"
#include "report_window/module_export.h"
#include "report_window/report_view.h"
#include "report_window/rules/report_rules.h"
#include "report_window/saving/report_saver.h"

class ComparisonPage;
class QLabel;
class QTabWidget;
class RulesPanel;
class ReportSaver;
class SessionPage;
class WheelPage;

class TARVIK_REPORT_MODULE_API ReportWindow : public ReportView {
  Q_OBJECT
  // For tests that load the module rather than link it: SpinsShown,
  // LuckShown and BandShown by name.
  Q_PROPERTY(qint64 spinsShown READ SpinsShown)
  Q_PROPERTY(bool luckShown READ LuckShown)
  Q_PROPERTY(bool bandShown READ BandShown)

 public:
  // The table limit the risk part starts with.
  static constexpr int kDefaultTableLimit = 1000;
  static_assert(kDefaultTableLimit == ReportRules::kDefaultTableLimit);
  // The least size of the window; below the report's own it scrolls.
  static constexpr QSize kLeastSize{420, 320};

  explicit ReportWindow(QWidget* main_window);
  ~ReportWindow() override;

  void ShowSession(const tarvik::ModelState& model, const QString& file_name) override;
  void SetReadingWarning(const QString& warning) override;
  std::optional<tarvik::SystemPlay> ChosenPlay() const override;

  // For tests and benchmarks: the spins the window shows, and whether their
  // luck is on screen.
  qint64 SpinsShown() const { return static_cast<qint64>(results_.size()); }
  bool LuckShown() const;
  // The rules panel, and the comparison page once it has been shown.
  RulesPanel* Rules() const { return rules_panel_; }
  ComparisonPage* Comparison() const { return comparison_; }
  // The band last shown behind the balance line (empty while luck runs; it
  // comes just after the luck figures, from the same random sessions).
  const tarvik::BalanceBand& Band() const;
  bool BandShown() const;

  // For tests: who is asked where a chart or the report is saved (a file
  // dialog unless set).
  void SetSavePathAsker(SavePathAsker asker);
  // The whole report as one self-contained HTML page, as "Сохранить отчёт…"
  // saves it: the file, the system and every rule, how the session ended,
  // and every page's figures, whichever page is in front (the comparison is
  // built for it if it never was shown).
  QByteArray SavedHtml();

 signals:
  // For tests: luck has just been shown.
  void LuckUpdated();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // Replays the spins played under the panel's rules, on every page.
  void Replay();
  QWidget* BuildReadingWarning();

  RulesPanel* rules_panel_ = nullptr;
  QTabWidget* pages_ = nullptr;
  SessionPage* session_ = nullptr;        // the "Сессия" page
  ComparisonPage* comparison_ = nullptr;  // the "Сравнение" page, once shown
  WheelPage* wheel_page_ = nullptr;       // the "Колесо" page
  QLabel* reading_warning_ = nullptr;     // at the top, hidden while empty
  ReportSaver* saver_ = nullptr;

  std::function<void()> build_comparison_;  // builds the comparison page, once
  QString file_name_;                       // the results file's, for the title
  std::vector<int32_t> results_;            // the spins played, as results
  ReportRules rules_;                       // those of the replay shown
};

#endif  // TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
