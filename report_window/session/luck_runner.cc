/*
 * MeasureRisk works out both wheels' risk figures on the calling thread. LuckRunner owns a
 * NewestRun: its worker lambda handles one Job off the window's thread, and its finishing lambda
 * emits BandMeasured. The worker may measure risk first, then plays the random sessions while
 * keeping paths. It posts RiskMeasured, Progress and Measured through the task and returns the
 * report with its band. Request() and Cancel() only forward to the run.
 */
#include "report_window/session/luck_runner.h"

#include <utility>

#include "report_window/common/newest_run.h"

RiskAnswer MeasureRisk(const tarvik::SystemPlay& play, int64_t spins, tarvik::ChanceScope scope) {
  RiskAnswer answer;
  answer.spins = spins;
  const tarvik::ChainOptions chains = tarvik::DefaultChainOptions(scope);
  const tarvik::Wheel wheels[] = {tarvik::Wheel::SingleZero, tarvik::Wheel::DoubleZero};
  // Index w follows wheels[] and RiskAnswer::risk: 0 is single zero, 1 double zero.
  for (size_t w = 0; w < 2; ++w) {
    // The report always names a table limit, so there is always a risk.
    answer.risk[w] = tarvik::ChancesOfSession(play, wheels[w], spins, chains)
                         .Risk()
                         .value_or(tarvik::RiskFigure{});
  }
  return answer;
}

LuckRunner::LuckRunner(int threads, QObject* parent) : QObject(parent), threads_(threads) {
  run_ = std::make_unique<Run>(
      this,
      [this](const Job& job, const Run::Task& task) {
        tarvik::LuckOptions options;
        options.threads = threads_;
        options.cancel = task.Flag();
        // sessions is copied when the callback is made; e.g. 250 of 1000 done gives 25 percent.
        options.progress = [this, &task, sessions = options.sessions](int64_t done) {
          const int percent = static_cast<int>(100 * done / sessions);
          task.Post([this, percent] { emit Progress(percent); });
        };
        if (job.with_risk) {
          const RiskAnswer risk = MeasureRisk(job.play, job.spins);
          // A request dropped after the risk step returns nothing, so none of its signals follow.
          if (task.Dropped()) return std::optional<tarvik::LuckReport>();
          task.Post([this, risk] { emit RiskMeasured(risk); });
        }
        std::optional<tarvik::LuckWithPaths> kept =
            tarvik::MeasureSystemLuckKeepingPaths(job.recorded, job.spins, options, job.play);
        if (!kept || task.Dropped()) return std::optional<tarvik::LuckReport>();
        // The figures at once; the band's sorting follows.
        task.Post([this, luck = kept->luck] { emit Measured(luck); });
        // The filled report goes back to the finishing lambda, which emits it as BandMeasured.
        kept->luck.band = kept->Band();
        return std::optional<tarvik::LuckReport>(std::move(kept->luck));
      },
      [this](std::optional<tarvik::LuckReport> report) {
        if (report) emit BandMeasured(*report);
      });
}

// run_ cancels the run and waits for it.
LuckRunner::~LuckRunner() = default;

void LuckRunner::Request(const tarvik::SessionFigures& recorded, int64_t spins,
                         const tarvik::SystemPlay& play, bool with_risk) {
  run_->Request(Job{recorded, spins, play, with_risk});
}

void LuckRunner::Cancel() { run_->Drop(); }
