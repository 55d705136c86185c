/*
 * Plays rounds with the bot and checks the log they leave, one JSON object per line for each
 * finished round. Autoplay sets up a headless run on its own data directory, the session writes
 * the log while it steps, and ReadLines loads it for comparison with the live game objects or the
 * level list. The cases go from a single win, over a forced loss and its retry, to the whole
 * campaign. Live objects are read while the session still exists, because they belong to its
 * scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunObserver.h"
#include "app/Session.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Levels.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"
#include "tests/support/TempDirectory.h"

namespace {

// A file that cannot be opened gives an empty list, so callers check the size before they index. A
// line that is not valid JSON, even a blank one, makes parse throw and fails the test.
std::vector<rt::Json> ReadLines(const std::filesystem::path& file) {
  std::vector<rt::Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(rt::Json::parse(line));
  return lines;
}

// Level, frame limit and stop condition are left to the caller. The log lies inside the data
// directory, so each test starts without earlier rounds.
gridblast::Options Autoplay(const gbtest::TempDirectory& data, std::uint64_t seed) {
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  options.dataDir = data.Path().string();
  options.rounds = (data.Path() / "rounds.jsonl").string();
  return options;
}

TEST(RoundLogOptions, RoundsTakesAFileAndTheCampaignEndIsAFlag) {
  std::vector<std::string> storage = {"gridblast", "--rounds", "r.jsonl", "--until-campaign-end"};
  // The pointers refer to the characters inside storage, which must not grow or change while argv
  // is in use.
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  gridblast::Options options;
  EXPECT_EQ(gridblast::ParseOptions(static_cast<int>(argv.size()), argv.data(), options), std::nullopt);
  EXPECT_EQ(options.rounds, "r.jsonl");
  EXPECT_TRUE(options.untilCampaignEnd);
  // Only the program's name and --rounds are passed on, so the option stands last with nothing
  // after it.
  std::vector<char*> bare = {argv[0], argv[1]};
  EXPECT_EQ(gridblast::ParseOptions(2, bare.data(), options), 2) << "--rounds needs its file";
}

TEST(RoundLog, AFirstTryWinIsOneLineWithTheFiguresOfTheEnd) {
  gbtest::TempDirectory data;
  gridblast::Options options = Autoplay(data, 1);
  options.level = "Tutorial1";
  options.untilRoundEnd = true;
  options.frames = 60L * 60 * 2;
  // The temporary stream closes at the end of this statement, so its line is on disk before the
  // session opens the log.
  std::ofstream(options.rounds) << "{\"earlier\": true}\n";
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  ASSERT_EQ(session.Run(), 0);
  ASSERT_EQ(session.Observer().Result(), "Win");

  auto lines = ReadLines(options.rounds);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], rt::Json::parse(R"({"earlier": true})")) << "the file is appended to";
  const rt::Json& line = lines[1];
  EXPECT_EQ(line["level"], "Tutorial1");
  EXPECT_EQ(line["index"], 0);
  EXPECT_EQ(line["try"], 1);
  EXPECT_EQ(line["result"], "Win");
  auto* player = gridblast::SingletonPlayer::Instance();
  ASSERT_NE(player, nullptr);
  auto* health = player->GetComponent<gridblast::Health>();
  ASSERT_NE(health, nullptr);
  EXPECT_GT(line["hp"].get<int>(), 0);
  EXPECT_EQ(line["hp"], health->HP());
  EXPECT_EQ(line["maxHp"], health->MaxHp());
  auto* manager = session.Runtime().FindObjectOfType<gridblast::LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(line["coins"], manager->moneyEarned) << "read after the multiplier payout";
  // The shop was open for a few frames after the load: the round was played for less than that.
  double sinceLoad = session.Runtime().GameTime() - session.Runtime().LevelLoadTime();
  double played = line["time"];
  EXPECT_GT(played, 0.5);
  EXPECT_LT(played, sinceLoad);
  // The lower bound allows the shop at most 3 seconds of game time, so a clock started much too
  // late fails as well as one started at the load.
  EXPECT_GT(played, sinceLoad - 3);
}

// A loss forced in the first round: the retry is the second try, and the next level starts again at 1.
TEST(RoundLog, TheTryCounterCountsTheRoundsOfALevelUntilItIsWon) {
  gbtest::TempDirectory data;
  gridblast::Options options = Autoplay(data, 2);
  options.level = "Tutorial1";
  options.frames = 60L * 60 * 4;
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  int ended = 0, played = 0;
  bool killed = false;
  // Stops after three finished rounds, or when the frame limit of four minutes at 60 frames a
  // second makes Step return false.
  while (ended < 3 && session.Step()) {
    ended += session.Observer().ResultNoted();
    auto* manager = session.Runtime().FindObjectOfType<gridblast::LevelManager>();
    // Only frames in which a round is really being played get past these checks. The frames with
    // the shop open are left out too, because the logged time does not include them.
    if (killed || !manager || manager->loadLastOnStart || manager->RoundEnded()) continue;
    if (manager->upgradePanel && manager->upgradePanel->ActiveInHierarchy()) continue;
    // The 30th played frame falls through to the kill, which gives the 30 / 60 = 0.5 s expected in
    // the log. The killed flag then leaves the later rounds to the bot.
    if (++played < 30) continue;
    auto* player = gridblast::SingletonPlayer::Instance();
    ASSERT_NE(player, nullptr);
    player->GetComponent<gridblast::Health>()->SetHP(0);
    killed = true;
  }
  // Without this, a first round that ended before its 30th frame would only show up as puzzling
  // log lines further down.
  ASSERT_TRUE(killed);
  auto lines = ReadLines(options.rounds);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["level"], "Tutorial1");
  EXPECT_EQ(lines[0]["result"], "Lose");
  EXPECT_EQ(lines[0]["try"], 1);
  EXPECT_EQ(lines[0]["hp"], 0);
  EXPECT_NEAR(lines[0]["time"].get<double>(), 30 / 60.0, 1e-3) << "30 frames played before the loss";
  EXPECT_EQ(lines[1]["level"], "Tutorial1");
  EXPECT_EQ(lines[1]["result"], "Win");
  EXPECT_EQ(lines[1]["try"], 2);
  EXPECT_EQ(lines[2]["level"], "Tutorial2");
  EXPECT_EQ(lines[2]["index"], 1);
  EXPECT_EQ(lines[2]["try"], 1);
}

// From a fresh store the run stops in the frame that wins the last level of the list, every level won
// once and in order on the way.
TEST(RoundLog, UntilCampaignEndStopsAtTheWinOfTheLastLevel) {
  gbtest::TempDirectory data;
  gridblast::Options options = Autoplay(data, 7);
  options.untilCampaignEnd = true;
  // An hour of game time at 60 frames a second, 216000 frames, as a backstop only.
  constexpr long kBudget = 60L * 60 * 60;
  options.frames = kBudget;
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  ASSERT_EQ(session.Run(), 0);
  EXPECT_LT(session.Frames(), kBudget) << "the campaign ended the run, not the budget";
  auto* levels = gridblast::Scriptables::GetScriptable<gridblast::Levels>();
  ASSERT_NE(levels, nullptr);

  auto lines = ReadLines(options.rounds);
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> won;
  for (const auto& line : lines) {
    // Checked for lost rounds too: a retry keeps the index of its level.
    EXPECT_EQ(line["index"], levels->GetLevelIndexByName(line["level"])) << line.dump();
    if (line["result"] == "Win") won.push_back(line["level"]);
  }
  // Equal lists mean no level was skipped, won twice or won out of order; losses in between are
  // allowed.
  EXPECT_EQ(won, levels->levels);
  EXPECT_EQ(lines.back()["result"], "Win");
  EXPECT_EQ(lines.back()["index"], static_cast<int>(levels->levels.size()) - 1);
  // The last level is still the active scene, so the run ended before another one was loaded.
  EXPECT_EQ(session.Runtime().ActiveSceneName(), levels->levels.back());
}

}  // namespace
