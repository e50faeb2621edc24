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

Json FileJson(const FileReport& r, const ReportOptions& options) {
  if (r.failure) return {{"file", r.file}, {"error", FailureText(*r.failure)}};
  const SessionSummary& s = r.summary;
  Json file = {
      {"file", r.file},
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
  };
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

}  // namespace

std::string ReportsJson(const std::vector<FileReport>& reports, const ReportOptions& options) {
  Json all = Json::array();
  for (const FileReport& r : reports) all.push_back(FileJson(r, options));
  return all.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tarvik
