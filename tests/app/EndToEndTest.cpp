#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/RunObserver.h"
#include "app/Session.h"
#include "game/arena/EnemyRegistry.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/progression/Levels.h"
#include "runtime/content/Reflect.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/support/TempDirectory.h"

namespace {

struct Round {
  std::string scene;
  std::string result;
};

// The bot plays the campaign from the start-up scene on a fresh data directory, pressing NEXT/RETRY on
// the result panels itself, until it has won every level of the list once (or the frame budget runs
// out). A lost round replays the same level; the retries are counted and shown.
TEST(EndToEnd, TheBotWinsEveryShippedLevelFromAFreshStore) {
  gbtest::TempDirectory data;
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 7;
  options.dataDir = data.Path().string();
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());

  std::vector<Round> rounds;
  std::vector<std::string> levelNames;
  constexpr long kBudget = 60L * 60 * 45;  // 45 minutes of game time at most
  int wins = 0;
  bool ended = false;
  while (session.Frames() < kBudget && session.Step()) {
    if (levelNames.empty())
      if (auto* levels = gridblast::Scriptables::Instance()
                             ? gridblast::Scriptables::GetScriptable<gridblast::Levels>()
                             : nullptr)
        levelNames = levels->levels;
    // A round's result shows from the frame it ended until the next level load starts a round.
    const auto& result = session.Observer().Result();
    if (result && !ended) {
      rounds.push_back({session.Runtime().ActiveSceneName(), *result});
      wins += *result == "Win";
    }
    ended = result.has_value();
    if (!levelNames.empty() && wins >= static_cast<int>(levelNames.size())) break;
  }
  ASSERT_FALSE(levelNames.empty());
  std::vector<std::string> won;
  std::map<std::string, int> losses;
  for (auto& r : rounds) {
    if (r.result == "Win")
      won.push_back(r.scene);
    else
      losses[r.scene]++;
  }
  std::string retries;
  for (const auto& [level, count] : losses) retries += " " + level + " x" + std::to_string(count);
  std::printf("campaign: %zu rounds for %zu levels; lost:%s\n", rounds.size(), levelNames.size(),
              retries.empty() ? " none" : retries.c_str());
  EXPECT_EQ(won, levelNames) << "every level won, in list order, within the frame budget; lost:" << retries;

  // Progress and coins are saved; the last level stays the one to play next.
  EXPECT_EQ(rt::StoredSettings::GetInt("LastLevel"), static_cast<int>(levelNames.size()) - 1);
  EXPECT_GE(rt::StoredSettings::GetInt("LevelsCount"), static_cast<int>(levelNames.size()));
  // The coins it picked up were saved, or spent in the shop on upgrades that were saved.
  int upgradeLevels = 0;
  for (const char* key :
       {"HealthUpgradeLevel", "EnlargeAreaUpgradeLevel", "PowerUpgradeLevel", "MoneyUpgradeLevel"})
    upgradeLevels += rt::StoredSettings::GetInt(key);
  EXPECT_TRUE(rt::StoredSettings::HasKey("Coins"));
  EXPECT_GT(rt::StoredSettings::GetInt("Coins") + upgradeLevels, 0);

  // Every round was reported, starts and ends alike.
  std::ifstream file(data.Path() / "analytics.jsonl");
  ASSERT_TRUE(file.good());
  std::map<std::string, int> counts;
  std::string line;
  while (std::getline(file, line)) counts[rt::Json::parse(line).value("name", "")]++;
  EXPECT_EQ(counts["level_start"], static_cast<int>(rounds.size()));
  EXPECT_EQ(counts["level_finish"], static_cast<int>(rounds.size()));
}

}  // namespace

