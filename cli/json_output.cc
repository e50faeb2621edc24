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

// One system's figures; with the systems' options, its name, side,
// expected loss and end too.
Json SystemJson(const SystemReport& r, const ReportOptions& options) {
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
                    {"chance", *r.risk}};
  }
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
    for (const SystemReport& system : r.systems) systems.push_back(SystemJson(system, options));
    file["systems"] = std::move(systems);
    return file;
  }
  if (options.SystemsAsked()) file["rules"] = RulesJson(options.rules);
  file.update(SystemJson(r.first(), options));
  return file;
}

}  // namespace

std::string ReportsJson(const std::vector<FileReport>& reports, const ReportOptions& options) {
  Json all = Json::array();
  for (const FileReport& r : reports) all.push_back(FileJson(r, options));
  return all.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tarvik
