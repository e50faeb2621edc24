// The bias monitor: its cells, its running e-values against the same
// figures computed from the counts, its take-back, its intervals, and, on
// simulated sessions, that it keeps its level however often it is read
// while a fixed-sample test read as often does not, and how soon it sees a
// biased pocket.
#include "analysis/monitor/bias_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "analysis/monitor/monitor_report.h"

namespace tarvik {
namespace {

// The simulations' sessions are cut by this in a build without
// optimisation, which runs them about ten times slower: 200 fair sessions
// still tell a level of 5 % from the chi-square's 46 %.
#ifdef NDEBUG
constexpr int kFewerUnoptimised = 1;
#else
constexpr int kFewerUnoptimised = 5;
#endif

constexpr std::array<Wheel, 3> kWheels = {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair};

// Results of a wheel whose pocket `hot` (-1: none) comes up with chance
// `hot_chance`, every other result of 0 to 36 equally often.
class Spinner {
 public:
  Spinner(uint64_t seed, int hot = -1, double hot_chance = 0)
      : random_(seed), hot_(hot), hot_chance_(hot_chance) {}
  int32_t operator()() {
    if (hot_ >= 0 && std::uniform_real_distribution<double>()(random_) < hot_chance_) return hot_;
    for (;;) {
      const auto r = static_cast<int32_t>(std::uniform_int_distribution<int>(0, 36)(random_));
      if (r != hot_) return r;
    }
  }