namespace {

rt::Json RunFor(const gridblast::Options& options, std::function<double()> liveClock = {}) {
  gridblast::Session session(options, std::move(liveClock));
  EXPECT_TRUE(session.Start());
  while (session.Step()) {
  }
  return session.Observer().Report(session.Frames());
}

// A recorded run replays to the same state from its input file and seed alone.
TEST(EndToEnd, ARecordedRunReplaysTheSame) {
  gbtest::TempDirectory first, second;
  gridblast::Options recorded;
  recorded.headless = true;
  recorded.autoplay = true;
  recorded.seed = 11;
  recorded.frames = 900;
  recorded.level = "Level1";
  recorded.dataDir = first.Path().string();
  recorded.record = (first.Path() / "input.jsonl").string();
  rt::Json a = RunFor(recorded);

  gridblast::Options replay = recorded;
  replay.autoplay = false;
  replay.record.clear();
  replay.input = (first.Path() / "input.jsonl").string();
  replay.dataDir = second.Path().string();
  rt::Json b = RunFor(replay);

  std::ifstream recording(replay.input);
  int lines = 0;
  for (std::string line; std::getline(recording, line);) ++lines;
  ASSERT_GT(lines, 10) << "the recorded run did something worth replaying";
  for (const char* key : {"scene", "coins", "bombsPlaced", "boxesAlive", "player", "result"})
    EXPECT_EQ(a[key], b[key]) << key;
}

// Pauses the bot never asked for (the window losing the focus, Esc over the shop and in play, P, the
// gamepad's Start) never hold it up: it resumes each and wins. Recorded, the run replays to the same
// state, pauses and all.
TEST(EndToEnd, TheBotResumesEveryPauseAndThePausedRunReplaysTheSame) {
  gbtest::TempDirectory first, second;
  std::string pauses = (first.Path() / "pauses.jsonl").string();
  {
    std::ofstream out(pauses);
    out << R"({"frame": 2, "key": "escape", "down": true}
{"frame": 3, "key": "escape", "down": false}
{"frame": 200, "focus": false}
{"frame": 260, "focus": true}
{"frame": 400, "key": "p", "down": true}
{"frame": 401, "key": "p", "down": false}
{"frame": 600, "button": "start", "down": true}
{"frame": 601, "button": "start", "down": false}
)";
  }
  gridblast::Options recorded;
  recorded.headless = true;
  recorded.autoplay = true;
  recorded.seed = 11;
  recorded.frames = 60 * 60;
  recorded.untilRoundEnd = true;
  recorded.level = "Level1";
  recorded.input = pauses;
  recorded.dataDir = first.Path().string();
  recorded.record = (first.Path() / "input.jsonl").string();
  rt::Json a = RunFor(recorded);
  EXPECT_EQ(a["result"], "Win");

  std::ifstream recording(recorded.record);
  int focusLines = 0;
  for (std::string line; std::getline(recording, line);)
    focusLines += line.find("\"focus\"") != std::string::npos;
  EXPECT_EQ(focusLines, 2) << "the focus changes are in the recording";

  gridblast::Options replay = recorded;
  replay.autoplay = false;
  replay.input = recorded.record;
  replay.record.clear();
  replay.dataDir = second.Path().string();
  rt::Json b = RunFor(replay);
  for (const char* key :
       {"scene", "frames", "gameTime", "coins", "bombsPlaced", "boxesAlive", "player", "result"})
    EXPECT_EQ(a[key], b[key]) << key;
}

// A run in a window has frames of every length; its recording keeps them, and a headless replay plays
// them back: the same state at the end, to the last bit of game time.
TEST(EndToEnd, AWindowsRecordingWithUnevenFramesReplaysTheSame) {
  gbtest::TempDirectory first, second;
  gridblast::Options recorded;
  recorded.headless = true;
  recorded.autoplay = true;
  recorded.seed = 12;
  recorded.frames = 900;
  recorded.level = "Level1";
  recorded.dataDir = first.Path().string();
  recorded.record = (first.Path() / "input.jsonl").string();
  // Frame times as a busy machine gives them: mostly near 1/60 s, some short, some long hitches.
  const double steps[] = {0.0167, 0.0071, 0.0334, 0.0162, 0.0995, 0.0169, 0.0043, 0.05, 0.0211};
  double now = 1.0;
  int tick = 0;
  rt::Json a = RunFor(recorded, [&] { return now += steps[tick++ % std::size(steps)]; });

  gridblast::Options replay = recorded;
  replay.autoplay = false;
  replay.record.clear();
  replay.input = (first.Path() / "input.jsonl").string();
  replay.dataDir = second.Path().string();
  rt::Json b = RunFor(replay);

  std::ifstream recording(replay.input);
  int frameTimes = 0, events = 0;
  for (std::string line; std::getline(recording, line);)
    (line.find("\"dt\"") != std::string::npos ? frameTimes : events)++;
  EXPECT_EQ(frameTimes, 900) << "one time for every frame";
  ASSERT_GT(events, 10) << "the recorded run did something worth replaying";
  EXPECT_GT(std::abs(a["gameTime"].get<double>() - 900 / 60.0), 1.0) << "the uneven times made a difference";
  for (const char* key : {"scene", "gameTime", "coins", "bombsPlaced", "boxesAlive", "enemiesAlive", "player",
                          "result", "objects"})
    EXPECT_EQ(a[key], b[key]) << key;
}

