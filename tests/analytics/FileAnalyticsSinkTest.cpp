/*
 * Checks the sink that appends events to a file, one JSON object per line, by reading the file
 * back from disk. Events go in through the sink itself or through the service, and the helpers
 * turn the file into lines and then into events again. Each test has its own temporary folder and
 * captures warnings, because a file that cannot be written must cost one warning and no more.
 */
#include "runtime/analytics/FileAnalyticsSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/analytics/Analytics.h"
#include "runtime/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A last piece without a newline is returned as a line too, so a cut line shows up in the count. A
// file that cannot be opened gives no lines.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<AnalyticsEvent> ParseBack(const fs::path& file) {
  std::vector<AnalyticsEvent> out;
  for (auto& line : Lines(file)) {
    AnalyticsEvent e;
    std::string error;
    EXPECT_TRUE(AnalyticsEvent::FromJson(nlohmann::ordered_json::parse(line), e, error))
        << line << ": " << error;
    // Added even when FromJson refused it, so that indexes still match the lines of the file.
    out.push_back(e);
  }
  return out;
}

class FileAnalyticsSinkTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / FileAnalyticsSink::kFileName; }

  gbtest::TempDirectory dir_;
  gbtest::LogCapture warnings_{log::Level::Warn};
};

// Values that strain a line format: nested objects, quotes and a newline inside a string, an empty
// string, false, no parameters at all, the lowest 32-bit integer and non-ASCII text.
const AnalyticsEvent kEvents[] = {
    {"2026-12-22T10:00:00.000Z", "s", "level_start",
     AnalyticsParams{{"level_number", 1}, {"level_name", "Level1"}, {"level_count", 1}}},
    {"2026-12-22T10:01:35.700Z", "s", "level_finish",
     AnalyticsParams{{"level_name", {{"3", {{"Win", {{"time", 95}}}}}}}, {"level_count", 7}}},
    {"2026-12-22T10:02:00.000Z", "s", "video_ads_watch",
     AnalyticsParams{
         {"ad_type", "rewarded"}, {"placement", "shop \"x\"\n"}, {"result", ""}, {"connection", false}}},
    {"2026-12-22T10:03:00.000Z", "s", "start_stronger", std::nullopt},
    {"2026-12-22T10:04:00.000Z", "s", "level_up",
     AnalyticsParams{{"level", -2147483647 - 1}, {"z", "Ünïcode"}}},
};

TEST_F(FileAnalyticsSinkTest, LinesParseBackToTheSameEvents) {
  FileAnalyticsSink sink(File());
  for (auto& e : kEvents) sink.Write(e);
  sink.Flush();
  auto back = ParseBack(File());
  ASSERT_EQ(back.size(), std::size(kEvents));
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], kEvents[i]) << Lines(File())[i];
  // Event 3 has no parameters, so the key must be absent rather than null.
  EXPECT_EQ(Lines(File())[3].find("params"), std::string::npos);
  EXPECT_TRUE(warnings_.lines.empty());
}

TEST_F(FileAnalyticsSinkTest, ServiceWritesIntoTheDataDirectoryAndSendingMakesItDurable) {
  Analytics service;
  service.OpenFile(dir_.Path() / "nested");
  service.ReportEvent("level_start", AnalyticsParams{{"level_number", 2}});
  service.ReportEvent("start_stronger");
  service.Flush();  // nothing is closed: the lines must be on disk already
  auto back = ParseBack(dir_.Path() / "nested" / FileAnalyticsSink::kFileName);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].session, service.Session());
  EXPECT_EQ(back[0].name, "level_start");
  EXPECT_EQ(back[1].params, std::nullopt);
}

TEST_F(FileAnalyticsSinkTest, RunsAppendAndACutLineDoesNotSpoilTheNext) {
  {
    // One whole line, then a stub without a newline, as a run stopped in mid-write leaves it. The
    // temporary stream closes at the end of the statement, before the sink opens the file.
    std::ofstream(File()) << kEvents[0].ToLine() << "\n"
                          << R"({"ts":"2026-12-22T1)";
  }
  {
    FileAnalyticsSink sink(File());
    sink.Write(kEvents[1]);
  }
  auto lines = Lines(File());
  // Whole line, stub, new event: glued to the stub, the new event would be lost and the count
  // would be 2.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], kEvents[0].ToLine());
  EXPECT_EQ(lines[2], kEvents[1].ToLine());
}

TEST_F(FileAnalyticsSinkTest, AnUnwritableFileCostsOneWarningAndNothingElse) {
  fs::create_directory(File());  // a folder where the file should be
  FileAnalyticsSink sink(File());
  for (auto& e : kEvents) sink.Write(e);
  sink.Flush();
  EXPECT_TRUE(sink.Failed());
  ASSERT_EQ(warnings_.lines.size(), 1u);
  EXPECT_NE(warnings_.lines[0].find(File().string()), std::string::npos) << warnings_.lines[0];
}

TEST_F(FileAnalyticsSinkTest, AFullDiskCostsOneWarning) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileAnalyticsSink sink("/dev/full");
  // Linux's /dev/full opens normally but fails writes with "no space left", so the error may
  // surface only once buffered data goes out. The second Flush shows that a failed sink does not
  // warn again.
  for (int i = 0; i < 200; ++i) sink.Write(kEvents[1]);
  sink.Flush();
  sink.Flush();
  EXPECT_TRUE(sink.Failed());
  EXPECT_EQ(warnings_.lines.size(), 1u);
}

}  // namespace
}  // namespace rt
