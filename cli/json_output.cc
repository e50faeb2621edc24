#include "cli/json_output.h"

#include <nlohmann/json.hpp>

namespace tarvik {

namespace {

using Json = nlohmann::ordered_json;

Json FigureJson(const FigureLuck& luck) {
  Json figure = {{"rank", luck.rank}};
  for (size_t i = 0; i < kLuckPercentiles.size(); ++i) {
    figure[std::string("p").append(std::to_string(kLuckPercentiles[i]))] = luck.percentiles[i];
  }
  return figure;
}

Json RulesJson(const TableRules& rules) {
  Json json = {{"unit", rules.unit}};
  if (rules.table_limit) json["table_limit"] = *rules.table_limit;
  json["at_limit"] = AtLimitName(rules.at_limit);
  if (rules.bankroll) json["bankroll"] = *rules.bankroll;
  if (rules.stop_loss) json["stop_loss"] = *rules.stop_loss;
  if (rules.take_profit) json["take_profit"] = *rules.take_profit;
  return json;
}

std::string_view MethodName(ChainMethod method) {
  return method == ChainMethod::kExact ? "exact" : "estimate";
}

// An exact figure is its value; an estimate adds its standard error and 95 %
// interval.
Json ChainFigureJson(const ChainFigure& figure, ChainMethod method) {
  Json json = {{"value", figure.value}};
  if (method == ChainMethod::kMonteCarlo) {
    json["standard_error"] = figure.standard_error;
    json["low"] = figure.low;
    json["high"] = figure.high;
  }
  return json;
}

// Keys for SessionEnd, in its order.
constexpr std::array<const char*, 5> kEndKeys = {"results_used_up", "ruined", "limit", "stop_loss",
                                                 "take_profit"};

Json OddsJson(const SessionOdds& odds, int64_t spins, const ReportOptions& options) {
  Json json = {
      {"spins", spins}, {"wheel", WheelName(options.wheel)}, {"method", MethodName(odds.method)}};
  if (odds.method == ChainMethod::kMonteCarlo) {
    json["sessions"] = odds.sessions;
    json["seed"] = options.seed;
  }
  Json ends = Json::object();
  for (size_t e = 0; e < kEndKeys.size(); ++e) {
    ends[kEndKeys[e]] = ChainFigureJson(odds.ends[e], odds.method);
  }
  json["ends"] = std::move(ends);
  json["final_balance"] = ChainFigureJson(odds.final_balance, odds.method);
  json["turnover"] = ChainFigureJson(odds.turnover, odds.method);
  return json;
}

// One system's figures; with the systems' options, its name, side,
// expected loss and end too.
Json SystemJson(const SystemReport& r, int64_t spins, const ReportOptions& options) {
  const SessionSummary& s = r.summary;
  const bool systems = options.SystemsAsked();
  Json file = Json::object();
  if (systems) {
    file["system"] = SystemName(r.system);
    if (r.system != SystemKind::kTriangular) file["side"] = SideName(options.Side());
  }
  file.update(Json{
      {"spins", s.spins},
      {"wins", s.wins},
      {"losses", s.losses},
      {"zeros", s.zeros},
      {"balance",
       {{"final", s.balance.final},
        {"lowest", s.balance.lowest},
        {"lowest_spin", s.balance.lowest_spin},
        {"highest", s.balance.highest},
        {"highest_spin", s.balance.highest_spin}}},
      {"drawdown",
       {{"amount", s.drawdown.amount},
        {"from_spin", s.drawdown.from_spin},
        {"to_spin", s.drawdown.to_spin}}},
      {"level",
       {{"final", s.level.final}, {"lowest", s.level.lowest}, {"highest", s.level.highest}}},
      {"stake",
       {{"next", s.stake.next},
        {"largest", s.stake.largest},
        {"largest_spin", s.stake.largest_spin},
        {"turnover", s.stake.turnover}}},
      {"runs",
       {{"longest_losing", s.runs.longest_losing}, {"longest_winning", s.runs.longest_winning}}},
  });
  if (systems) {
    file["expected_loss"] = ExpectedLoss(s, options.wheel);
    file["end"] = {{"how", SessionEndName(s.end.how)}, {"spin", s.end.spin}};
  }
  if (r.risk) {
    file["risk"] = {{"wheel", WheelName(options.wheel)},
                    {"table_limit", *options.table_limit},
                    {"chance", r.risk->chance.value}};
    // Said with the systems' options only, so that today's keys stay as they were.
    if (systems) {
      file["risk"]["method"] = MethodName(r.risk->method);
      if (r.risk->method == ChainMethod::kMonteCarlo) {
        file["risk"]["standard_error"] = r.risk->chance.standard_error;
        file["risk"]["low"] = r.risk->chance.low;
        file["risk"]["high"] = r.risk->chance.high;
        file["risk"]["sessions"] = r.risk->sessions;
        file["risk"]["seed"] = options.seed;
      }
    }
  }
  if (r.odds) file["odds"] = OddsJson(*r.odds, spins, options);
  if (r.luck) {
    const LuckReport& luck = *r.luck;
    file["luck"] = {{"sessions", luck.sessions},
                    {"seed", luck.seed},
                    {"wheel", WheelName(luck.wheel)},
                    {"final_balance", FigureJson(luck.final_balance)},
                    {"drawdown", FigureJson(luck.drawdown)},
                    {"largest_level", FigureJson(luck.largest_level)},
                    {"largest_stake", FigureJson(luck.largest_stake)}};
  }
  return file;
}

Json FileJson(const FileReport& r, const ReportOptions& options) {
  if (r.failure) return {{"file", r.file}, {"error", FailureText(*r.failure)}};
  Json file = {{"file", r.file}};
  if (options.compare) {
    file["results"] = r.results;
    file["side"] = SideName(options.Side());
    file["rules"] = RulesJson(options.rules);
    Json systems = Json::array();
    for (const SystemReport& system : r.systems) {
      systems.push_back(SystemJson(system, r.results, options));
    }
    file["systems"] = std::move(systems);
    return file;
  }
  if (options.SystemsAsked()) file["rules"] = RulesJson(options.rules);
  file.update(SystemJson(r.first(), r.results, options));
  return file;
}

}  // namespace

std::string ReportJson(const FileReport& report, const ReportOptions& options) {
  return FileJson(report, options).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tarvik
