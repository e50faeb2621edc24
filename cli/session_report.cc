#include "cli/session_report.h"

#include <memory>

#include "analysis/bets/pockets.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/odds/session_chances.h"
#include "analysis/systems/system_replay.h"
#include "cli/checked_output.h"
#include "cli/session_source.h"
#include "core/platform/results_folder.h"
#include "scripting/script_replay.h"

namespace tarvik {

namespace {

// folder, a "/" unless it already ends with one, and name; just the name in
// the current folder, as a user would type it.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == "." || folder == "./") return name;
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths) {
  std::vector<InputFile> files;
  for (const std::string& path : paths) {
    if (!IsFolderPath(path)) {
      files.push_back({path, std::nullopt});
      continue;
    }
    const ResultsFolder folder(path);
    if (!folder.is_open()) {
      files.push_back({path, folder.open_failure()});
      continue;
    }
    std::vector<std::string> names;
    try {
      names = folder.ListResultFiles();
    } catch (const EInOutError& error) {
      files.push_back({path, error});
      continue;
    }
    // Said rather than skipped: a folder given by mistake would otherwise
    // report nothing and succeed without a word.
    if (names.empty()) {
      files.push_back({path, Failure("the folder holds no results files (*.txt*)",
                                     Failure::Wording::kFragment)});
      continue;
    }
    for (const std::string& name : names) files.push_back({JoinPath(path, name), std::nullopt});
  }
  return files;
}

namespace {

// Bets on the layout are settled by the pocket that came, so every result
// must be one of the wheel's: a number above 36 that the window's rules read
// ("37", "99") is no 00 or 000, which only the plain format reads.
ResultsSink PocketsOnly(const ReportOptions& options, const ResultsSink& sink) {
  if (!options.bets) return sink;
  return [&options, sink, spin = int64_t{0}](std::span<const int32_t> results) mutable {
    for (const int32_t r : results) {
      ++spin;
      const bool pocket = r >= 0 && r < kPocketCodes &&
                          (r <= 36 || options.format == ResultsFormat::kPlain) &&
                          (PocketsOf(options.wheel) & PocketBit(r)) != 0;
      if (!pocket) {
        throw Failure("result " + std::to_string(r) + " of spin " + std::to_string(spin) +
                          " is not a pocket of the " + std::string(WheelPhrase(options.wheel)) +
                          ", on which --bet is played",
                      Failure::Wording::kFragment);
      }
    }
    if (sink) sink(results);
  };
}

// How the plain format reads a run of zeros: with bets, as the wheel's own
// zeros (00 stays 0 on a single-zero wheel, as a player writes it there);
// without, as 0 whatever its length, as today's reports read it and as the
// even chances and the window's progression, which lose on every zero
// alike, play it.
PlainResultsScanner::Zeros PlainZerosOf(const ReportOptions& options) {
  if (!options.bets) return PlainResultsScanner::Zeros::kAllZero;
  switch (options.wheel) {
    case Wheel::SingleZero:
      return PlainResultsScanner::Zeros::kSingleZero;
    case Wheel::DoubleZero:
      return PlainResultsScanner::Zeros::kDoubleZero;
    case Wheel::TripleZero:
      return PlainResultsScanner::Zeros::kTripleZero;
    case Wheel::Fair:
      break;
  }
  return PlainResultsScanner::Zeros::kAllZero;
}

// Reads the file's results into sink; the counts of what was given. Raises
// as ReplayFile.
SourceCounts ReadFileResults(const std::string& path, const ReportOptions& options,
                             bool validate_first, const ResultsSink& given_sink,
                             std::vector<std::string>& warnings) {
  const ResultsSink sink = PocketsOnly(options, given_sink);
  const PlainResultsScanner::Zeros zeros = PlainZerosOf(options);
  if (validate_first && options.format == ResultsFormat::kPlain) {
    const SourceCounts check = ReadWheelSource(path, options.format, 0, nullptr, zeros);
    if (check.format_error) throw *check.format_error;
  }
  SourceCounts counts = ReadWheelSource(path, options.format, options.ResultLimit(), sink, zeros);
  if (counts.format_error) throw *counts.format_error;
  if (auto warning = MissedNumbersWarning(path, counts)) warnings.push_back(*warning);
  if (auto warning = AboveWheelWarning(path, counts)) warnings.push_back(*warning);
  return counts;
}

}  // namespace

void ReplayFile(const std::string& path, const ReportOptions& options, SystemKind system,
                bool validate_first, const std::function<void(const LedgerRow&)>& on_row,
                std::vector<std::string>& warnings) {
  SystemLedgerRows rows(system, options.Side(), options.rules, on_row, options.bets);
  try {
    ReadFileResults(
        path, options, validate_first,
        [&](std::span<const int32_t> results) {
          for (const int32_t r : results) {
            if (!rows.Play(r)) return;
          }
        },
        warnings);
  } catch (const Failure&) {
    // The rows before the failure are given as they were without systems.
    rows.GiveHeld();
    throw;
  }
  rows.Finish();
}

void ReplayScriptFile(const std::string& path, const ReportOptions& options, ScriptSystem& script,
                      bool validate_first, const std::function<void(const LedgerRow&)>& on_row,
                      std::vector<std::string>& warnings) {
  ScriptReplay replay(script, options.rules, options.seed);
  std::optional<LedgerRow> held;  // a row is given once the next shows it was not the last
  try {
    ReadFileResults(
        path, options, validate_first,
        [&](std::span<const int32_t> results) {
          for (const int32_t r : results) {
            std::optional<LedgerRow> row = replay.Play(r);
            if (!row) return;
            if (held) on_row(*held);
            held = row;
          }
        },
        warnings);
  } catch (const ScriptError&) {
    throw;
  } catch (const Failure&) {
    if (held) on_row(*held);
    throw;
  }
  if (held) {
    if (!held->ended) held->ended = SessionEnd::kResultsUsedUp;
    on_row(*held);
  }
}

std::vector<ScriptSource> LoadScripts(const ReportOptions& options) {
  std::vector<ScriptSource> sources;
  for (const std::string& path : options.scripts) {
    sources.push_back(ReadScript(path));
    ScriptSystem script(sources.back(), options.wheel, options.zero_rule);
    script.Start(options.seed);
  }
  return sources;
}

namespace {

// Luck's options, its progress told as `done_before` and more of `total`.
LuckOptions LuckOptionsOf(const ReportOptions& options, const int64_t& done_before, int64_t total,
                          const ReportProgress& progress) {
  LuckOptions luck;
  luck.sessions = options.luck_sessions;
  luck.seed = options.seed;
  luck.wheel = options.wheel;
  if (progress) {
    luck.progress = [&done_before, total, progress](int64_t done) {
      progress("random sessions", done_before + done, total);
    };
  }
  return luck;
}

}  // namespace

FileReport ReportOnFile(const InputFile& input, const ReportOptions& options,
                        const ReportProgress& progress, std::vector<std::string>& warnings) {
  FileReport report;
  report.file = input.path;
  report.failure = input.failure;
  if (report.failure) return report;
  const std::vector<SystemKind> kinds = options.Systems();
  std::vector<SystemSession> sessions;
  sessions.reserve(kinds.size());
  for (const SystemKind kind : kinds) {
    sessions.emplace_back(kind, options.Side(), options.rules, options.bets);
  }
  std::vector<std::optional<int64_t>> out_of_range(kinds.size());
  // The scripts, each a system and a session of its own.
  const std::vector<ScriptSource> sources = LoadScripts(options);
  std::vector<std::unique_ptr<ScriptSystem>> scripts;
  std::vector<std::unique_ptr<ScriptSession>> script_sessions;
  for (const ScriptSource& source : sources) {
    scripts.push_back(std::make_unique<ScriptSystem>(source, options.wheel, options.zero_rule));
    script_sessions.push_back(
        std::make_unique<ScriptSession>(*scripts.back(), options.rules, options.seed));
  }
  std::vector<std::optional<int64_t>> script_out_of_range(sources.size());
  try {
    const SourceCounts counts = ReadFileResults(
        input.path, options, false,
        [&](std::span<const int32_t> results) {
          for (size_t i = 0; i < sessions.size(); ++i) {
            if (out_of_range[i]) continue;
            try {
              for (const int32_t r : results) {
                if (!sessions[i].Play(r)) break;
              }
            } catch (const FiguresOutOfRange& stop) {
              // One system alone cannot stop a comparison of all of them.
              if (!options.compare) throw;
              out_of_range[i] = stop.spin();
            }
          }
          for (size_t i = 0; i < script_sessions.size(); ++i) {
            if (script_out_of_range[i]) continue;
            try {
              for (const int32_t r : results) {
                if (!script_sessions[i]->Play(r)) break;
              }
            } catch (const FiguresOutOfRange& stop) {
              if (!options.compare) throw;
              script_out_of_range[i] = stop.spin();
            }
          }
        },
        warnings);
    report.results = counts.delivered;
    report.above_36 = counts.above_36;
  } catch (const OutputFailure&) {
    throw;  // the run stops: not a file that could not be read
  } catch (const ScriptError&) {
    throw;  // the script's, not the file's
  } catch (const Failure& failure) {
    report.failure = failure;
    return report;
  }
  const int64_t n = report.results;
  ChainOptions chains = options.Chains();
  if (progress) {
    chains.progress = [&](int64_t done, int64_t total) {
      progress("exact chance, spins", done, total);
    };
    chains.estimate_progress = [&](int64_t done, int64_t total) {
      progress("estimated chance, random sessions", done, total);
    };
  }
  const int64_t all_sessions = options.luck_sessions * static_cast<int64_t>(kinds.size());
  int64_t luck_done = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    SystemReport& system = report.systems.emplace_back();
    system.system = kinds[i];
    system.summary = sessions[i].Summary();
    system.out_of_range_at = out_of_range[i];
    // Bets on the layout, when given, take the even chance's place in the
    // chains and the samplers alike.
    const SystemPlay play{kinds[i], options.Side(), options.rules, options.bets};
    system.chances = ChancesOfSession(play, options.wheel, n, chains);
    if (options.luck_sessions > 0 && !system.out_of_range_at) {
      system.luck =
          MeasureSystemLuck(FiguresOf(system.summary), n,
                            LuckOptionsOf(options, luck_done, all_sessions, progress), play);
      luck_done += options.luck_sessions;
    }
  }
  for (size_t i = 0; i < scripts.size(); ++i) {
    SystemReport& system = report.systems.emplace_back();
    system.script = scripts[i]->name();
    system.summary = script_sessions[i]->Summary();
    system.expected_loss = script_sessions[i]->ExpectedLoss();
    system.out_of_range_at = script_out_of_range[i];
    // The odds are always estimated, from random sessions; luck, as for a
    // built-in system, unless the figures left 64 bits.
    LuckOptions luck;
    luck.sessions = system.out_of_range_at ? 0 : options.luck_sessions;
    luck.seed = options.seed;
    luck.wheel = options.wheel;
    const int64_t sessions = std::max(luck.sessions, chains.sessions);
    if (progress) {
      luck.progress = [&](int64_t done) {
        progress("random sessions of " + system.Name(), done, sessions);
      };
    }
    const ScriptPlay play{sources[i], options.wheel, options.zero_rule, options.rules};
    ScriptSessionsReport played =
        MeasureScriptSessions(play, FiguresOf(system.summary), n, luck, chains.sessions);
    system.luck = std::move(played.luck);
    system.script_odds = played.odds;
  }
  return report;
}

}  // namespace tarvik
