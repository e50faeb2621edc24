// LuckRunner: measures luck off the window's thread, one run at a time.
//
// Request() asks for the luck of a session played under a system and table
// rules (the window's own play unless given), then the band of the random
// sessions' balance over the spins (LuckReport::band), and optionally first
// the chances of the risk box (RiskAnswer) where they are too slow for the
// window's thread. The random sessions are played once, keeping their
// balances at the band's spins: the figures are delivered as soon as they
// are ranked, the band some milliseconds later. A run still going for an
// older request is cancelled (through LuckOptions::cancel) and the newest
// request starts as soon as it has stopped, so only the latest session's
// report is ever delivered, through RiskMeasured(), Measured() and
// BandMeasured() in that order, on the runner's own thread, with Progress()
// before Measured(). The destructor cancels the run and waits for it, so
// the worker never outlives the runner; requests are copied, so nothing the
// caller passes need outlive the call.
#ifndef TARVIK_REPORT_WINDOW_SESSION_LUCK_RUNNER_H_
#define TARVIK_REPORT_WINDOW_SESSION_LUCK_RUNNER_H_

#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "analysis/luck/luck.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/odds/session_chances.h"
#include "analysis/odds/system_chains.h"
#include "report_window/module_export.h"

template <typename Job, typename Answer>
class NewestRun;

// The risk box's two figures, for a single- and a double-zero wheel, as
// ChancesOfSession (analysis/odds/session_chances.h) answers them: of a stake at
// or above the limit, or with rules that end a session early, of ending
// ruined or at the limit.
struct RiskAnswer {
  int64_t spins = 0;
  std::array<tarvik::RiskFigure, 2> risk{};  // single zero, double zero
};

// Works the risk box's figures out, on whatever thread calls it, with the
// chains' bounds for one system or for each of every system compared.
TARVIK_REPORT_MODULE_API RiskAnswer
MeasureRisk(const tarvik::SystemPlay& play, int64_t spins,
            tarvik::ChanceScope scope = tarvik::ChanceScope::kOneSystem);

class TARVIK_REPORT_MODULE_API LuckRunner : public QObject {
  Q_OBJECT

 public:
  // threads: how many the runs use (LuckOptions::threads, 0 for every core).
  explicit LuckRunner(int threads, QObject* parent = nullptr);
  ~LuckRunner() override;

  // with_risk: also the risk box's figures (MeasureRisk), first.
  void Request(const tarvik::SessionFigures& recorded, int64_t spins,
               const tarvik::SystemPlay& play = {}, bool with_risk = false);
  // Drops any pending or running request; nothing is delivered for it.
  void Cancel();

 signals:
  // The figures; report.band is empty.
  void Measured(const tarvik::LuckReport& report);
  // The same report with its band, after Measured().
  void BandMeasured(const tarvik::LuckReport& report);
  void RiskMeasured(const RiskAnswer& risk);
  // The share of the random sessions played, in percent.
  void Progress(int percent);

 private:
  struct Job {
    tarvik::SessionFigures recorded;
    int64_t spins = 0;
    tarvik::SystemPlay play;
    bool with_risk = false;
  };
  using Run = NewestRun<Job, std::optional<tarvik::LuckReport>>;

  int threads_;
  std::unique_ptr<Run> run_;
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_LUCK_RUNNER_H_
