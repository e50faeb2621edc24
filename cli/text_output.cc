/*
 * Turns FileReports into the text tarvik-report prints. SummaryText gives one file's labelled
 * figures for its first system, followed by odds and luck tables. CompareText gives one aligned
 * row per system or script, with a footnote that explains only the columns present. FilesTable
 * gathers one row per file, a totals row and the files that could not be read, and writes them in
 * chunks. File names are shown through PrintableName, and unnamed-namespace helpers format
 * numbers, percentages, money, edges, rules and columns.
 */
#include "cli/text_output.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/session/ledger_csv.h"
#include "cli/chance_text.h"
#include "cli/printable_name.h"
#include "scripting/script_luck.h"

namespace tarvik {

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

// A sum over files may pass what one file's 64-bit figure can hold.
__extension__ typedef __int128 Total;

// Values inside the 64-bit range use the int64_t overload. Wider ones are written digit by digit
// from the lowest. Each remainder is taken as its absolute value, because % on a negative value
// yields a negative digit (a remainder of -3 gives '3'). The sign is added once at the end, so the
// value itself is never negated.
std::string Number(Total value) {
  if (value >= INT64_MIN && value <= INT64_MAX) return Number(static_cast<int64_t>(value));
  const bool negative = value < 0;
  std::string digits;
  for (; value != 0; value /= 10) {
    const int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
  }
  return (negative ? "-" : "") + digits;
}

// A level, or past the stake ceiling, where a system's counter stops,
// that it is out of range, as the ledger says.
std::string LevelNumber(int64_t level) {
  return level >= BettingSystem::kStakeCeiling ? std::string(kLevelOutOfRange) : Number(level);
}

// Spin 0 is the moment before the first spin.
std::string SpinName(int64_t spin) { return spin == 0 ? "the start" : "spin " + Number(spin); }

// " at spin N", or " at the start".
std::string AtSpin(int64_t spin) { return " at " + SpinName(spin); }

// format is a printf pattern for one double. With "%.1f", 12.345 becomes "12.3%". Text longer than
// the 64-byte buffer is cut short by snprintf.
std::string Percent(double share_in_percent, const char* format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, share_in_percent);
  return std::string(buffer) + "%";
}

