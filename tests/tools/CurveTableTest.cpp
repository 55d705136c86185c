/*
 * Checks the tool that turns play logs into a table of level difficulty. Log text with one JSON
 * object per line goes through ParseRounds into rounds, one vector per run; Aggregate condenses
 * the runs into a row of medians and counts per level, and MarkdownTable prints the rows.
 * FinishedCampaign and StoppedAt judge a single run against the level list. The three sample runs
 * below are shared by several tests, so changing a number in them moves expected values in more
 * than one place.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/curve/CurveTable.h"

namespace {

// The check is non-fatal because gtest's ASSERT macros cannot be used in a function that returns a
// value. After a failure the caller still gets whatever rounds were read.
std::vector<curve::Round> Parse(const std::string& text) {
  std::istringstream in(text);
  std::vector<curve::Round> rounds;
  std::string error;
  EXPECT_TRUE(curve::ParseRounds(in, rounds, error)) << error;
  return rounds;
}

// Three hand-written runs of a three-level list: the first wins everything at once, the second loses
// level B once, the third loses B twice and runs out of frames before C.
const char* kFirst =
    R"({"level":"A","index":0,"try":1,"result":"Win","time":4.5,"hp":150,"maxHp":150,"coins":4}
{"level":"B","index":1,"try":1,"result":"Win","time":20,"hp":100,"maxHp":150,"coins":30}
{"level":"C","index":2,"try":1,"result":"Win","time":40,"hp":50,"maxHp":200,"coins":60}
)";
// The last line replays C after its win, with low values that would pull the medians down if it
// were counted.
const char* kSecond =
    R"({"level":"A","index":0,"try":1,"result":"Win","time":5.5,"hp":150,"maxHp":150,"coins":6}

{"level":"B","index":1,"try":1,"result":"Lose","time":7,"hp":0,"maxHp":150,"coins":2}
{"level":"B","index":1,"try":2,"result":"Win","time":30,"hp":120,"maxHp":175,"coins":40}
{"level":"C","index":2,"try":1,"result":"Lose","time":9,"hp":0,"maxHp":200,"coins":0}
{"level":"C","index":2,"try":2,"result":"Win","time":50,"hp":70,"maxHp":200,"coins":80}
{"level":"C","index":2,"try":1,"result":"Win","time":1,"hp":1,"maxHp":1,"coins":1}
)";
// B is won only on the third try and with null hit points, so this run adds to B's time and coins
// but not to its hit points.
const char* kThird = R"({"level":"A","index":0,"try":1,"result":"Win","time":6,"hp":140,"maxHp":150,"coins":8}
{"level":"B","index":1,"try":1,"result":"Lose","time":3,"hp":0,"maxHp":150,"coins":0}
{"level":"B","index":1,"try":2,"result":"Lose","time":4,"hp":0,"maxHp":150,"coins":0}
{"level":"B","index":1,"try":3,"result":"Win","time":25,"hp":null,"maxHp":null,"coins":35}
)";

TEST(CurveTable, ReadsEveryFieldOfARoundLine) {
  auto rounds = Parse(kSecond);
  ASSERT_EQ(rounds.size(), 6u) << "the blank line is skipped";
  // Index 2 is the fourth line of the text, since the blank second line yields no round.
  const curve::Round& r = rounds[2];
  EXPECT_EQ(r.level, "B");
  EXPECT_EQ(r.index, 1);
  EXPECT_EQ(r.attempt, 2);
  EXPECT_TRUE(r.win);
  EXPECT_DOUBLE_EQ(r.time, 30);
  EXPECT_EQ(r.hp, 120);
  EXPECT_EQ(r.maxHp, 175);
  EXPECT_EQ(r.coins, 40);
  EXPECT_FALSE(rounds[1].win);
  EXPECT_FALSE(Parse(kThird)[3].hp.has_value()) << "null hit points: no player at the end";
}

TEST(CurveTable, NamesTheLineThatIsNotARound) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"level\":\"A\"", "line 2: not valid JSON"},
      {R"({"level":"A","index":0,"try":1,"result":"Draw","time":1,"hp":1,"maxHp":1,"coins":0})",
       "line 2: \"result\" is neither \"Win\" nor \"Lose\""},
      {R"({"level":"A","index":0,"result":"Win","time":1,"hp":1,"maxHp":1,"coins":0})", "line 2: no \"try\""},
      {R"({"level":"A","index":0,"try":0,"result":"Win","time":1,"hp":1,"maxHp":1,"coins":0})",
       "line 2: \"try\" is below 1"},
      {R"({"level":"A","index":0,"try":1,"result":"Win","time":1,"hp":1,"maxHp":1,"coins":null})",
       "line 2: \"coins\" is not an integer"},
      {"[1, 2]", "line 2: not a JSON object"},
  };
  for (const auto& [bad, message] : cases) {
    std::istringstream in(
        std::string(R"({"level":"A","index":0,"try":1,"result":"Win","time":1,"hp":1,"maxHp":1,"coins":0})") +
        "\n" + bad + "\n");
    std::vector<curve::Round> rounds;
    std::string error;
    EXPECT_FALSE(curve::ParseRounds(in, rounds, error)) << bad;
    EXPECT_EQ(error, message) << bad;
  }
}

TEST(CurveTable, MedianOfOddAndEvenCounts) {
  EXPECT_FALSE(curve::Median({}).has_value());
  EXPECT_EQ(curve::Median({3}), 3);
  EXPECT_EQ(curve::Median({5, 1, 3}), 3);
  // Sorted, the values are 1, 2, 3, 4, and an even count takes the mean of the middle two: (2 + 3)
  // / 2 = 2.5.
  EXPECT_EQ(curve::Median({4, 1, 3, 2}), 2.5);
}

TEST(CurveTable, CountsWinsAndFirstTriesAndTakesTheFirstWinOfEachRun) {
  std::vector<std::string> list = {"A", "B", "C"};
  std::vector<std::vector<curve::Round>> runs = {Parse(kFirst), Parse(kSecond), Parse(kThird)};
  EXPECT_TRUE(curve::FinishedCampaign(runs[0], list));
  EXPECT_TRUE(curve::FinishedCampaign(runs[1], list));
  EXPECT_FALSE(curve::FinishedCampaign(runs[2], list));

  auto rows = curve::Aggregate(list, runs);
  ASSERT_EQ(rows.size(), 3u);
  const curve::LevelRow& a = rows[0];
  EXPECT_EQ(a.level, "A");
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(a.won, 3);
  EXPECT_EQ(a.firstTry, 3);
  EXPECT_EQ(a.tries, 1);
  // The winning times are 4.5, 5.5 and 6, so the median is the middle one.
  EXPECT_EQ(a.time, 5.5);
  EXPECT_EQ(a.hp, 150);
  EXPECT_EQ(a.coins, 6);

  const curve::LevelRow& b = rows[1];
  EXPECT_EQ(b.won, 3);
  EXPECT_EQ(b.firstTry, 1);
  // The wins came on tries 1, 2 and 3.
  EXPECT_EQ(b.tries, 2);
  EXPECT_EQ(b.time, 25);
  EXPECT_EQ(b.hp, 110) << "the run without a player at the end gives no hit points";
  // Only two runs give a maximum, 150 and 175, and their mean is 162.5.
  EXPECT_EQ(b.maxHp, 162.5);
  EXPECT_EQ(b.coins, 35);

  const curve::LevelRow& c = rows[2];
  EXPECT_EQ(c.runs, 3);
  // The third run has no round of C, so it counts in `runs` but not in `reached`.
  EXPECT_EQ(c.reached, 2);
  EXPECT_EQ(c.won, 2);
  // The second run won C on its second try. Its later replay is logged as a won try 1 and must not
  // raise this count.
  EXPECT_EQ(c.firstTry, 1);
  EXPECT_EQ(c.tries, 1.5);
  EXPECT_EQ(c.time, 45) << "the replay after the win does not count";
  EXPECT_EQ(c.coins, 70);
}

TEST(CurveTable, TellsWhereARunThatDidNotFinishStopped) {
  std::vector<std::string> list = {"A", "B", "C"};
  EXPECT_FALSE(curve::StoppedAt(Parse(kFirst), list).has_value());
  auto third = curve::StoppedAt(Parse(kThird), list);
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->level, "C") << "the level after the last win";
  // The two losses in B belong to a level that was won afterwards, so they do not carry over to C.
  EXPECT_EQ(third->losses, 0);
  std::vector<curve::Round> beforeTheWin = Parse(kThird);
  beforeTheWin.pop_back();  // the third run as it stood after losing B twice
  auto losing = curve::StoppedAt(beforeTheWin, list);
  ASSERT_TRUE(losing.has_value());
  EXPECT_EQ(losing->level, "B");
  EXPECT_EQ(losing->losses, 2);
  auto none = curve::StoppedAt({}, list);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->level, "A") << "a run without a finished round stopped in the first level";
}

TEST(CurveTable, ListsEveryLevelOfTheListThenTheOthersTheLogsName) {
  // Z is in the list but in no log, and C is in the log but not in the list. Z keeps its place
  // with empty medians, while C is appended with index -1.
  auto rows = curve::Aggregate({"A", "B", "Z"}, {Parse(kFirst)});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].level, "Z");
  EXPECT_EQ(rows[2].reached, 0);
  EXPECT_FALSE(rows[2].time.has_value());
  EXPECT_EQ(rows[3].level, "C");
  EXPECT_EQ(rows[3].index, -1);
}

TEST(CurveTable, PrintsAMarkdownTable) {
  std::vector<std::vector<curve::Round>> runs = {Parse(kFirst), Parse(kSecond), Parse(kThird)};
  // D is never reached, so its medians print as dashes. Wins are shown out of all three runs, not
  // out of those that reached the level, hence 2/3 for C. Time keeps one decimal, while the other
  // medians show a fraction only when they have one.
  std::string table = curve::MarkdownTable(curve::Aggregate({"A", "B", "C", "D"}, runs));
  EXPECT_EQ(table,
            "| index | level | won | first try | tries | time (s) | hp left | coins |\n"
            "|---:|---|---:|---:|---:|---:|---:|---:|\n"
            "| 0 | A | 3/3 | 3/3 | 1 | 5.5 | 150/150 | 6 |\n"
            "| 1 | B | 3/3 | 1/3 | 2 | 25.0 | 110/162.5 | 35 |\n"
            "| 2 | C | 2/3 | 1/3 | 1.5 | 45.0 | 60/200 | 70 |\n"
            "| 3 | D | 0/3 | 0/3 | - | - | - | - |\n");
}

}  // namespace
