/*
 * Plays short rounds in code-built scenes and checks the analytics events and log lines they
 * cause. The start-up scene loads the stored level, whose first frame reports the start, and the
 * tests then report the end themselves. Events go to a memory sink that also counts flushes, which
 * tells events sent at once from those only recorded. Settings, sinks and the reachability
 * override are shared beyond one test, so the fixture resets them before or after each.
 */
#include "game/analytics/AnalyticsSender.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Scriptables.h"
#include "game/progression/Levels.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/analytics/FileAnalyticsSink.h"
#include "runtime/analytics/MemoryAnalyticsSink.h"
#include "runtime/analytics/NetworkReachability.h"
#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace gridblast {
namespace {

using Json = nlohmann::ordered_json;

// Stand-ins for the round controller: the start-up scene loads the reached level, a level reports its
// start at its first frame.
class LoadReachedLevel : public rt::Component {
 public:
  // Borrowed from the fixture and set right after the component is added, before the first frame
  // calls OnStart.
  Levels* levels = nullptr;

 protected:
  void OnStart() override { levels->LoadLastLevel(); }
};

class ReportStart : public rt::Component {
 protected:
  void OnStart() override { AnalyticsSender::LevelStart(); }
};

// Five code-built levels, a start-up scene and a sandbox scene outside the list, each with the settings
// registry; events land in a list.
class AnalyticsSenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    // The analytics object is shared by all tests, so sinks left from elsewhere are dropped before
    // this one is added.
    rt::Analytics::Instance().ClearSinks();
    rt::Analytics::Instance().AddSink(sink);
    // The position in this list, counted from one, is the level number that events report.
    levels.levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    for (const char* name : {"Level1", "Level2", "Level3", "Level4", "Level5", "Sandbox"})
      runtime.RegisterScene(name, [this](rt::Runtime& r) {
        AddRegistry(r);
        r.CreateObject("RoundController").AddComponent<ReportStart>();
      });
    runtime.RegisterScene("Startup", [this](rt::Runtime& r) {
      AddRegistry(r);
      r.CreateObject("RoundController").AddComponent<LoadReachedLevel>().levels = &levels;
    });
    info.emplace(rt::log::Level::Info);
  }
  void TearDown() override {
    info.reset();
    rt::Analytics::Instance().ClearSinks();
    // An empty value ends the override, so a state forced by one test does not reach the next.
    rt::NetworkReachability::SetOverride(std::nullopt);
    rt::StoredSettings::UseInMemory();
  }

  void AddRegistry(rt::Runtime& r) {
    rt::SceneObject& o = r.CreateObject("Scriptables");
    // Attached first and awakened only below, so that the list is already filled when the registry
    // wakes up.
    auto& registry = static_cast<Scriptables&>(o.AttachComponent(std::make_unique<Scriptables>()));
    registry._scriptablesList = {&levels};
    r.Awaken(o);
  }
  // Plays the level stored as reached, entered through the start-up scene, up to its first frame.
  void EnterThroughStartup() {
    ASSERT_TRUE(runtime.LoadSceneNow("Startup"));
    runtime.Frame();  // the start-up scene loads the level
    runtime.Frame();  // the level's first frame reports its start
  }
  void PlayFor(int frames) {
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
  }
  // Needs at least one recorded event, as back() on an empty vector is undefined.
  const rt::AnalyticsEvent& Last() const { return sink->Events().back(); }

  rt::Runtime runtime;
  Levels levels;
  std::shared_ptr<rt::MemoryAnalyticsSink> sink = std::make_shared<rt::MemoryAnalyticsSink>();
  std::optional<gbtest::LogCapture> info;  // the Info lines, from the end of SetUp on
};

TEST_F(AnalyticsSenderTest, TheFirstLevelOnAFreshStoreStartsAsNumberOneLoadedOnce) {
  EnterThroughStartup();
  ASSERT_EQ(runtime.ActiveSceneName(), "Level1");
  ASSERT_EQ(sink->Events().size(), 1u);
  EXPECT_EQ(Last().name, "level_start");
  // Compared as text, so the order of the keys matters as well as their values.
  EXPECT_EQ(Last().params->dump(), R"({"level_number":1,"level_name":"Level1","level_count":1})");
  EXPECT_EQ(sink->FlushedCount(), 1u);
  EXPECT_EQ(info->lines,
            (std::vector<std::string>{R"({"level_number":1,"level_name":"Level1","level_count":1})"}));
}

