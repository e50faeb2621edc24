/*
 * Writes one file's object for the summary report through JsonWriter, so the key order set here is
 * the output's. WriteFile picks one of three shapes: an error, a comparison with the shared bets
 * and rules and a "systems" array, or one system's members inline. WriteSystemMembers writes the
 * session figures, then in fixed order the risk, odds, script odds and luck blocks a report
 * carries. ReportJson writes at depth 0, for JsonArrayStream::Add; AppendReportJson takes the
 * depth.
 */
#include "cli/json_output.h"

#include <array>

#include "analysis/systems/betting_system.h"
#include "cli/json_writer.h"

namespace tarvik {

namespace {

// A level, or null at or past the stake ceiling, where a system's counter
// stops while its losses go on: the number there is not the level.
void LevelField(JsonWriter& json, std::string_view key, int64_t level) {
  json.Key(key);
  if (level >= BettingSystem::kStakeCeiling) {
    json.Null();
  } else {
    json.Integer(level);
  }
}

// Each percentile becomes a key made of "p" and its number, a percentile of 95 giving "p95";
// levels routes the values through LevelField so that ones at the ceiling become null, which only
// largest_level asks for.
void WriteFigure(JsonWriter& json, std::string_view key, const FigureLuck& luck,
                 bool levels = false) {
  json.ObjectField(key, [&] {
    json.Field("rank", luck.rank);
    for (size_t i = 0; i < kLuckPercentiles.size(); ++i) {
      const std::string name = std::string("p").append(std::to_string(kLuckPercentiles[i]));
      if (levels) {
        LevelField(json, name, luck.percentiles[i]);
      } else {
        json.Field(name, luck.percentiles[i]);
      }
    }
  });
}

// unit and at_limit are always written; each optional rule appears only when set, so a missing key
// means no such rule.
void WriteRules(JsonWriter& json, const TableRules& rules) {
  json.ObjectField("rules", [&] {
    json.Field("unit", rules.unit);
    if (rules.table_limit) json.Field("table_limit", *rules.table_limit);
    json.Field("at_limit", AtLimitName(rules.at_limit));
    if (rules.bankroll) json.Field("bankroll", *rules.bankroll);
    if (rules.stop_loss) json.Field("stop_loss", *rules.stop_loss);
    if (rules.take_profit) json.Field("take_profit", *rules.take_profit);
  });
}

// What every system but triangular bets: its side, or the bets on the
// layout as the ledger names them, the wheel and the zero rule.
void WriteBets(JsonWriter& json, const ReportOptions& options) {
  // Without bets only the side is written; with them the house edge is that of these bets on the
  // chosen wheel.
  if (!options.bets) {
    json.Field("side", SideName(options.Side()));
    return;
  }
  json.Field("bets", options.bets->Name());
  json.Field("wheel", WheelName(options.wheel));
  json.Field("zero_rule", ZeroRuleName(options.zero_rule));
  json.Field("house_edge", options.bets->Edge(options.wheel).Value());
}

// Every method but kExact is called an estimate.
std::string_view MethodName(ChainMethod method) {
  return method == ChainMethod::kExact ? "exact" : "estimate";
}

// An exact figure is its value; an estimate adds its standard error and 95 %
// interval.
void WriteChainFigure(JsonWriter& json, std::string_view key, const ChainFigure& figure,
                      ChainMethod method) {
  json.ObjectField(key, [&] {
    json.Field("value", figure.value);
    // Only the Monte Carlo method gets the error and interval keys; any other method writes the
    // value alone.
    if (method == ChainMethod::kMonteCarlo) {
      json.Field("standard_error", figure.standard_error);
      json.Field("low", figure.low);
      json.Field("high", figure.high);
    }
  });
}

// Keys for SessionEnd, in its order.
constexpr std::array<const char*, 5> kEndKeys = {"results_used_up", "ruined", "limit", "stop_loss",
                                                 "take_profit"};

void WriteOdds(JsonWriter& json, const SessionOdds& odds, int64_t spins,
               const ReportOptions& options) {
  json.ObjectField("odds", [&] {
    json.Field("spins", spins);
    json.Field("wheel", WheelName(options.wheel));
    json.Field("method", MethodName(odds.method));
    // sessions and seed appear only for an estimate; the seed is the options', not one kept in the
    // odds.
    if (odds.method == ChainMethod::kMonteCarlo) {
      json.Field("sessions", odds.sessions);
      json.Field("seed", options.seed);
    }
    json.ObjectField("ends", [&] {
      // kEndKeys[e] names odds.ends[e], so keys pair with ends by index, and only these five ends
      // are written.
      for (size_t e = 0; e < kEndKeys.size(); ++e) {
        WriteChainFigure(json, kEndKeys[e], odds.ends[e], odds.method);
      }
    });
    WriteChainFigure(json, "final_balance", odds.final_balance, odds.method);
    WriteChainFigure(json, "turnover", odds.turnover, odds.method);
  });
}

// A script's odds, estimated from random sessions, the script's own end
// among them.
void WriteScriptOdds(JsonWriter& json, const ScriptOdds& odds, const ReportOptions& options) {
  json.ObjectField("odds", [&] {
    json.Field("spins", odds.spins);
    json.Field("wheel", WheelName(options.wheel));
    json.Field("method", MethodName(ChainMethod::kMonteCarlo));
    json.Field("sessions", odds.sessions);
    // Unlike WriteOdds, the seed comes from the script's odds.
    json.Field("seed", odds.seed);
    json.ObjectField("ends", [&] {
      for (size_t e = 0; e < kEndKeys.size(); ++e) {
        WriteChainFigure(json, kEndKeys[e], odds.ends[e], ChainMethod::kMonteCarlo);
      }
      // The script's own end is read through Chance rather than from ends, and sits after the five
      // shared keys.
      WriteChainFigure(json, "script_stopped", odds.Chance(SessionEnd::kScriptStopped),
                       ChainMethod::kMonteCarlo);
    });
    WriteChainFigure(json, "final_balance", odds.final_balance, ChainMethod::kMonteCarlo);
    WriteChainFigure(json, "turnover", odds.turnover, ChainMethod::kMonteCarlo);
  });
}

// One system's figures, as members of the object open in json; with the
// systems' options, its name, side, expected loss and end too.
void WriteSystemMembers(JsonWriter& json, const SystemReport& r, int64_t spins,
                        const ReportOptions& options) {
  const SessionSummary& s = r.summary;
  // The systems' options gate the name, the bets, the expected loss and the end; without them none
  // of these keys is written.
  const bool systems = options.SystemsAsked();
  if (systems) {
    json.Field("system", r.Name());
    // A script writes "script": true instead of its bets, and the triangular system writes
    // neither.
    if (r.script) {
      json.Field("script", true);
    } else if (r.system != SystemKind::kTriangular) {
      WriteBets(json, options);
    }
  }
  json.Field("spins", s.spins);
  json.Field("wins", s.wins);
  json.Field("losses", s.losses);
  json.Field("zeros", s.zeros);
  json.ObjectField("balance", [&] {
    json.Field("final", s.balance.final);
    json.Field("lowest", s.balance.lowest);
    json.Field("lowest_spin", s.balance.lowest_spin);
    json.Field("highest", s.balance.highest);
    json.Field("highest_spin", s.balance.highest_spin);
  });
  json.ObjectField("drawdown", [&] {
    json.Field("amount", s.drawdown.amount);
    json.Field("from_spin", s.drawdown.from_spin);
    json.Field("to_spin", s.drawdown.to_spin);
  });
  json.ObjectField("level", [&] {
    LevelField(json, "final", s.level.final);
    LevelField(json, "lowest", s.level.lowest);
    LevelField(json, "highest", s.level.highest);
  });
  json.ObjectField("stake", [&] {
    json.Field("next", s.stake.next);
    json.Field("largest", s.stake.largest);
    json.Field("largest_spin", s.stake.largest_spin);
    json.Field("turnover", s.stake.turnover);
  });
  json.ObjectField("runs", [&] {
    json.Field("longest_losing", s.runs.longest_losing);
    json.Field("longest_winning", s.runs.longest_winning);
  });
  if (systems) {
    // The report's own expected loss comes first; otherwise it is worked out from the summary with
    // the bets' edge on the wheel, or with the wheel alone when no bets are set.
    json.Field("expected_loss", r.expected_loss ? *r.expected_loss
                                : options.bets  ? ExpectedLoss(s, options.bets->Edge(options.wheel))
                                                : ExpectedLoss(s, options.wheel));
    json.ObjectField("end", [&] {
      if (r.out_of_range_at) {
        // The figures above are those of the spins before this one.
        json.Field("how", std::string_view("out of 64-bit range"));
        // Out of range at spin 500 gives a spin of 499 and an out_of_range_at_spin of 500.
        json.Field("spin", *r.out_of_range_at - 1);
        json.Field("out_of_range_at_spin", *r.out_of_range_at);
      } else {
        json.Field("how", SessionEndName(s.end.how));
        json.Field("spin", s.end.spin);
      }
    });
  }
  // Written only when a limit chance was worked out; the wheel and table limit come from the
  // options.
  if (r.chances.limit) {
    json.ObjectField("risk", [&] {
      json.Field("wheel", WheelName(options.wheel));
      json.Field("table_limit", *options.table_limit);
      json.Field("chance", r.chances.limit->chance.value);
      // Said with the systems' options only, so that today's keys stay as they were.
      if (systems) {
        json.Field("method", MethodName(r.chances.limit->method));
        if (r.chances.limit->method == ChainMethod::kMonteCarlo) {
          json.Field("standard_error", r.chances.limit->chance.standard_error);
          json.Field("low", r.chances.limit->chance.low);
          json.Field("high", r.chances.limit->chance.high);
          json.Field("sessions", r.chances.limit->sessions);
          json.Field("seed", options.seed);
        }
      }
    });
  }
  // The odds take the file's result count, not the summary's spins.
  if (r.chances.odds) WriteOdds(json, *r.chances.odds, spins, options);
  if (r.script_odds) WriteScriptOdds(json, *r.script_odds, options);
  if (r.luck) {
    const LuckReport& luck = *r.luck;
    json.ObjectField("luck", [&] {
      json.Field("sessions", luck.sessions);
      json.Field("seed", luck.seed);
      json.Field("wheel", WheelName(luck.wheel));
      WriteFigure(json, "final_balance", luck.final_balance);
      WriteFigure(json, "drawdown", luck.drawdown);
      WriteFigure(json, "largest_level", luck.largest_level, true);
      WriteFigure(json, "largest_stake", luck.largest_stake);
    });
  }
}

void WriteFile(JsonWriter& json, const FileReport& r, const ReportOptions& options) {
  json.BeginObject();
  json.Field("file", r.file);
  // Only when there are any, so that the keys of a file on the wheel stay.
  if (!r.failure && r.above_36 > 0) json.Field("results_above_36", r.above_36);
  // A failed file carries only its name and the error text.
  if (r.failure) {
    json.Field("error", FailureText(*r.failure));
  } else if (options.compare) {
    json.Field("results", r.results);
    WriteBets(json, options);
    WriteRules(json, options.rules);
    json.ObjectArrayField("systems", r.systems, [&](const SystemReport& system) {
      WriteSystemMembers(json, system, r.results, options);
    });
  } else {
    // Without comparing, the rules need the systems' options, and the first system's members go
    // straight into the file's object.
    if (options.SystemsAsked()) WriteRules(json, options.rules);
    WriteSystemMembers(json, r.first(), r.results, options);
  }
  json.EndObject();
}

}  // namespace

// JsonWriter is given text and depth; depth 1 suits JsonArrayStream::AddNested.
void AppendReportJson(std::string& text, const FileReport& report, const ReportOptions& options,
                      int depth) {
  JsonWriter json(text, depth);
  WriteFile(json, report, options);
}

std::string ReportJson(const FileReport& report, const ReportOptions& options) {
  std::string text;
  AppendReportJson(text, report, options, 0);
  return text;
}

}  // namespace tarvik
