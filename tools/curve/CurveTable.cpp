/*
 * Turns rounds logs into per-level medians and a Markdown table. ParseRounds reads one run's log
 * into a vector of rounds, Aggregate takes one such vector per run and reduces them to a row per
 * level, and MarkdownTable prints the rows. FinishedCampaign and StoppedAt judge a single run. No
 * state is kept between calls, but the rounds must stay in the order played, since the first win,
 * the last round and the losing streak are all found by position.
 */
#include "tools/curve/CurveTable.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace curve {
namespace {

using Json = nlohmann::json;

// The value of `key` when it is an integer (or null when `nullable`); false with `problem` otherwise.
bool ReadInt(const Json& line, const char* key, bool nullable, std::optional<int>& out,
             std::string& problem) {
  auto it = line.find(key);
  if (it == line.end()) {
    problem = fmt::format("no \"{}\"", key);
    return false;
  }
  // Nullable covers the value, not the key: null clears `out`, while a missing key has already
  // failed above.
  if (nullable && it->is_null()) {
    out.reset();
    return true;
  }
  // A number written as 3.0 is a float to the JSON library and is refused here.
  if (!it->is_number_integer()) {
    problem = fmt::format("\"{}\" is not an integer", key);
    return false;
  }
  out = it->get<int>();
  return true;
}

// Stops at the first fault, so `r` may be half filled on false. `problem` is written only on
// failure; ParseRounds depends on that, as it tests the text and ignores the return value.
bool ReadRound(const Json& line, Round& r, std::string& problem) {
  if (!line.is_object()) {
    problem = "not a JSON object";
    return false;
  }
  auto level = line.find("level");
  if (level == line.end() || !level->is_string()) {
    problem = "no \"level\" name";
    return false;
  }
  r.level = level->get<std::string>();
  auto result = line.find("result");
  if (result == line.end() || !(*result == "Win" || *result == "Lose")) {
    problem = "\"result\" is neither \"Win\" nor \"Lose\"";
    return false;
  }
  r.win = *result == "Win";
  auto time = line.find("time");
  if (time == line.end() || !time->is_number()) {
    problem = "\"time\" is not a number";
    return false;
  }
  r.time = time->get<double>();
  std::optional<int> index, attempt, coins;
  // The chain stops at the first failure, so `problem` names that key. "index", "try" and "coins"
  // are not nullable, so once it passes their optionals hold a value and can be dereferenced
  // below.
  if (!ReadInt(line, "index", false, index, problem) || !ReadInt(line, "try", false, attempt, problem) ||
      !ReadInt(line, "hp", true, r.hp, problem) || !ReadInt(line, "maxHp", true, r.maxHp, problem) ||
      !ReadInt(line, "coins", false, coins, problem))
    return false;
  if (*attempt < 1) {
    problem = "\"try\" is below 1";
    return false;
  }
  r.index = *index;
  r.attempt = *attempt;
  r.coins = *coins;
  return true;
}

// Whole numbers without decimals, others with one.
std::string Number(double v) {
  // The tolerance absorbs floating-point noise around whole values: 3.0 prints as "3", 2.5 as
  // "2.5".
  if (std::fabs(v - std::round(v)) < 1e-9) return fmt::format("{}", static_cast<long long>(std::round(v)));
  return fmt::format("{:.1f}", v);
}

std::string Or(const std::optional<double>& v, std::string (*format)(double)) {
  return v ? format(*v) : "-";
}

}  // namespace

bool ParseRounds(std::istream& in, std::vector<Round>& out, std::string& error) {
  std::string text;
  // Blank lines are counted too, so the number in an error matches the line in the file.
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    Json line = Json::parse(text, nullptr, false);
    std::string problem;
    Round r;
    if (line.is_discarded())
      problem = "not valid JSON";
    else
      ReadRound(line, r, problem);
    if (!problem.empty()) {
      // Rounds parsed before the bad line stay in `out`.
      error = fmt::format("line {}: {}", number, problem);
      return false;
    }
    out.push_back(std::move(r));
  }
  return true;
}