// Rows of cells laid out in columns: the first left-aligned, the rest right.
std::string Columns(const std::vector<std::vector<std::string>>& rows, std::string_view indent) {
  // Widths are taken over every row first, the vector growing to the longest row, so each column
  // is as wide as its widest cell.
  std::vector<size_t> width;
  for (const auto& row : rows) {
    width.resize(std::max(width.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line(indent);
    for (size_t i = 0; i < row.size(); ++i) {
      // The first cell is padded on its right; the others get two spaces, then left padding. With
      // widths {5, 3}, the row {"ab", "7"} becomes "ab", then seven spaces, then "7", after the
      // indent.
      const std::string pad(width[i] - row[i].size(), ' ');
      line += i == 0 ? row[i] + pad : "  " + pad + row[i];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// "single-zero wheel", "double-zero wheel", or a wheel with no zero.
std::string WheelWords(Wheel wheel) {
  // A wheel with no zero pockets gets its own wording. The others are named by WheelName followed
  // by "-zero wheel".
  if (ZeroPockets(wheel) == 0) return "wheel without a zero";
  return std::string(WheelName(wheel)) + "-zero wheel";
}

// The house's edge on an even-money bet, as a fraction: "1/37", "2/38", "0".
std::string EdgeText(Wheel wheel) {
  // Zero pockets over all pockets, left unreduced: a wheel with 2 zeros among 38 pockets gives
  // "2/38".
  if (ZeroPockets(wheel) == 0) return "0";
  return Number(int64_t{ZeroPockets(wheel)}) + "/" + Number(int64_t{PocketCount(wheel)});
}

// The same for the options' bets, reduced and, where it goes, over the
// wheel's pockets as above: "1/37", "3/38", "1/74", "19/1369".
std::string EdgeText(const ReportOptions& options) {
  if (!options.bets) return EdgeText(options.wheel);
  const HouseEdge edge = options.bets->Edge(options.wheel);
  if (edge.loss == 0) return "0";
  // The edge is first reduced by the gcd. When the reduced denominator divides the wheel's pocket
  // count, it is then scaled up to that count. So 2 per 74 reduces to 1/37 and stays 1/37 on a
  // 37-pocket wheel. On a 38-pocket wheel, 1/19 becomes 2/38, and 1/74 stays, because 74 does not
  // divide 38.
  const int64_t common = std::gcd(edge.loss, edge.per);
  int64_t loss = edge.loss / common, per = edge.per / common;
  const int64_t pockets = PocketCount(options.wheel);
  if (pockets % per == 0) {
    loss *= pockets / per;
    per = pockets;
  }
  return Number(loss) + "/" + Number(per);
}

// The loss the house expects of the session's turnover.
double ExpectedLossOf(const SessionSummary& s, const ReportOptions& options) {
  // With bets, the bets' own edge on the wheel is used; otherwise the wheel's even-chance edge,
  // matching what EdgeText shows beside it.
  return options.bets ? ExpectedLoss(s, options.bets->Edge(options.wheel))
                      : ExpectedLoss(s, options.wheel);
}

// What a system but triangular bets: the side, or the bets and their zero
// rule ("red", "dozen1 dozen2", "red, la-partage").
std::string BetsText(const ReportOptions& options) {
  if (!options.bets) return std::string(SideName(options.Side()));
  std::string text = options.bets->Name();
  if (options.zero_rule != ZeroRule::kNone)
    text += ", " + std::string(ZeroRuleName(options.zero_rule));
  return text;
}

// Always two decimals, so 5 shows as "5.00" and -0.5 as "-0.50".
std::string Money(double amount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return buffer;
}

// "martingale on red; unit 5; table limit 100, at the limit: cap; ...", or
// for a player's script "script 1-3-2-6; unit 5; ...".
std::string SystemAndRulesText(const ReportOptions& options, std::optional<SystemKind> system,
                               const std::optional<std::string>& script = std::nullopt) {
  std::string text;
  // A script's name takes precedence over system. With neither given, the text speaks of every
  // system at once, as CompareText's heading does.
  if (script) {
    text = "script " + *script;
  } else if (system) {
    text = std::string(SystemName(*system)) + (*system == SystemKind::kTriangular
                                                   ? " (the window's progression)"
                                                   : std::string(" on ") + BetsText(options));
  } else {
    text = "every system but triangular bets " + BetsText(options);
  }
  const TableRules& rules = options.rules;
  // When the rules play the plain system, none of the rule parts below is added.
  if (rules.PlaysPlainSystem()) return text + "; no table rule";
  // Each rule is named only when set. A unit of 1 goes unsaid, and the table limit is named only
  // together with an at-limit action other than kNone.
  if (rules.unit != 1) text += "; unit " + Number(rules.unit);
  if (rules.table_limit && rules.at_limit != AtLimit::kNone) {
    text += "; table limit " + Number(*rules.table_limit) +
            ", at the limit: " + std::string(AtLimitName(rules.at_limit));
  }
  if (rules.bankroll) text += "; bankroll " + Number(*rules.bankroll);
  if (rules.stop_loss) text += "; stop-loss " + Number(*rules.stop_loss);
  if (rules.take_profit) text += "; take-profit " + Number(*rules.take_profit);
  return text;
}

// How and when the session ended, with the figure that ended it.
std::string EndedText(const SessionSummary& s, const ReportOptions& options) {
  const SessionEnd how = s.end.how;
  // Spin 0 means the session ended before any spin. A parenthesis with the deciding figure follows
  // only for the ends that rules cause.
  std::string text = (s.end.spin == 0 ? std::string("before the first spin")
                                      : "after spin " + Number(s.end.spin)) +
                     ": " + std::string(SessionEndName(how));
  const TableRules& rules = options.rules;
  const std::string next = s.end.spin == 0 ? "the first stake, " : "the next stake, ";
  switch (how) {
    case SessionEnd::kResultsUsedUp:
      break;
    case SessionEnd::kRuined:
      // What is left is the bankroll plus the final balance. A bankroll of 100 and a balance of
      // -90 leave 10, which a next stake of 16 exceeds.
      text += " (" + next + Number(s.stake.next) + ", is more than the " +
              Number(*rules.bankroll + s.balance.final) + " left)";
      break;
    case SessionEnd::kLimit:
      text += " (" + next + Number(s.stake.next) + ", is above the table limit of " +
              Number(*rules.table_limit) + ")";
      break;
    case SessionEnd::kStopLoss:
      // The text shows the stop-loss as a negative bound: with a stop-loss of 50, it reads "at or
      // below -50".
      text += " (the balance " + Number(s.balance.final) + " is at or below -" +
              Number(*rules.stop_loss) + ")";
      break;
    case SessionEnd::kTakeProfit:
      text += " (the balance " + Number(s.balance.final) + " is at or above " +
              Number(*rules.take_profit) + ")";
      break;
    // A script's own stop and results used up have no rule figure to add.
    case SessionEnd::kScriptStopped:
      break;
  }
  return text;
}

// A chance in percent, as the risk has always been shown; an estimate says
// so, with its 95 % interval.
std::string ChanceText(const ChainFigure& chance, ChainMethod method, int64_t sessions) {
  // An exact chain shows the bare percentage. Only a Monte Carlo figure gets its 95 % interval and
  // session count.
  std::string text = PercentText(chance.value);
  if (method == ChainMethod::kMonteCarlo) {
    text += " (estimate, 95 % interval " + BoundText(chance.low) + " to " + BoundText(chance.high) +
            ", " + Number(sessions) + " random sessions)";
  }
  return text;
}

// A cell of --compare's table: the chance alone, a number to sort by, with
// a "*" after an estimate.
std::string ChanceCell(double chance, ChainMethod method) {
  // The "*" is explained by the footnote that CompareText adds whenever any cell is estimated.
  return PercentText(chance) + (method == ChainMethod::kMonteCarlo ? "*" : "");
}

// The ends a session can come to under the rules, those set first.
std::vector<SessionEnd> PossibleEnds(const TableRules& rules) {
  // The order is ruined, limit, stop-loss, take-profit, and results used up last, which is always
  // present. The table limit counts as an end only when its at-limit action is kStop or kReset.
  std::vector<SessionEnd> ends;
  if (rules.bankroll) ends.push_back(SessionEnd::kRuined);
  if (rules.table_limit &&
      (rules.at_limit == AtLimit::kStop || rules.at_limit == AtLimit::kReset)) {
    ends.push_back(SessionEnd::kLimit);
  }
  if (rules.stop_loss) ends.push_back(SessionEnd::kStopLoss);
  if (rules.take_profit) ends.push_back(SessionEnd::kTakeProfit);
  ends.push_back(SessionEnd::kResultsUsedUp);
  return ends;
}

// How a session of n spins under the rules ends, and what it is expected
// to bring, one figure a line; an estimate's intervals beside. `ends` are
// indexed by SessionEnd; `ways` the ends told.
std::string OddsText(ChainMethod method, int64_t sessions, std::span<const ChainFigure> ends,
                     const std::vector<SessionEnd>& ways, const ChainFigure& final_balance,
                     const ChainFigure& turnover, int64_t spins, const ReportOptions& options) {
  const bool estimate = method == ChainMethod::kMonteCarlo;
  // The heading says whether the figures are exact or estimated. Only an estimate gives its
  // session count and seed.
  std::string out = "  Odds      of a session of " + Number(spins) +
                    " spins under these rules on a fair " + WheelWords(options.wheel) +
                    (estimate ? ", estimated from " + Number(sessions) + " random sessions, seed " +
                                    std::to_string(options.seed)
                              : std::string(", exact")) +
                    "\n";
  std::vector<std::array<std::string, 3>> rows;
  for (const SessionEnd end : ways) {
    // ends is indexed by the SessionEnd's numeric value, so it needs an entry for every end listed
    // in ways.
    const ChainFigure& f = ends[static_cast<size_t>(end)];
    rows.push_back({std::string(SessionEndName(end)), PercentText(f.value),
                    estimate ? "(estimate, 95 % interval " + BoundText(f.low) + " to " +
                                   BoundText(f.high) + ")"
                             : std::string()});
  }
  // Final balance and turnover are money, so they use Money's two decimals where the ends use
  // percentages.
  for (const auto& [name, f] : {std::pair{"expected final balance", &final_balance},
                                std::pair{"expected turnover", &turnover}}) {
    rows.push_back(
        {name, Money(f->value),
         estimate ? "(estimate, 95 % interval " + Money(f->low) + " to " + Money(f->high) + ")"
                  : std::string()});
  }
  // Names are padded to the widest name, and values right-aligned to the widest value. The
  // interval follows two spaces later, unaligned.
  size_t name_width = 0, value_width = 0;
  for (const auto& row : rows) {
    name_width = std::max(name_width, row[0].size());
    value_width = std::max(value_width, row[1].size());
  }
  for (const auto& row : rows) {
    // The twelve-space indent lines the rows up under the text that follows the "Odds" label.
    std::string line = "            " + row[0] + std::string(name_width - row[0].size(), ' ') +
                       "  " + std::string(value_width - row[1].size(), ' ') + row[1];
    if (!row[2].empty()) line += "  " + row[2];
    out += line + "\n";
  }
  return out;
}

std::string OddsText(const SessionOdds& odds, int64_t spins, const ReportOptions& options) {
  // For a built-in system, the ends told are exactly those the rules make possible.
  return OddsText(odds.method, odds.sessions, odds.ends, PossibleEnds(options.rules),
                  odds.final_balance, odds.turnover, spins, options);
}

// A script's odds: always estimated, and a script may end its session.
std::string OddsText(const ScriptOdds& odds, const ReportOptions& options) {
  std::vector<SessionEnd> ways = PossibleEnds(options.rules);
  // kScriptStopped goes just before the last entry, kResultsUsedUp, which PossibleEnds always puts
  // last.
  ways.insert(ways.end() - 1, SessionEnd::kScriptStopped);
  return OddsText(ChainMethod::kMonteCarlo, odds.sessions, odds.ends, ways, odds.final_balance,
                  odds.turnover, odds.spins, options);
}

// What the house expects to keep: a script's own figure, each stake x its
// bets' edge, or turnover x the edge of the options' bets.
double ExpectedLossOf(const SystemReport& system, const ReportOptions& options) {
  // A script carries its own expected loss. A built-in system's is worked out from its summary and
  // the options' bets or wheel.
  return system.expected_loss ? *system.expected_loss : ExpectedLossOf(system.summary, options);
}

// levels: the figure is a level, written as LevelNumber writes it.
void AddLuckRow(std::vector<std::vector<std::string>>& rows, const char* name, int64_t recorded,
                const FigureLuck& luck, bool levels = false) {
  // figure picks LevelNumber or Number once, for the recorded value and every percentile alike.
  const auto figure = [levels](int64_t value) {
    return levels ? LevelNumber(value) : Number(value);
  };
  // Each row holds the name, the recorded value, the rank with one decimal, and then luck's
  // percentiles in their own order, under the header's p columns.
  std::vector<std::string> row = {name, figure(recorded), Percent(luck.rank, "%.1f")};
  for (int64_t value : luck.percentiles) row.push_back(figure(value));
  rows.push_back(std::move(row));
}

}  // namespace

// Only the report's first system is shown. The System, Expected and Ended lines appear only when
// systems were asked for, and Risk only when the chances carry a table-limit figure.
std::string SummaryText(const FileReport& report, const ReportOptions& options) {
  const SystemReport& system = report.first();
  const SessionSummary& s = system.summary;
  std::vector<std::vector<std::string>> lines;
  const bool systems = options.SystemsAsked();
  if (systems) {
    lines.push_back({"System", SystemAndRulesText(options, system.system, system.script)});
  }
  // Extreme balances, drawdown ends and the largest stake carry their spin, spin 0 reading as the
  // start. The largest stake's spin is left out when it is 0.
  const std::vector<std::vector<std::string>> figures = {
      {"Spins", Number(s.spins) + ": " + Number(s.wins) + " won, " + Number(s.losses) + " lost, " +
                    Number(s.zeros) + (options.bets ? " neither" : " zero")},
      {"Balance", "final " + Number(s.balance.final) + "; lowest " + Number(s.balance.lowest) +
                      AtSpin(s.balance.lowest_spin) + "; highest " + Number(s.balance.highest) +
                      AtSpin(s.balance.highest_spin)},
      {"Drawdown", s.drawdown.amount == 0
                       ? std::string("0 (the balance never fell)")
                       : Number(s.drawdown.amount) + ", from " + SpinName(s.drawdown.from_spin) +
                             " to " + SpinName(s.drawdown.to_spin)},
      {"Level", "final " + LevelNumber(s.level.final) + "; lowest " + LevelNumber(s.level.lowest) +
                    "; highest " + LevelNumber(s.level.highest)},
      {"Stake", "next " + Number(s.stake.next) + "; largest " + Number(s.stake.largest) +
                    (s.stake.largest_spin > 0 ? AtSpin(s.stake.largest_spin) : std::string()) +
                    "; turnover " + Number(s.stake.turnover)},
      {"Runs", "longest losing " + Number(s.runs.longest_losing) + "; longest winning " +
                   Number(s.runs.longest_winning)},
  };
  lines.insert(lines.end(), figures.begin(), figures.end());
  const std::string wheel = WheelWords(options.wheel);
  if (systems) {
    // The Expected line names its formula: a script's per-stake edge, or turnover times EdgeText's
    // fraction.
    lines.push_back({"Expected", "loss " + Money(ExpectedLossOf(system, options)) + " on a " +
                                     wheel +
                                     (system.script ? std::string(" (each stake x its bets' edge)")
                                                    : " (turnover x " + EdgeText(options) + ")") +
                                     "; the session's result " + Number(s.balance.final)});
    lines.push_back({"Ended", EndedText(s, options)});
  }
  if (system.chances.limit) {
    lines.push_back(
        {"Risk", "a stake of at least " + Number(*options.table_limit) + " in " +
                     Number(report.results) + " spins on a fair " + wheel + ": " +
                     ChanceText(system.chances.limit->chance, system.chances.limit->method,
                                system.chances.limit->sessions)});
  }
  // The file name is escaped by PrintableName, so a name cannot move or clear the terminal.
  std::string out = PrintableName(report.file) + "\n";
  for (const auto& line : lines) {
    // Labels are padded to a 10-wide column. Every label here is shorter than 10 ("Drawdown" and
    // "Expected" are 8), which the unsigned subtraction requires.
    out += "  " + line[0] + std::string(10 - line[0].size(), ' ') + line[1] + "\n";
  }
  // A built-in system's odds and a script's estimated odds are each printed only when present.
  if (system.chances.odds) out += OddsText(*system.chances.odds, report.results, options);
  if (system.script_odds) out += OddsText(*system.script_odds, options);
  if (system.luck) {
    const LuckReport& luck = *system.luck;
    out += "  Luck      against " + Number(luck.sessions) + " random sessions of " +
           Number(luck.spins) + " spins on a fair " + wheel + ", seed " +
           std::to_string(luck.seed) +
           "\n            (rank: the share of them below this session, ties counting half)\n";
    std::vector<std::vector<std::string>> rows = {
        {"", "session", "rank", "p1", "p5", "p25", "p50", "p75", "p95", "p99"}};
    AddLuckRow(rows, "final balance", s.balance.final, luck.final_balance);
    AddLuckRow(rows, "drawdown", s.drawdown.amount, luck.drawdown);
    // The largest level is taken by magnitude: a lowest of -7 and a highest of 5 give 7.
    AddLuckRow(rows, "largest |level|",
               std::max(std::abs(s.level.lowest), std::abs(s.level.highest)), luck.largest_level,
               true);
    AddLuckRow(rows, "largest stake", s.stake.largest, luck.largest_stake);
    out += Columns(rows, "            ");
  }
  return out;
}

// Each system and script of the file gets one row. The risk, ruin-or-limit and luck columns appear
// only when some row can fill them, and a row that cannot shows "-".
std::string CompareText(const FileReport& report, const ReportOptions& options) {
  std::string out = PrintableName(report.file) + ": " + Number(report.results) + " results; " +
                    SystemAndRulesText(options, std::nullopt) + "\n";
  const bool risk = std::any_of(report.systems.begin(), report.systems.end(),
                                [](const SystemReport& r) { return r.chances.limit.has_value(); });
  // The ruin-or-limit column also appears when scripts are given and the rules can end a session
  // early. Scripts carry script_odds rather than chances.odds.
  const bool odds = std::any_of(report.systems.begin(), report.systems.end(),
                                [](const SystemReport& r) { return r.chances.odds.has_value(); }) ||
                    (options.rules.CanEndEarly() && !options.scripts.empty());
  const bool luck = options.luck_sessions > 0;
  bool estimated = false;
  std::vector<std::string> header = {"system", "spins",    "won",           "lost",
                                     "zero",   "turnover", "expected loss", "final",
                                     "lowest", "drawdown", "largest stake"};
  if (options.bets) header[4] = "neither";  // a zero is lost or won as any pocket
  if (risk) header.push_back("risk");
  if (odds) header.push_back("ruin or limit");
  if (luck) header.push_back("luck rank");
  header.push_back("ended");
  std::vector<std::vector<std::string>> rows = {header};
  for (const SystemReport& system : report.systems) {
    const SessionSummary& s = system.summary;
    // Cells follow the header's order, so a new column must be added to both.
    std::vector<std::string> row = {system.Name(),
                                    Number(s.spins),
                                    Number(s.wins),
                                    Number(s.losses),
                                    Number(s.zeros),
                                    Number(s.stake.turnover),
                                    Money(ExpectedLossOf(system, options)),
                                    Number(s.balance.final),
                                    Number(s.balance.lowest),
                                    Number(s.drawdown.amount),
                                    Number(s.stake.largest)};
    if (risk) {
      row.push_back(system.chances.limit ? ChanceCell(system.chances.limit->chance.value,
                                                      system.chances.limit->method)
                                         : "-");
      // estimated records whether any "*" was written, so the footnote below is added only then.
      estimated |= system.chances.limit && system.chances.limit->method == ChainMethod::kMonteCarlo;
    }
    // A script's ruin-or-limit adds its estimated chance of ending ruined to that of ending at the
    // limit, and is always marked as an estimate.
    if (odds && system.script_odds) {
      // A script's, from its random sessions.
      row.push_back(ChanceCell(system.script_odds->Chance(SessionEnd::kRuined).value +
                                   system.script_odds->Chance(SessionEnd::kLimit).value,
                               ChainMethod::kMonteCarlo));
      estimated = true;
    } else if (odds) {
      // For a built-in system with odds, chances.Risk() supplies the combined figure and its
      // method.
      const std::optional<RiskFigure> either = system.chances.Risk();
      row.push_back(system.chances.odds ? ChanceCell(either->chance.value, either->method) : "-");
      estimated |= system.chances.odds && either->method == ChainMethod::kMonteCarlo;
    }
    // The luck rank shown is that of the final balance only.
    if (luck) row.push_back(system.luck ? Percent(system.luck->final_balance.rank, "%.1f") : "-");
    // A system cut off by the 64-bit range shows the spin where it stopped, instead of how its
    // session ended.
    if (system.out_of_range_at) {
      row.push_back("out of 64-bit range at spin " + Number(*system.out_of_range_at));
    } else {
      row.push_back(
          std::string(SessionEndName(s.end.how)) +
          (s.end.spin == 0 ? " before the first spin" : " after spin " + Number(s.end.spin)));
    }
    rows.push_back(std::move(row));
  }
  out += Columns(rows, "  ");
  // Told right under the cells it marks.
  if (estimated) {
    // The session count shown is options.Chains().sessions, one figure for every starred cell.
    out += "  *: an estimate from " + Number(options.Chains().sessions) +
           " random sessions, seed " + std::to_string(options.seed) +
           "; its 95 % interval is in --json\n";
  }
  if (std::any_of(report.systems.begin(), report.systems.end(),
                  [](const SystemReport& r) { return r.out_of_range_at.has_value(); })) {
    out +=
        "  out of 64-bit range: the system's figures are those of the spins before; its "
        "stakes or balance would not fit in 64 bits\n";
  }
  // The closing parenthesis explains only the columns present, one clause each, joined by "; ".
  out += "  (expected loss: turnover x " + EdgeText(options) + " on a " + WheelWords(options.wheel);
  if (!options.scripts.empty()) out += ", a script's each stake x its bets' edge";
  if (risk) {
    out += "; risk: a stake of at least " + Number(*options.table_limit) + " in " +
           Number(report.results) + " spins";
  }
  if (odds) {
    out += "; ruin or limit: the chance that a session of " + Number(report.results) +
           " spins under these rules ends ruined or at the limit";
  }
  if (luck) {
    out += "; luck rank: the share of " + Number(options.luck_sessions) +
           " random sessions ending below, seed " + std::to_string(options.seed);
  }
  return out + ")\n";
}

namespace {

// A line of the files' table: the first cell left-aligned, the rest right,
// two spaces between, no trailing blanks.
std::string TableLine(const std::vector<std::string>& cells, const std::vector<size_t>& width) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string pad(width[i] - cells[i].size(), ' ');
    line += i == 0 ? cells[i] + pad : "  " + pad + cells[i];
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

}  // namespace

// width_ starts at the header cells' widths. Add replaces level with the first file's values,
// since rows_ then holds a single row.
FilesTable::FilesTable() : width_(kHeader.size(), 0) {
  Widen(std::vector<std::string>(kHeader.begin(), kHeader.end()));
  all_.level = {0, 0, 0};
}

// Widths only grow, to the widest cell seen, so the table can be written only after every file is
// added.
void FilesTable::Widen(const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) width_[i] = std::max(width_[i], cells[i].size());
}

std::vector<std::string> FilesTable::Cells(const Row& row) {
  std::vector<std::string> cells = {row.file};
  for (size_t i = 0; i < row.figures.size(); ++i) {
    // The level columns go through LevelNumber, so a level at the stake ceiling reads as out of
    // range; all other figures are plain numbers.
    cells.push_back(i == kLevelMin || i == kLevelMax ? LevelNumber(row.figures[i])
                                                     : Number(row.figures[i]));
  }
  return cells;
}

void FilesTable::Add(const FileReport& r) {
  // A failed file adds no row and no totals. Its line is kept for the table's end.
  if (r.failure) {
    unread_.push_back("not read: " + PrintableName(r.file) + ": " + FailureText(*r.failure) + "\n");
    return;
  }
  const SessionSummary& s = r.first().summary;
  // The name is escaped once, and that escaped form is used both for the column width and for the
  // output.
  Row row{PrintableName(r.file),
          {s.spins, s.wins, s.losses, s.zeros, s.stake.turnover, s.balance.final, s.balance.lowest,
           s.drawdown.amount, s.level.lowest, s.level.highest, s.stake.largest}};
  Widen(Cells(row));
  rows_.push_back(std::move(row));
  // Counts, turnover and final balance add up; the rest is the worst file's.
  spins_ += s.spins;
  wins_ += s.wins;
  losses_ += s.losses;
  zeros_ += s.zeros;
  turnover_ += s.stake.turnover;
  final_balance_ += s.balance.final;
  // any is false for the first file, whose lowest balance and levels replace the starting values
  // outright. Later files keep the minimum or maximum, so lowest balances of -30 and -80 give -80.
  // Drawdown and largest stake take a plain maximum.
  const bool any = rows_.size() > 1;
  all_.balance.lowest = any ? std::min(all_.balance.lowest, s.balance.lowest) : s.balance.lowest;
  all_.drawdown.amount = std::max(all_.drawdown.amount, s.drawdown.amount);
  all_.level.lowest = any ? std::min(all_.level.lowest, s.level.lowest) : s.level.lowest;
  all_.level.highest = any ? std::max(all_.level.highest, s.level.highest) : s.level.highest;
  all_.stake.largest = std::max(all_.stake.largest, s.stake.largest);
}

void FilesTable::Write(const std::function<void(const std::string&)>& write) const {
  // The widths are copied, so the totals row can widen them while Write stays const.
  std::vector<size_t> width = width_;
  std::vector<std::string> total;
  // With no file read, there is no totals row and it adds no width; the header is still written.
  if (!rows_.empty()) {
    total = {"all files",
             Number(spins_),
             Number(wins_),
             Number(losses_),
             Number(zeros_),
             Number(turnover_),
             Number(final_balance_),
             Number(all_.balance.lowest),
             Number(all_.drawdown.amount),
             LevelNumber(all_.level.lowest),
             LevelNumber(all_.level.highest),
             Number(all_.stake.largest)};
    // A sum such as total turnover can be wider than any one file's cell, so its column widens to
    // fit.
    for (size_t i = 0; i < total.size(); ++i) width[i] = std::max(width[i], total[i].size());
  }
  write(TableLine(std::vector<std::string>(kHeader.begin(), kHeader.end()), width));
  // Written a few rows at a time: one string per row would cost a call per
  // row, the whole table as many bytes again as the rows.
  std::string lines;
  for (const Row& row : rows_) {
    lines += TableLine(Cells(row), width);
    // Handed over in 64 KiB chunks: each write takes many rows, and the held text never grows with
    // the table.
    if (lines.size() >= size_t{64} * 1024) {
      write(lines);
      lines.clear();
    }
  }
  // The totals follow the last file row, then the unread files' lines, all in a final write that
  // is made even when empty.
  if (!total.empty()) lines += TableLine(total, width);
  for (const std::string& line : unread_) lines += line;
  write(lines);
}

// Builds the same table as one string, by giving Write a writer that appends each part.
std::string FilesTableText(const std::vector<FileReport>& reports) {
  FilesTable table;
  for (const FileReport& r : reports) table.Add(r);
  std::string text;
  table.Write([&text](const std::string& part) { text += part; });
  return text;
}

}  // namespace tarvik