// A screenshot of a run that waits for the end of the round shows that end, not the fifth frame.
TEST(EndToEnd, AScreenshotUntilTheRoundEndsIsTakenAtTheEnd) {
  gbtest::TempDirectory data;
  gridblast::Options options;
  options.autoplay = true;
  options.seed = 4;
  options.level = "Tutorial1";
  options.untilRoundEnd = true;
  options.screenshot = (data.Path() / "end.png").string();
  options.dataDir = data.Path().string();
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  EXPECT_EQ(session.Run(), 0);
  EXPECT_GT(session.Frames(), 60);
  EXPECT_EQ(session.Observer().Result(), std::optional<std::string>("Win"));
  EXPECT_TRUE(std::filesystem::is_regular_file(options.screenshot));
}

// Levels with enemies, from a fresh store: the bot hunts the enemies down with its bombs before it
// takes the portal, and the last death knocks down the boxes that are left. Where towers guard the
// portal and frogs leap, a fresh player kills what it can and then runs for the portal.
struct EnemyLevel {
  const char* level;
  std::uint64_t seed;
  std::map<std::string, int> enemies;  // the enemies the level must start with, at least so many of each
  std::map<std::string, int> props;    // other things it must have (walkways, pads)
  bool flies = false;                  // the way to the portal is over a launch pad
  bool killsAll = true;                // else it kills some and, its patience gone, takes the portal
};

void PrintTo(const EnemyLevel& c, std::ostream* os) {
  *os << c.level << " (seed " << c.seed << ")";
}

class EndToEndEnemies : public ::testing::TestWithParam<EnemyLevel> {};

TEST_P(EndToEndEnemies, TheBotKillsEveryEnemyWithItsBombsAndWins) {
  const EnemyLevel& c = GetParam();
  gbtest::TempDirectory data;
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = c.seed;
  options.level = c.level;
  options.untilRoundEnd = true;
  options.frames = 60L * 60 * 4;
  options.dataDir = data.Path().string();
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  std::map<std::string, int> found;
  std::size_t enemiesAtStart = 0;
  float highest = 0;
  while (session.Step()) {
    if (rt::SceneObject* player = gridblast::SingletonPlayer::Instance())
      highest = std::max(highest, player->GetTransform().Position().y);
    if (session.Frames() != 2) continue;
    for (rt::SceneObject* o : session.Runtime().Objects()) found[o->Name()]++;
    enemiesAtStart = gridblast::EnemyRegistry::enemies.Value().size();
  }
  if (c.flies) {
    EXPECT_GT(highest, 3.0f) << "thrown by the pad";
  }
  int enemies = 0;
  for (const auto& [name, count] : c.enemies) {
    EXPECT_GE(found[name], count) << name;
    enemies += found[name];
  }
  for (const auto& [name, count] : c.props) EXPECT_GE(found[name], count) << name;
  EXPECT_EQ(enemiesAtStart, static_cast<std::size_t>(enemies)) << "every enemy registered";

  rt::Json report = session.Observer().Report(session.Frames());
  EXPECT_EQ(report["result"], "Win");
  if (c.killsAll) {
    EXPECT_EQ(report["enemiesAlive"], 0) << "all of them killed";
    EXPECT_EQ(report["boxesAlive"], 0) << "the last death cleared the boxes";
  } else {
    EXPECT_LT(report["enemiesAlive"].get<int>(), enemies) << "some of them killed";
  }
  EXPECT_GT(report["player"]["hp"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EndToEndEnemies,
                         ::testing::Values(EnemyLevel{.level = "Level3",
                                                      .seed = 5,
                                                      .enemies = {{"Zombie", 2}, {"BigZombie", 1}},
                                                      .props = {}},
                                           EnemyLevel{.level = "Level8",
                                                      .seed = 7,
                                                      .enemies = {{"Dasher", 2}, {"Ghost", 1}},
                                                      .props = {{"Travelator", 8}}},
                                           EnemyLevel{.level = "Level10",
                                                      .seed = 2,
                                                      .enemies = {{"Frog", 2}, {"BombTower", 2}},
                                                      .props = {{"Catapult", 1}},
                                                      .flies = true,
                                                      .killsAll = false}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