 private:
  std::mt19937_64 random_;
  int hot_;
  double hot_chance_;
};

TEST(MonitorCells, WeightsAndChancesAddUp) {
  for (const Wheel wheel : kWheels) {
    SCOPED_TRACE(WheelName(wheel));
    const std::vector<MonitorCell> cells = MonitorCells(wheel);
    double weights = 0, pockets = 0;
    std::array<double, 5> family_chance{};
    for (const MonitorCell& c : cells) {
      weights += c.weight;
      EXPECT_GT(c.weight, 0);
      EXPECT_EQ(c.fair, static_cast<double>(c.pockets) / PocketCount(wheel));
      EXPECT_DOUBLE_EQ(c.payout, 36.0 / c.pockets);
      family_chance[static_cast<size_t>(c.family)] += c.fair;
      if (c.family == CellFamily::kPocket) pockets += c.pockets;
      if (c.family != CellFamily::kArc) {
        EXPECT_EQ(static_cast<int>(c.results.size()),
                  c.family == CellFamily::kPocket ? 1 : c.pockets);
      }
    }
    EXPECT_NEAR(weights, 1, 1e-12);
    EXPECT_EQ(pockets, PocketCount(wheel));
    const double zeros = static_cast<double>(ZeroPockets(wheel)) / PocketCount(wheel);
    EXPECT_NEAR(family_chance[0], 1, 1e-12);
    EXPECT_NEAR(family_chance[1], 3 * (1 - zeros), 1e-12);  // three pairs
    EXPECT_NEAR(family_chance[2], 1 - zeros, 1e-12);
    EXPECT_NEAR(family_chance[3], 1 - zeros, 1e-12);
    const size_t arcs = wheel == Wheel::SingleZero ? 3 * 37 : 0;
    EXPECT_EQ(cells.size(), (wheel == Wheel::Fair ? 36u : 37u) + 12 + arcs);
  }
  // On the single-zero wheel each pocket is in 5 + 7 + 9 arcs.
  const std::vector<MonitorCell> cells = MonitorCells(Wheel::SingleZero);
  for (int r = 0; r <= 36; ++r) {
    const auto arcs = std::count_if(cells.begin(), cells.end(), [&](const MonitorCell& c) {
      return c.family == CellFamily::kArc &&
             std::find(c.results.begin(), c.results.end(), r) != c.results.end();
    });
    EXPECT_EQ(arcs, 21) << r;
  }
}

TEST(MixtureChances, LieAboveTheFairChanceInOrder) {
  for (const double p0 : {1 / 38.0, 1 / 37.0, 2 / 38.0, 12 / 37.0, 18 / 37.0, 0.5}) {
    const auto chances = MixtureChances(p0);
    EXPECT_GT(chances.front(), p0);
    EXPECT_TRUE(std::is_sorted(chances.begin(), chances.end()));
    EXPECT_LT(chances.back(), 1);
  }
}

// The running e-values are those computed from the counts, on every wheel,
// over a record long enough for refreshes and a hot pocket's rescaling.
TEST(BiasMonitor, RunningValuesMatchTheCounts) {
  struct Case {
    int hot;
    double chance;
    int spins;
  };
  for (const Wheel wheel : kWheels) {
    for (const Case& k : {Case{-1, 0, 3000}, Case{17, 0.2, 6000}}) {
      SCOPED_TRACE(std::string(WheelName(wheel)) + " hot " + std::to_string(k.hot));
      BiasMonitor monitor(wheel);
      Spinner spin(7, k.hot, k.chance);
      for (int i = 0; i < k.spins; ++i) monitor.Add(spin());
      const int64_t zeros_off = wheel == Wheel::Fair ? monitor.left_out() : 0;
      EXPECT_EQ(monitor.spins() + zeros_off, k.spins);
      double global = 0;
      for (size_t c = 0; c < monitor.cells().size(); ++c) {
        const double exact =
            CellLogEValue(monitor.cells()[c].fair, monitor.hits(c), monitor.spins());
        EXPECT_NEAR(monitor.CellLogE(c), exact, 1e-9 * std::max(1.0, std::abs(exact))) << c;
        global += monitor.cells()[c].weight * std::exp(exact);
      }
      EXPECT_NEAR(monitor.log_e_value(), std::log(global),
                  1e-9 * std::abs(std::log(global)) + 1e-9);
      EXPECT_EQ(monitor.history().size(), static_cast<size_t>(monitor.spins()));
    }
  }
}

TEST(BiasMonitor, TakeBackIsAsIfNeverPlayed) {
  std::vector<int32_t> results;
  Spinner spin(11, 5, 0.12);
  for (int i = 0; i < 1500; ++i) results.push_back(spin());
  for (const size_t kept : {size_t{0}, size_t{1}, size_t{700}, size_t{1499}}) {
    SCOPED_TRACE(kept);
    BiasMonitor taken_back;
    taken_back.Add(results);
    taken_back.KeepFirst(std::span(results).first(kept));
    BiasMonitor fresh;
    fresh.Add(std::span(results).first(kept));
    EXPECT_EQ(taken_back.spins(), fresh.spins());
    EXPECT_EQ(taken_back.alarm_spin(), fresh.alarm_spin());
    ASSERT_EQ(taken_back.history().size(), fresh.history().size());
    EXPECT_NEAR(taken_back.log_e_value(), fresh.log_e_value(), 1e-9);
    // Played on from there, both go the same way.
    taken_back.Add(std::span(results).subspan(kept));
    fresh.Add(std::span(results).subspan(kept));
    EXPECT_NEAR(taken_back.log_e_value(), fresh.log_e_value(), 1e-9);
    EXPECT_EQ(taken_back.alarm_spin(), fresh.alarm_spin());
  }
}

TEST(BiasMonitor, ResultsOffTheWheelAreLeftOut) {
  struct Case {
    Wheel wheel;
    std::vector<int32_t> results;
    int64_t spins, left_out;
  };
  const std::vector<Case> cases = {{Wheel::SingleZero, {0, 37, -1, 36}, 2, 2},
                                   {Wheel::DoubleZero, {0, 0, 99}, 2, 1},
                                   {Wheel::Fair, {0, 1, 0, 2}, 2, 2}};
  for (const Case& k : cases) {
    BiasMonitor monitor(k.wheel);
    monitor.Add(k.results);
    EXPECT_EQ(monitor.spins(), k.spins) << WheelName(k.wheel);
    EXPECT_EQ(monitor.left_out(), k.left_out) << WheelName(k.wheel);
  }
}

// Each end of an interval is where the mixture e-value meets 1 / alpha, and
// the middle is inside.
TEST(ConfidenceSequence, EndsAreWhereTheEValueMeetsTheLevel) {
  struct Case {
    int64_t hits, spins;
  };
  for (const Case& k :
       {Case{0, 10}, Case{3, 37}, Case{270, 10000}, Case{500, 10000}, Case{40, 40}}) {
    SCOPED_TRACE(std::to_string(k.hits) + " of " + std::to_string(k.spins));
    const double a = 1, b = 36, alpha = 0.05 / 74;
    const ChanceInterval interval = ConfidenceSequence(k.hits, k.spins, a, b, alpha);
    const double s = static_cast<double>(k.hits), f = static_cast<double>(k.spins - k.hits);
    const auto log_m = [&](double p) {
      return std::lgamma(a + s) + std::lgamma(b + f) - std::lgamma(a + b + s + f) -
             (std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b)) -
             (s > 0 ? s * std::log(p) : 0) - (f > 0 ? f * std::log1p(-p) : 0);
    };
    const double mle = s / (s + f);
    EXPECT_LE(interval.low, mle);
    EXPECT_GE(interval.high, mle);
    EXPECT_LT(log_m(std::clamp(mle, 1e-12, 1 - 1e-12)), -std::log(alpha));
    if (interval.low > 0) {
      EXPECT_NEAR(log_m(interval.low), -std::log(alpha), 1e-6);
    }
    if (interval.high < 1) {
      EXPECT_NEAR(log_m(interval.high), -std::log(alpha), 1e-6);
    }
  }
}

TEST(MonitorReport, KellyOnlyOnABiasShown) {
  struct Case {
    int hot;
    double chance;
    int spins;
    bool stake;
  };
  for (const Case& k :
       {Case{-1, 0, 5000, false}, Case{17, 1 / 20.0, 300, false}, Case{17, 0.1, 6000, true}}) {
    SCOPED_TRACE(k.chance);
    BiasMonitor monitor;
    Spinner spin(3, k.hot, k.chance);
    for (int i = 0; i < k.spins; ++i) monitor.Add(spin());
    const MonitorReport r = ReportMonitor(monitor);
    const CellFigures& best = r.figures[r.best];
    for (const CellFigures& f : r.figures) EXPECT_LE(f.edge_low, best.edge_low);
    EXPECT_EQ(r.kelly.has_value(), k.stake);
    if (k.stake) {
      EXPECT_GT(best.edge_low, 0);
      EXPECT_EQ(r.cells[r.best].family, CellFamily::kPocket);
      EXPECT_EQ(r.cells[r.best].index, 17);
      EXPECT_NEAR(*r.kelly, best.edge / 35, 1e-12);
      EXPECT_EQ(r.verdict, MonitorVerdict::kBias);
      EXPECT_EQ(r.cells[r.driver].index, 17);
    } else {
      EXPECT_LE(best.edge_low, 0);
    }
  }
}

// 1000 fair sessions of 5000 spins, each read after every spin: the share
// that ever raise the alarm stays at most alpha (within three standard
// errors), while the chi-square test of the 37 pockets at 5 %, read as often,
// cries bias in most of them. The figures go to the test's record
// (docs/BIAS_MONITOR.md quotes them).
TEST(BiasMonitorSimulation, FairSessionsKeepTheLevel) {
  constexpr int kSessions = 1000 / kFewerUnoptimised, kSpins = 5000;
  constexpr double kAlpha = 0.05;
  const double critical =
      boost::math::quantile(boost::math::complement(boost::math::chi_squared(36), kAlpha));
  int alarms = 0, chi_square_alarms = 0;
  for (int s = 0; s < kSessions; ++s) {
    BiasMonitor monitor(Wheel::SingleZero, kAlpha);
    Spinner spin(1000 + static_cast<uint64_t>(s));
    std::array<int64_t, 37> counts{};
    int64_t squares = 0;  // the sum of the counts' squares
    bool chi_square_alarm = false;
    for (int n = 1; n <= kSpins; ++n) {
      const int32_t r = spin();
      monitor.Add(r);
      squares += 2 * counts[static_cast<size_t>(r)] + 1;
      ++counts[static_cast<size_t>(r)];
      // sum (c - n/37)^2 / (n/37) = 37 sum c^2 / n - n
      const double statistic = 37.0 * static_cast<double>(squares) / n - n;
      if (statistic > critical && n >= 5 * 37) chi_square_alarm = true;
    }
    alarms += monitor.alarm_spin().has_value();
    chi_square_alarms += chi_square_alarm;
  }
  const double share = static_cast<double>(alarms) / kSessions;
  const double chi_share = static_cast<double>(chi_square_alarms) / kSessions;
  RecordProperty("monitor_false_alarms", alarms);
  RecordProperty("chi_square_false_alarms", chi_square_alarms);
  std::printf("false alarms in %d fair sessions of %d spins: monitor %d, chi-square %d\n",
              kSessions, kSpins, alarms, chi_square_alarms);
  EXPECT_LE(share, kAlpha + 3 * std::sqrt(kAlpha * (1 - kAlpha) / kSessions));
  EXPECT_GT(chi_share, 4 * kAlpha);
}

// The spin of the alarm in each of `sessions` sessions with pocket 17 at
// `chance`, watched for at most `spins` spins; 0 for none.
std::vector<int64_t> AlarmSpins(double chance, int sessions, int spins) {
  std::vector<int64_t> found;
  for (int s = 0; s < sessions; ++s) {
    BiasMonitor monitor;
    Spinner spin(5000 + static_cast<uint64_t>(s), 17, chance);
    for (int n = 0; n < spins && !monitor.alarm_spin(); ++n) monitor.Add(spin());
    found.push_back(monitor.alarm_spin().value_or(0));
  }
  return found;
}

int64_t Median(std::vector<int64_t> spins) {
  for (int64_t& s : spins) {
    if (s == 0) s = INT64_MAX;  // not found counts as later than any
  }
  std::sort(spins.begin(), spins.end());
  return spins[spins.size() / 2];
}

TEST(BiasMonitorSimulation, SeesAPocketAtOneInTwentyWithin5000Spins) {
  constexpr int kSessions = 1000 / kFewerUnoptimised;
  const std::vector<int64_t> spins = AlarmSpins(1 / 20.0, kSessions, 5000);
  const auto found = std::count_if(spins.begin(), spins.end(), [](int64_t s) { return s > 0; });
  RecordProperty("found", static_cast<int>(found));
  RecordProperty("median_spin", static_cast<int>(Median(spins)));
  std::printf("pocket at 1/20: alarm in %d of %d within 5000 spins, median spin %lld\n",
              static_cast<int>(found), kSessions, static_cast<long long>(Median(spins)));
  EXPECT_GE(found, kSessions * 9 / 10);
}

// A pocket at 1/30 is a smaller bias, seen about ten times later: 100
// sessions of up to 60000 spins, to keep the test's time near the others'.
TEST(BiasMonitorSimulation, SeesAPocketAtOneInThirty) {
  constexpr int kSessions = 100 / kFewerUnoptimised;
  const std::vector<int64_t> spins = AlarmSpins(1 / 30.0, kSessions, 60000);
  const auto found = std::count_if(spins.begin(), spins.end(), [](int64_t s) { return s > 0; });
  const int64_t median = Median(spins);
  RecordProperty("median_spin", static_cast<int>(median));
  std::printf("pocket at 1/30: alarm in %d of %d within 60000 spins, median spin %lld\n",
              static_cast<int>(found), kSessions, static_cast<long long>(median));
  EXPECT_GE(found, kSessions / 2);  // the median is inside
}

}  // namespace
}  // namespace tarvik
