/*
 * Checks the frame time figures from the bare arithmetic up to a whole run. The percentile rule is
 * tried on plain lists, then the summaries built from added frame times, the peak memory reading
 * and the flag that asks for the figures. Last, a short headless session collects real times and
 * StatsLine turns them into text. Frame times go into FrameStats in seconds, while the mean, p95
 * and maximum come out in milliseconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseArgs.h"
#include "app/FrameStats.h"
#include "app/PeakMemory.h"
#include "app/Session.h"
#include "tests/support/TempDirectory.h"

namespace {

// The rank is the percentage of the list's length, rounded up and counted from 1 in sorted order.
// Four values at 95 % give ceil(3.8) = 4, the slow 9, while 75 % gives exactly 3 and so a 3.
// Percent 0 still takes the smallest value, and an empty list gives 0.
TEST(Percentile, NearestRankOfKnownLists) {
  std::vector<double> oneToTwenty;
  for (int i = 20; i >= 1; --i) oneToTwenty.push_back(i);  // unsorted on purpose
  std::vector<double> oneToHundred;
  for (int i = 1; i <= 100; ++i) oneToHundred.push_back(i);
  struct Case {
    std::vector<double> values;
    double percent;
    double expected;
  };
  const Case cases[] = {
      {oneToTwenty, 95, 19},  // ceil(0.95 * 20) = 19th value
      {oneToTwenty, 50, 10},
      {oneToTwenty, 100, 20},
      {oneToTwenty, 0, 1},
      {oneToHundred, 95, 95},
      {oneToHundred, 95.5, 96},  // a fraction of a rank rounds up: 95 % must not exceed it
      {{7}, 95, 7},
      {{3, 3, 3, 9}, 95, 9},  // one slow frame in four is above the 75th percentile, not the 95th
      {{3, 3, 3, 9}, 75, 3},
      {{}, 95, 0},
      {{1, 2}, 150, 2},  // out of range percentages are clamped
      {{1, 2}, -5, 1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(gridblast::Percentile(c.values, c.percent), c.expected)
        << ::testing::PrintToString(c.values) << " at " << c.percent;
}

TEST(FrameStats, SummariesLeaveOutTheFirstFrameAndKeepTheLastSecond) {
  gridblast::FrameStats stats;
  stats.Add(0.5);  // the first frame: shader compiles and texture uploads
  // These frames add up to 0.9 + 0.3 = 1.2 s, a mean of 12 ms. The slow ten fill ranks 91 to 100,
  // so rank 95 falls among them and p95 equals the maximum. They are added last because the recent
  // window below must contain them.
  for (int i = 0; i < 90; ++i) stats.Add(0.010);
  for (int i = 0; i < 10; ++i) stats.Add(0.030);
  ASSERT_TRUE(stats.FirstFrameSeconds());
  EXPECT_DOUBLE_EQ(*stats.FirstFrameSeconds(), 0.5);

  gridblast::FrameSummary run = stats.Run();
  EXPECT_EQ(run.frames, 100);
  EXPECT_NEAR(run.seconds, 1.2, 1e-9);
  EXPECT_NEAR(run.fps, 100 / 1.2, 1e-6);
  EXPECT_NEAR(run.meanMs, 12.0, 1e-9);
  EXPECT_NEAR(run.p95Ms, 30.0, 1e-9);
  EXPECT_NEAR(run.maxMs, 30.0, 1e-9);

  // The expected sum takes the window to be 60 frames: the ten slow ones and the 50 fast ones
  // before them, 0.8 s. Another kRecentFrames needs another sum here.
  gridblast::FrameSummary recent = stats.Recent();
  EXPECT_EQ(recent.frames, static_cast<long>(gridblast::FrameStats::kRecentFrames));
  EXPECT_NEAR(recent.seconds, 50 * 0.010 + 10 * 0.030, 1e-9);

  // Without frames there is no time to divide by, so the rate and the mean must be 0 and not NaN.
  gridblast::FrameStats empty;
  EXPECT_EQ(empty.Run().frames, 0);
  EXPECT_EQ(empty.Run().fps, 0);
  EXPECT_EQ(empty.Recent().meanMs, 0);
}

// A missing or unreadable figure gives no value, which keeps it apart from a real 0 kB. The label
// has to open its line, so XVmHWM does not count.
TEST(PeakMemory, ReadsVmHwmFromAStatusText) {
  struct Case {
    std::string text;
    std::optional<long> kib;
  };
  const Case cases[] = {
      {"Name:\tgridblast\nVmPeak:\t  400000 kB\nVmHWM:\t  295112 kB\nVmRSS:\t  280000 kB\n", 295112},
      {"VmHWM:\t0 kB", 0},
      {"Name:\tgridblast\nVmRSS:\t  280000 kB\n", std::nullopt},  // no such line
      {"VmHWM:\t  lots kB\n", std::nullopt},
      {"VmHWM:\t  12 MB\n", std::nullopt},  // another unit would be misread
      {"VmHWM:\n", std::nullopt},
      {"XVmHWM:\t 5 kB\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(gridblast::ParseVmHwmKiB(c.text), c.kib) << c.text;
  auto mine = gridblast::PeakMemoryMiB();
  ASSERT_TRUE(mine);
  EXPECT_GT(*mine, 1.0) << "a running test program holds more than a MiB";
}

TEST(StatsOption, ParsesAsAFlag) {
  struct Case {
    std::vector<std::string> args;
    int exit;  // -1: parsing goes on
    bool stats;
  };
  const Case cases[] = {
      {{}, -1, false},
      {{"--stats"}, -1, true},
      {{"--headless", "--stats", "--frames", "10"}, -1, true},
      {{"--stats", "5"}, 2, false},  // a flag takes no value
  };
  for (const auto& c : cases) {
    gridblast::Options options;
    auto exit = gridblast::test::ParseArgs(c.args, options);
    std::string shown = ::testing::PrintToString(c.args);
    // No exit code means parsing succeeded, shown as -1 in the table. The flag is compared only
    // then; for a refused command line its column means nothing.
    EXPECT_EQ(exit.value_or(-1), c.exit) << shown;
    if (!exit) {
      EXPECT_EQ(options.stats, c.stats) << shown;
    }
  }
}

TEST(StatsOption, AHeadlessRunTimesEveryFrameAndShowsNone) {
  gbtest::TempDirectory data;
  gridblast::Options options;
  options.headless = true;
  options.level = "Level1";
  options.dataDir = data.Path().string();
  options.frames = 12;
  options.stats = true;
  gridblast::Session session(options);
  ASSERT_TRUE(session.Start());
  while (session.Step()) {
  }
  const gridblast::FrameStats& stats = session.Stats();
  EXPECT_TRUE(stats.FirstFrameSeconds());
  gridblast::FrameSummary run = stats.Run();
  // Twelve frames ran and the first is kept apart, which leaves 11.
  EXPECT_EQ(run.frames, 11);
  EXPECT_GT(run.meanMs, 0);
  EXPECT_GE(run.maxMs, run.p95Ms);
  EXPECT_FALSE(stats.FirstFrameShown()) << "nothing reaches a screen headless";
  // The memory figure is passed in, so the text can be matched whatever this machine uses.
  std::string line = gridblast::StatsLine(stats, 12.5);
  EXPECT_NE(line.find("11 frames"), std::string::npos) << line;
  EXPECT_NE(line.find("peak memory 12.5 MiB"), std::string::npos) << line;
  EXPECT_EQ(line.find("first frame shown"), std::string::npos) << line;
}

}  // namespace