TEST_F(AnalyticsSenderTest, LosingTheFourthLevelAfterTwelvePointNineSeconds) {
  // The stored index counts from zero, so 3 is the fourth level and is reported as "4".
  levels.SetLastLevel(3);
  EnterThroughStartup();
  PlayFor(773);               // with the first frame, 12.9 s of game time
  rt::Time::SetTimeScale(0);  // the round controller stops time first; paused frames do not count
  // 120 frames would add 2 s and give 14 if paused time counted.
  PlayFor(120);
  AnalyticsSender::LevelEnd(RoundState::Lose);
  rt::Time::SetTimeScale(1);

  EXPECT_EQ(Last().name, "level_finish");
  // The 12.9 s are cut to whole seconds, not rounded. The level count is 1 because only this one
  // start was made.
  EXPECT_EQ(Last().params->dump(), R"({"level_name":{"4":{"Lose":{"time":12}}},"level_count":1})");
  // One flush for the start and one for the finish.
  EXPECT_EQ(sink->FlushedCount(), 2u);
  EXPECT_EQ(info->lines.back(), Last().params->dump());
}

TEST_F(AnalyticsSenderTest, WinningTheThirdLevelAfterNinetyFiveSeconds) {
  levels.SetLastLevel(2);
  EnterThroughStartup();
  PlayFor(5741);  // 95.7 s with the first frame
  AnalyticsSender::LevelEnd(RoundState::Win);
  // 95.7 s is cut to 95, where rounding would give 96.
  EXPECT_EQ(Last().params->dump(), R"({"level_name":{"3":{"Win":{"time":95}}},"level_count":1})");
}

TEST_F(AnalyticsSenderTest, ASceneOutsideTheListIsLevelZero) {
  ASSERT_TRUE(runtime.LoadSceneNow("Sandbox"));
  runtime.Frame();
  AnalyticsSender::LevelEnd(RoundState::Win);
  // A scene outside the list still reports both its start and its finish, but with number 0 and
  // without raising the level count.
  ASSERT_EQ(sink->Events().size(), 2u);
  EXPECT_EQ(sink->Events()[0].params->dump(), R"({"level_number":0,"level_name":"Sandbox","level_count":0})");
  EXPECT_EQ(sink->Events()[1].params->dump(), R"({"level_name":{"0":{"Win":{"time":0}}},"level_count":0})");
}

TEST_F(AnalyticsSenderTest, EveryRetryCountsOnceAndStartAndFinishAgree) {
  EnterThroughStartup();
  for (int round = 1; round <= 3; ++round) {
    AnalyticsSender::LevelEnd(RoundState::Lose);
    // The last event is the finish just reported and the one before it is the start of the same
    // round, so both must carry the same count.
    EXPECT_EQ((*sink->Events()[sink->Events().size() - 2].params)["level_count"], round);
    EXPECT_EQ((*Last().params)["level_count"], round);
    levels.LoadLastLevel();  // the retry control of the result panel
    // The first frame carries out the load at its end, and the second is the new level's first
    // frame, which reports the start.
    runtime.Frame();
    runtime.Frame();
  }
  // After the third retry the last event is the start of the fourth attempt. Losing has not moved
  // the player on from the first level.
  EXPECT_EQ((*Last().params)["level_count"], 4);
  EXPECT_EQ((*Last().params)["level_name"], "Level1");
}

TEST_F(AnalyticsSenderTest, LevelUpIsReportedButNotSentAndNotLogged) {
  AnalyticsSender::LevelUp(7);
  ASSERT_EQ(sink->Events().size(), 1u);
  EXPECT_EQ(Last().name, "level_up");
  EXPECT_EQ(Last().params->dump(), R"({"level":7})");
  // The event reaches the sink but triggers no flush, unlike a level's start and finish.
  EXPECT_EQ(sink->Flushes(), 0);
  EXPECT_TRUE(info->lines.empty());
}

