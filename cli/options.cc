#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <system_error>

#include "analysis/bets/bet_text.h"
#include "analysis/session/ledger.h"
#include "cli/help_text.h"
#include "cli/printable_name.h"
#include "cli/version.h"
#include "core/results_table.h"
#include "scripting/script_system.h"

namespace tarvik {

namespace {

constexpr const char* kUsage = "Usage: tarvik-report [options] PATH...  (--help for more)";

// Upper bound on --luck: the sampled figures are kept in memory, 32 bytes a
// session, so this is about 320 MB.
constexpr int64_t kMostLuckSessions = 10'000'000;

// Amounts of money are kept below 2^61, so that a bankroll plus a balance,
// or a balance plus a stake, cannot leave 64 bits.
constexpr int64_t kLargestAmount = INT64_MAX / 4;

// A whole amount in decimal digits only, 1 to kLargestAmount: no sign, no
// other base, no exponent, so that what is typed is what is played.
CLI::Validator PositiveAmount() {
  return CLI::Validator(
      [](const std::string& text) {
        int64_t value = 0;
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return digits && error == std::errc() && end == text.data() + text.size() && value >= 1 &&
                       value <= kLargestAmount
                   ? std::string()
                   : text + " is not a whole number from 1 to " + std::to_string(kLargestAmount);
      },
      "AMOUNT", "amount");
}

// Every number is read in decimal: CLI11 would take "0500" as octal 320 and
// "0x10" as 16. Digits, with a "-" before them where the option's own check
// is to refuse it in its words, pass with their leading zeros dropped;
// anything else is refused. No description, so the help stays as it is.
CLI::Validator Decimal() {
  return CLI::Validator(
      [](std::string& text) {
        const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
        if (text.size() == sign ||
            text.find_first_not_of("0123456789", sign) != std::string::npos) {
          return text + " is not a whole number in decimal digits";
        }
        const size_t first = text.find_first_not_of('0', sign);
        text = text.substr(0, sign) + (first == std::string::npos ? "0" : text.substr(first));
        return std::string();
      },
      "", "decimal");
}

std::vector<std::string> WheelChoices() { return {"single", "double", "triple", "fair"}; }

Wheel WheelNamed(const std::string& name) {
  if (name == "fair") return Wheel::Fair;
  if (name == "triple") return Wheel::TripleZero;
  return name == "double" ? Wheel::DoubleZero : Wheel::SingleZero;
}

std::vector<std::string> SystemNames() {
  std::vector<std::string> names;
  names.reserve(kAllSystems.size());
  for (SystemKind kind : kAllSystems) names.emplace_back(SystemName(kind));
  return names;
}

// Checked as text: a number below 0 or past 2^64 - 1 would otherwise wrap.
CLI::Validator Seed() {
  return CLI::Validator(
      [](const std::string& text) {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && !text.empty()
                   ? std::string()
                   : text + " is not a whole number from 0 to 18446744073709551615";
      },
      "UINT64", "seed");
}

// The options typed as words, turned into ReportOptions' values once the
// command line is parsed.
struct OptionWords {
  std::string wheel = "single";
  std::vector<std::string> systems;
  std::string side;
  std::string at_limit;
  std::string format = "dash";
  std::vector<std::string> bets;  // --bet, as typed
  std::string zero_rule;
};

// The paths, and the random sessions that luck compares with.
void AddSessionOptions(CLI::App& app, ReportOptions& options, OptionWords& words) {
  app.add_option("PATH", options.paths,
                 "Results files, and folders whose results files (*.txt*) are all reported")
      ->required();
  app.add_option("--luck", options.luck_sessions,
                 "Random sessions to compare each session with; 0 turns luck off")
      ->transform(Decimal())
      ->check(CLI::Range(int64_t{0}, kMostLuckSessions))
      ->capture_default_str();
  app.add_option("--seed", options.seed, "Seed of the random sessions, 0 to 2^64 - 1")
      ->transform(Decimal())
      ->check(Seed())
      ->capture_default_str();
  app.add_option(
         "--wheel", words.wheel,
         "The fair wheel: single (37 pockets), double (38: 0 and 00), triple (39: 0, 00 and "
         "000) or fair (36, no zero)")
      ->check(CLI::IsMember(WheelChoices()))
      ->capture_default_str();
}

// The bets on the layout and the zero rule; checked against the wheel once
// it is known (FinishOptions).
void AddBetOptions(CLI::App& app, OptionWords& words) {
  app.add_option("--bet", words.bets,
                 "A bet every system but triangular places on each spin instead of --side; "
                 "repeat it for several: red, dozen1, column3, 17, 17-20, 0-1-2-3, tiers, "
                 "voisins, orphelins, zero, neighbours:N:K, and BET*W for W units on it per "
                 "unit of stake")
      ->type_name("BET")
      ->excludes("--side");
  app.add_option("--zero-rule", words.zero_rule,
                 "What a zero does to the even chances: none (they lose, the default), "
                 "la-partage (half the stake back) or en-prison (the stake waits for the "
                 "next spin)")
      ->check(CLI::IsMember({"none", "la-partage", "en-prison"}));
}

// A built-in system's name, or a player's script: a file name ending in .lua.
CLI::Validator SystemOrScript() {
  return CLI::Validator(
      [](const std::string& text) {
        const std::vector<std::string> names = SystemNames();
        if (IsScriptPath(text) || std::find(names.begin(), names.end(), text) != names.end()) {
          return std::string();
        }
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        return text + " is not a system: " + list + ", or a script PATH.lua";
      },
      [] {
        std::string list;
        for (const std::string& name : SystemNames()) list += (list.empty() ? "" : ",") + name;
        return "{" + list + "} or PATH.lua";
      }(),
      "system");
}

// The table limit, the betting system and the table's rules; returns the
// --system option.
CLI::Option* AddSystemAndTableOptions(CLI::App& app, ReportOptions& options, OptionWords& words) {
  auto* table_limit =
      app.add_option("--table-limit", options.table_limit,
                     "Adds the exact chance that a session of this length places a stake of at "
                     "least this much; with --at-limit, the table's maximum bet")
          ->transform(Decimal())
          ->check(CLI::Range(int64_t{1}, kLargestAmount));
  auto* system_option =
      app.add_option("--system", words.systems,
                     "The betting system: triangular (the window's progression, the default), "
                     "flat, martingale, paroli, dalembert, fibonacci, labouchere or oscar; or "
                     "a player's own system, a Lua script PATH.lua (with --compare, once for "
                     "each script to add)")
          ->allow_extra_args(false)  // each --system one word: PATH follows
          ->check(SystemOrScript());
  app.add_option("--side", words.side,
                 "The colour every system but triangular bets: red (the default) or black")
      ->check(CLI::IsMember({"red", "black"}));
  app.add_option("--unit", options.rules.unit,
                 "The money of one unit: every stake and figure is this many times the "
                 "system's units")
      ->transform(Decimal())
      ->check(PositiveAmount());
  app.add_option("--at-limit", words.at_limit,
                 "What the table does with a stake above --table-limit: cap (bets the limit), "
                 "reset (the system starts over) or stop (the session ends)")
      ->check(CLI::IsMember({"cap", "reset", "stop"}))
      ->needs(table_limit);
  app.add_option("--bankroll", options.rules.bankroll,
                 "The money brought to the table: the session ends, ruined, before a bet "
                 "larger than what is left")
      ->transform(Decimal())
      ->check(PositiveAmount());
  app.add_option("--stop-loss", options.rules.stop_loss,
                 "The session ends once the balance is at or below minus this")
      ->transform(Decimal())
      ->check(PositiveAmount());
  app.add_option("--take-profit", options.rules.take_profit,
                 "The session ends once the balance is at or above this")
      ->transform(Decimal())
      ->check(PositiveAmount());
  return system_option;
}

// How far an exact chain may go, and what estimates a chance past it.
void AddChainOptions(CLI::App& app, ReportOptions& options) {
  app.add_option("--chain-states", options.chain_states,
                 "The most states of a betting system an exact chance may follow; past them "
                 "the chance is estimated from random sessions: " +
                     std::to_string(kDefaultMaxSystemStates) + " by default")
      ->transform(Decimal())
      ->check(CLI::Range(int64_t{1}, int64_t{1} << 24));
  app.add_option("--estimate-sessions", options.estimate_sessions,
                 "Random sessions behind a chance that cannot be computed exactly (an "
                 "estimate, with its 95 % interval): " +
                     std::to_string(kDefaultEstimateSessions) + " by default, " +
                     std::to_string(kDefaultCompareEstimateSessions) +
                     " for each system with "
                     "--compare")
      ->transform(Decimal())
      ->check(CLI::Range(int64_t{1}, kMostLuckSessions));
}

// The options that only a replayed session uses: --fairness and --convert
// read none of them.
constexpr const char* kSessionOnlyOptions[] = {"--luck",
                                               "--table-limit",
                                               "--system",
                                               "--side",
                                               "--unit",
                                               "--at-limit",
                                               "--bankroll",
                                               "--stop-loss",
                                               "--take-profit",
                                               "--chain-states",
                                               "--estimate-sessions",
                                               "--compare",
                                               "--bet",
                                               "--zero-rule"};

// What is printed, and how the files are read; the outputs that cannot go
// together exclude each other.
void AddOutputOptions(CLI::App& app, ReportOptions& options, OptionWords& words,
                      CLI::Option* system_option) {
  // --compare takes scripts with it (--system PATH.lua), and refuses a
  // built-in system's name in FinishOptions.
  (void)system_option;
  auto* compare = app.add_flag("--compare", options.compare,
                               "Report every system on the same results and rules, one row each");
  auto* ledger =
      app.add_flag("--ledger", options.ledger, "Print the ledger as CSV instead of the summary");
  auto* json = app.add_flag("--json", options.json, "Print JSON instead of text")->excludes(ledger);
  app.add_flag("--convert", options.convert,
               "Instead of a report, print the results read in the window's own form: two "
               "digits each, \"-\" between, 25 a line, CR LF line ends")
      ->excludes(ledger)
      ->excludes(json)
      ->excludes(compare);
  app.add_option("--format", words.format,
                 "How the files are read: dash (the window's rules) or plain (every run of "
                 "digits is a result, strictly 0 to 36)")
      ->check(CLI::IsMember({"dash", "plain"}))
      ->capture_default_str();
  app.add_flag("--all", options.all,
               "Use every result of a file, not only the first " + std::to_string(kMaxResults) +
                   " that the window plays");
  auto* fairness =
      app.add_flag("--fairness", options.fairness,
                   "Instead of the summary, test whether the results fit a fair single-zero "
                   "wheel: pockets, groups, runs, wheel sectors and a verdict in words")
          ->excludes(ledger)
          ->excludes("--convert");
  // Options that would change nothing are refused rather than ignored, so
  // that no one takes a report for what they asked.
  for (const char* name : kSessionOnlyOptions) fairness->excludes(name);
  auto* convert = app.get_option("--convert");
  for (const char* name : kSessionOnlyOptions) convert->excludes(name);
  for (const char* name : {"--seed", "--wheel"}) convert->excludes(name);
}

// The bias monitor, which no other report goes with.
void AddMonitorOptions(CLI::App& app, ReportOptions& options) {
  auto* monitor =
      app.add_flag("--monitor", options.monitor,
                   "Instead of the summary, watch the results spin by spin for a bias that a bet "
                   "could use: the e-value and its alarm, each pocket's chance, the best bet's "
                   "edge and the Kelly stake")
          ->excludes("--ledger")
          ->excludes("--convert")
          ->excludes("--fairness");
  app.add_option("--alpha", options.alpha,
                 "The monitor's level: a fair wheel raises its alarm at some spin with at most "
                 "this chance, however long it is watched")
      ->check([](const std::string& text) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value > 0 && value < 1
                   ? std::string()
                   : text + " is not a number between 0 and 1";
      })
      ->needs(monitor)
      ->capture_default_str();
}

// Writes the message of a bad command line and the usage hint to standard
// error; the exit status for it.
ParsedOptions Refused(const std::string& message) {
  std::cerr << "tarvik-report: " << message << "\n" << kUsage << "\n";
  ParsedOptions parsed;
  parsed.exit_status = 2;
  return parsed;
}

// Parses the command line into the app's options; what to return at once
// after --help, --version or a parse error, nothing to go on.
std::optional<ParsedOptions> ParseOrStop(CLI::App& app, int argc, const char* const* argv) {
  ParsedOptions parsed;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.output = WrappedHelp(app.help());
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    parsed.output = std::string(version.what()) + "\n";
    return parsed;
  } catch (const CLI::ExtrasError& error) {
    // PATH takes every word that is not an option, so what is left over is
    // an option the command does not have.
    for (const std::string& word : app.remaining()) {
      if (word.starts_with("-")) return Refused(PrintableMessage("unknown option " + word));
    }
    return Refused(PrintableMessage(error.what()));
  } catch (const CLI::RequiredError& error) {
    // "--bogus" alone is a mistyped option before it is a missing PATH.
    for (int i = 1; i < argc; ++i) {
      const std::string_view word = argv[i];
      if (word == "--") break;
      if (!word.starts_with("--")) continue;
      const std::string name(word.substr(0, word.find('=')));
      if (app.get_option_no_throw(name) == nullptr) {
        return Refused(PrintableMessage("unknown option " + name));
      }
    }
    return Refused(PrintableMessage(error.what()));
  } catch (const CLI::ParseError& error) {
    // The message may quote what was typed, control bytes and all.
    return Refused(PrintableMessage(error.what()));
  }
  return std::nullopt;
}