bool FinishedCampaign(const std::vector<Round>& run, const std::vector<std::string>& levelList) {
  if (levelList.empty()) return false;
  return std::any_of(run.begin(), run.end(),
                     [&](const Round& r) { return r.win && r.level == levelList.back(); });
}

std::optional<Stop> StoppedAt(const std::vector<Round>& run, const std::vector<std::string>& levelList) {
  if (FinishedCampaign(run, levelList)) return std::nullopt;
  Stop stop;
  // A run without rounds stopped at the first level with no losses; the level stays empty when the
  // list is empty too.
  if (run.empty()) {
    if (!levelList.empty()) stop.level = levelList.front();
    return stop;
  }
  const Round& last = run.back();
  stop.level = last.level;
  // A win moves the run on to the next level in the list. A level that is not listed has no
  // successor, so its own name is kept.
  if (last.win) {
    auto it = std::find(levelList.begin(), levelList.end(), last.level);
    if (it != levelList.end() && it + 1 != levelList.end()) stop.level = *(it + 1);
    return stop;
  }
  // Counts back from the end until a win or another level: win, loss, loss on one level gives 2.
  for (auto r = run.rbegin(); r != run.rend() && !r->win && r->level == last.level; ++r) ++stop.losses;
  return stop;
}

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  // For 1, 2, 4, 5 the middle pair is 2 and 4, giving 3. `values` is a copy, so sorting leaves the
  // caller's order alone.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<LevelRow> Aggregate(const std::vector<std::string>& levelList,
                                const std::vector<std::vector<Round>>& runs) {
  std::vector<std::string> names;
  std::map<std::string, int> listed;
  // A name listed twice keeps its first place and gets one row: A, B, A gives A at 0 and B at 1.
  for (std::size_t i = 0; i < levelList.size(); ++i)
    if (listed.emplace(levelList[i], static_cast<int>(i)).second) names.push_back(levelList[i]);
  for (const auto& run : runs)
    for (const auto& r : run)
      if (std::find(names.begin(), names.end(), r.level) == names.end()) names.push_back(r.level);

  std::vector<LevelRow> rows;
  for (const auto& name : names) {
    LevelRow row;
    row.level = name;
    row.index = listed.count(name) ? listed[name] : -1;
    row.runs = static_cast<int>(runs.size());
    std::vector<double> tries, time, hp, maxHp, coins;
    for (const auto& run : runs) {
      auto played = std::find_if(run.begin(), run.end(), [&](const Round& r) { return r.level == name; });
      if (played == run.end()) continue;
      ++row.reached;
      // The search starts at the first round of the level, and only the first win counts; later
      // replays of the level do not touch the figures.
      auto win = std::find_if(played, run.end(), [&](const Round& r) { return r.level == name && r.win; });
      if (win == run.end()) continue;
      ++row.won;
      if (win->attempt == 1) ++row.firstTry;
      tries.push_back(win->attempt);
      time.push_back(win->time);
      // Health can be unset even in a won round, so these two medians may rest on fewer runs than
      // the others. They are also taken separately, so the pair shown need not come from one run.
      if (win->hp) hp.push_back(*win->hp);
      if (win->maxHp) maxHp.push_back(*win->maxHp);
      coins.push_back(win->coins);
    }
    row.tries = Median(tries);
    row.time = Median(time);
    row.hp = Median(hp);
    row.maxHp = Median(maxHp);
    row.coins = Median(coins);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string MarkdownTable(const std::vector<LevelRow>& rows) {
  std::string out = "| index | level | won | first try | tries | time (s) | hp left | coins |\n";
  out += "|---:|---|---:|---:|---:|---:|---:|---:|\n";
  auto seconds = [](double v) { return fmt::format("{:.1f}", v); };
  for (const auto& r : rows) {
    std::string hp = "-";
    if (r.hp) hp = Number(*r.hp) + "/" + Or(r.maxHp, Number);
    out += fmt::format("| {} | {} | {}/{} | {}/{} | {} | {} | {} | {} |\n",
                       r.index >= 0 ? Number(r.index) : "-", r.level, r.won, r.runs, r.firstTry, r.runs,
                       Or(r.tries, Number), Or(r.time, seconds), hp, Or(r.coins, Number));
  }
  return out;
}

}  // namespace curve