TEST_F(AnalyticsSenderTest, VideoAdEventsCarryTheConnectionAndWriteOneLine) {
  using Op = void (*)(const std::string&, const std::string&, const std::string&);
  // One row per reporting function, with the event name and the beginning of the log line expected
  // from it.
  struct Case {
    Op op;
    const char* name;
    const char* prefix;
  } const cases[] = {
      {&AnalyticsSender::VideoAdsAvailable, "video_ads_available", "<b>Video Ads Available</b> Ad type: "},
      {&AnalyticsSender::VideoAdsStarted, "video_ads_started", "<b>Video Ads Started</b> Ad type: "},
      {&AnalyticsSender::VideoAdsWatch, "video_ads_watch", "<b>Video Ads Watch</b> Ad type: "},
  };
  for (auto& c : cases)
    for (bool online : {true, false}) {
      rt::NetworkReachability::SetOverride(online);
      c.op("rewarded", "shop", online ? "ok" : "");
      EXPECT_EQ(Last().name, c.name);
      // This JSON type keeps keys in the order they were added, so the lines below also fix the
      // expected order in the text.
      Json expected = Json::object();
      expected["ad_type"] = "rewarded";
      expected["placement"] = "shop";
      expected["result"] = online ? "ok" : "";
      expected["connection"] = online;
      EXPECT_EQ(Last().params->dump(), expected.dump());
      // The log line writes the connection as "True" or "False", while the event holds a JSON
      // boolean. With an empty result, two spaces stand before "Connection".
      EXPECT_EQ(info->lines.back(), std::string(c.prefix) + "rewarded Placement: shop Result: " +
                                        (online ? "ok" : "") + " Connection: " + (online ? "True" : "False"));
    }
  // Three functions, each called online and offline, with one line per call.
  EXPECT_EQ(info->lines.size(), 6u);
  EXPECT_EQ(sink->Flushes(), 0);
}

TEST_F(AnalyticsSenderTest, TheBombsBoosterIsReportedWithoutParameters) {
  AnalyticsSender::SendEventOnBombsBooster();
  EXPECT_EQ(Last().name, "start_stronger");
  // The parameters are absent altogether, which is not the same as an empty object.
  EXPECT_FALSE(Last().params.has_value());
  EXPECT_EQ(info->lines, (std::vector<std::string>{"<b>GET BOMBS BOOST</b>"}));
  EXPECT_EQ(sink->Flushes(), 0);
}

TEST_F(AnalyticsSenderTest, TheFileSinkKeepsTheRoundsAsTheyWereReported) {
  gbtest::TempDirectory dir;
  // The file is written in addition to the memory sink, whose events serve as the reference below.
  rt::Analytics::Instance().OpenFile(dir.Path());
  EnterThroughStartup();
  PlayFor(90);
  AnalyticsSender::LevelEnd(RoundState::Win);
  AnalyticsSender::SendEventOnBombsBooster();
  // The booster event does not flush by itself, so this makes sure it is in the file before
  // reading.
  rt::Analytics::Instance().Flush();

  std::ifstream in(dir.Path() / rt::FileAnalyticsSink::kFileName);
  std::vector<rt::AnalyticsEvent> back;
  // The file holds one JSON object per line, and each is turned back into an event.
  for (std::string line; std::getline(in, line);) {
    rt::AnalyticsEvent e;
    std::string error;
    ASSERT_TRUE(rt::AnalyticsEvent::FromJson(Json::parse(line), e, error)) << error;
    back.push_back(e);
  }
  EXPECT_EQ(back, sink->Events());
  // The start, the finish and the booster event.
  ASSERT_EQ(back.size(), 3u);
  // 90 frames plus the first make about 1.5 s, cut to 1.
  EXPECT_EQ(back[1].params->dump(), R"({"level_name":{"1":{"Win":{"time":1}}},"level_count":1})");
}

}  // namespace
}  // namespace gridblast