// Turns the words into the options' values and checks what CLI11 cannot:
// --fairness tests only a single-zero wheel.
ParsedOptions FinishOptions(ReportOptions options, const OptionWords& words) {
  options.wheel = WheelNamed(words.wheel);
  for (const std::string& word : words.systems) {
    if (IsScriptPath(word)) {
      options.scripts.push_back(word);
    } else if (options.compare) {
      return Refused(
          "--compare reports every built-in system; --system with it takes only a "
          "script PATH.lua, not " +
          word);
    } else if (options.system || words.systems.size() > 1) {
      return Refused("--system takes one system, or one script PATH.lua without --compare");
    } else {
      options.system = SystemFromName(word);
    }
  }
  if (options.scripts.size() > 1 && !options.compare) {
    return Refused("--system takes one script PATH.lua, or several with --compare");
  }
  if (!words.side.empty()) options.side = words.side == "black" ? BetSide::Black : BetSide::Red;
  if (!words.at_limit.empty()) options.rules.at_limit = *AtLimitFromName(words.at_limit);
  options.rules.table_limit = options.table_limit;
  if (options.fairness && options.wheel != Wheel::SingleZero) {
    return Refused("--fairness tests a single-zero wheel, not --wheel " + words.wheel);
  }
  options.format = words.format == "plain" ? ResultsFormat::kPlain : ResultsFormat::kDash;
  if (!words.zero_rule.empty()) options.zero_rule = *ZeroRuleFromName(words.zero_rule);
  if (!options.scripts.empty() && !words.bets.empty()) {
    return Refused("--bet is for the built-in systems: a script PATH.lua places its own bets");
  }
  if (!options.scripts.empty() && options.zero_rule == ZeroRule::kEnPrison) {
    return Refused(
        "--zero-rule en-prison is not played for a script PATH.lua, whose stake it would hold "
        "for a spin the script does not see; la-partage is");
  }
  const bool built_in = options.compare || options.scripts.empty();
  if (built_in && (!words.bets.empty() || options.zero_rule != ZeroRule::kNone)) {
    if (!options.compare &&
        options.system.value_or(SystemKind::kTriangular) == SystemKind::kTriangular) {
      return Refused(std::string(words.bets.empty() ? "--zero-rule" : "--bet") +
                     " needs a --system other than triangular, which bets red and black by "
                     "its own rule");
    }
    std::vector<Bet> bets;
    try {
      if (words.bets.empty()) bets.push_back(ParseBet(SideName(options.Side()), options.wheel));
      for (const std::string& text : words.bets) bets.push_back(ParseBet(text, options.wheel));
    } catch (const BetTextError& error) {
      return Refused(PrintableMessage("--bet " + std::string(error.what())));
    }
    options.bets.emplace(std::move(bets), options.zero_rule);
  }
  // A unit whose first stake the replay cannot place would stop every file
  // at its first spin.
  const int64_t chips = options.bets ? options.bets->Units() : 1;
  for (const SystemKind kind : options.Systems()) {
    const int64_t first = BettingSystem(kind, options.Side()).Stake() * chips;
    if (options.rules.unit > (BettingSystem::kStakeCeiling - 1) / first) {
      return Refused("--unit " + std::to_string(options.rules.unit) + " is too large to play: " +
                     std::string(SystemName(kind)) + "'s first stake, " + std::to_string(first) +
                     (first == 1 ? " unit" : " units") +
                     ", must stay below 2^60 = " + std::to_string(BettingSystem::kStakeCeiling));
    }
  }
  ParsedOptions parsed;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace

bool ReportOptions::SystemsAsked() const {
  return system || !scripts.empty() || side || compare || bets || rules.unit != 1 ||
         rules.at_limit != AtLimit::kNone || rules.bankroll || rules.stop_loss || rules.take_profit;
}

std::vector<SystemKind> ReportOptions::Systems() const {
  if (compare && bets) return {kAllSystems.begin() + 1, kAllSystems.end()};
  if (compare) return {kAllSystems.begin(), kAllSystems.end()};
  if (!scripts.empty()) return {};
  return {system.value_or(SystemKind::kTriangular)};
}

ChainOptions ReportOptions::Chains() const {
  ChainOptions chains =
      DefaultChainOptions(compare ? ChanceScope::kEverySystem : ChanceScope::kOneSystem);
  if (chain_states) chains.max_system_states = *chain_states;
  if (estimate_sessions) chains.sessions = *estimate_sessions;
  chains.seed = seed;
  return chains;
}

int64_t ReportOptions::ResultLimit() const { return all ? -1 : kMaxResults; }

ParsedOptions ParseReportOptions(int argc, const char* const* argv) {
  ReportOptions options;
  OptionWords words;
  CLI::App app{
      "Replays results files as the window does and reports on each session: a summary, "
      "the ledger, the exact risk of a table limit, and luck against random sessions on a "
      "fair wheel. Writes nothing to disk.",
      "tarvik-report"};
  AddSessionOptions(app, options, words);
  CLI::Option* system_option = AddSystemAndTableOptions(app, options, words);
  AddBetOptions(app, words);
  AddChainOptions(app, options);
  AddOutputOptions(app, options, words, system_option);
  AddMonitorOptions(app, options);
  app.set_version_flag("--version", std::string("tarvik-report ") + kTarvikVersion);
  if (auto stop = ParseOrStop(app, argc, argv)) return std::move(*stop);
  return FinishOptions(std::move(options), words);
}

}  // namespace tarvik
