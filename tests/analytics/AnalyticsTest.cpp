/*
 * Checks how the analytics service stamps events and hands them to its sinks, using sinks that
 * keep events in memory. The fixture gives the service a fixed session and a clock the tests move
 * by hand, so whole events can be compared. The session tests at the end build plain services
 * instead, to see the session each one makes for itself.
 */
#include "runtime/analytics/Analytics.h"

#include <gtest/gtest.h>

#include "runtime/analytics/MemoryAnalyticsSink.h"

namespace rt {
namespace {

using namespace std::chrono;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.AddSink(sink_);
    service_.SetSession("session-1");
    // The clock reads now_ at each call, so a test moves time by changing the field: adding 1250
    // turns 10:00:00.000 into 10:00:01.250.
    service_.SetClock([this] { return system_clock::time_point(milliseconds(now_)); });
  }
  Analytics service_;
  std::shared_ptr<MemoryAnalyticsSink> sink_ = std::make_shared<MemoryAnalyticsSink>();
  long long now_ = 1797933600000;
};

TEST_F(AnalyticsTest, EventsAreStampedAndKeepTheirParameters) {
  service_.ReportEvent("level_up", AnalyticsParams{{"level", 3}});
  now_ += 1250;
  service_.ReportEvent("start_stronger");
  ASSERT_EQ(sink_->Events().size(), 2u);
  EXPECT_EQ(sink_->Events()[0], (AnalyticsEvent{"2026-12-22T10:00:00.000Z", "session-1", "level_up",
                                                AnalyticsParams{{"level", 3}}}));
  // The last {} is an empty optional, meaning no parameters, and not an empty JSON object.
  EXPECT_EQ(sink_->Events()[1],
            (AnalyticsEvent{"2026-12-22T10:00:01.250Z", "session-1", "start_stronger", {}}));
}

TEST_F(AnalyticsTest, AnEmptyDictionaryIsNotTheSameAsNone) {
  service_.ReportEvent("e", AnalyticsParams::object());
  ASSERT_EQ(sink_->Events().size(), 1u);
  ASSERT_TRUE(sink_->Events()[0].params.has_value());
  EXPECT_TRUE(sink_->Events()[0].params->empty());
}

TEST_F(AnalyticsTest, FlushReachesEverySink) {
  auto second = std::make_shared<MemoryAnalyticsSink>();
  service_.AddSink(second);
  service_.ReportEvent("a");
  EXPECT_EQ(sink_->FlushedCount(), 0u);
  service_.Flush();
  // Reported after the flush, so both sinks hold two events while their flush count stays at 1.
  service_.ReportEvent("b");
  EXPECT_EQ(sink_->FlushedCount(), 1u);
  EXPECT_EQ(second->FlushedCount(), 1u);
  EXPECT_EQ(second->Events().size(), 2u);

  service_.RemoveSink(second);
  // Only the remaining sink gets this one: it ends with three events, the removed one keeps its
  // two.
  service_.ReportEvent("c");
  EXPECT_EQ(second->Events().size(), 2u);
  EXPECT_EQ(sink_->Events().size(), 3u);
}

TEST(AnalyticsSessionTest, EachServiceHasItsOwnSessionForAllItsEvents) {
  Analytics a, b;
  EXPECT_NE(a.Session(), b.Session());
  EXPECT_EQ(a.Session().size(), 36u);
  auto sink = std::make_shared<MemoryAnalyticsSink>();
  a.AddSink(sink);
  a.ReportEvent("x");
  a.ReportEvent("y");
  EXPECT_EQ(sink->Events()[0].session, a.Session());
  EXPECT_EQ(sink->Events()[1].session, a.Session());
}

TEST(AnalyticsSessionTest, WithoutSinksEventsGoNowhere) {
  Analytics a;
  a.ReportEvent("x", AnalyticsParams{{"k", true}});
  a.Flush();
  SUCCEED();
}

}  // namespace
}  // namespace rt
