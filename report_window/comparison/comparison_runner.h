// ComparisonRunner: the comparison's slow figures off the window's thread:
// for every system, under the same rules, the chance of the risk column
// (MeasureRisk's single-zero figure) and the luck rank of its final balance
// (MeasureSystemLuck, as tarvik-report ranks it).
//
// Request() cancels whatever runs and starts over for the new session once
// it has stopped; each system's figures arrive through Measured() as soon as
// they are known (every chance first, they are quick, then the lucks), on
// the runner's thread, with Progress() in between. Nothing of an older
// request is delivered after a newer one. The destructor cancels the run and
// waits for it; requests are copied.
#ifndef TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_RUNNER_H_
#define TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_RUNNER_H_

#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "analysis/luck/luck.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/betting_system.h"
#include "report_window/module_export.h"
#include "report_window/rules/report_rules.h"

template <typename Job, typename Answer>
class NewestRun;

struct SystemOdds {
  size_t system = 0;  // index into tarvik::kAllSystems
  // One of the two is set in each answer.
  std::optional<tarvik::ChainFigure> chance;
  tarvik::ChainMethod method = tarvik::ChainMethod::kExact;
  std::optional<tarvik::LuckReport> luck;
};

class TARVIK_REPORT_MODULE_API ComparisonRunner : public QObject {
  Q_OBJECT

 public:
  using Figures = std::array<tarvik::SessionFigures, tarvik::kAllSystems.size()>;

  explicit ComparisonRunner(int threads, QObject* parent = nullptr);
  ~ComparisonRunner() override;

  // recorded: each system's figures on the session, in kAllSystems' order.
  void Request(const Figures& recorded, int64_t spins, const ReportRules& rules);
  void Cancel();

 signals:
  void Measured(const SystemOdds& odds);
  void Progress(int percent);

 private:
  struct Job {
    Figures recorded;
    int64_t spins = 0;
    ReportRules rules;
  };
  using Run = NewestRun<Job, void>;

  int threads_;
  std::unique_ptr<Run> run_;
};

#endif  // TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_RUNNER_H_
