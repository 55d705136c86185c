/*
 * Pins the text form of an analytics event: how a clock time becomes its stamp, how an event
 * becomes one line of JSON, and which JSON is refused on the way back. Lines are compared as exact
 * strings, so a change of key order or spacing fails here.
 */
#include "runtime/analytics/AnalyticsEvent.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using namespace std::chrono;

TEST(AnalyticsEventTest, TimestampsAreUtcWithMilliseconds) {
  struct Case {
    long long msSinceEpoch;
    const char* expected;
  } const cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1797933600000, "2026-12-22T10:00:00.000Z"},
      {1797933600999, "2026-12-22T10:00:00.999Z"},
      {1709251199007, "2024-02-29T23:59:59.007Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  // The -1 case needs rounding down, not towards zero: it is second -1 plus 999 ms, hence
  // 23:59:59.999 of the day before.
  for (auto& c : cases)
    EXPECT_EQ(UtcTimestamp(system_clock::time_point(milliseconds(c.msSinceEpoch))), c.expected)
        << c.msSinceEpoch;
}

TEST(AnalyticsEventTest, LineKeepsTheKeyOrderAndLeavesOutMissingParameters) {
  AnalyticsEvent withParams{
      "2026-12-22T10:00:00.000Z", "s1", "level_start",
      AnalyticsParams{{"level_number", 1}, {"level_name", "Level1"}, {"level_count", 1}}};
  EXPECT_EQ(withParams.ToLine(), R"({"ts":"2026-12-22T10:00:00.000Z","session":"s1","name":"level_start",)"
                                 R"("params":{"level_number":1,"level_name":"Level1","level_count":1}})");
  AnalyticsEvent without{"2026-12-22T10:00:00.000Z", "s1", "start_stronger", std::nullopt};
  EXPECT_EQ(without.ToLine(), R"({"ts":"2026-12-22T10:00:00.000Z","session":"s1","name":"start_stronger"})");
}

TEST(AnalyticsEventTest, TextThatIsNotUtf8IsReplacedNotThrown) {
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default; only the
  // text before it is checked.
  AnalyticsEvent e{"t", "s", "video_ads_watch", AnalyticsParams{{"placement", std::string("bad \xff byte")}}};
  EXPECT_NE(e.ToLine().find("bad "), std::string::npos);
}

TEST(AnalyticsEventTest, ReadingBackRefusesWhatIsNotAnEvent) {
  // In order: not an object, no ts, ts not a string, params not an object, an unknown key.
  const char* bad[] = {
      R"([1, 2])",
      R"({"session": "s", "name": "n"})",
      R"({"ts": 5, "session": "s", "name": "n"})",
      R"({"ts": "t", "session": "s", "name": "n", "params": [1]})",
      R"({"ts": "t", "session": "s", "name": "n", "extra": 1})",
  };
  for (const char* text : bad) {
    AnalyticsEvent e;
    std::string error;
    EXPECT_FALSE(AnalyticsEvent::FromJson(nlohmann::ordered_json::parse(text), e, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace rt
