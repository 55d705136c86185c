#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "app/Startup.h"
#include "runtime/content/Content.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

// A designer's copy of the content with a level of their own: --content plays it with --level, and
// the shipped folder stays as it was for everything after.
TEST(Startup, ContentOptionPlaysAFolderOfOnesOwn) {
  gbtest::TempDirectory copy, data;
  std::string shipped = rt::Content::Root();
  fs::path mine = copy.Path() / "my content";
  fs::copy(shipped, mine, fs::copy_options::recursive);
  fs::copy_file(mine / "scenes" / "PlayTest.json", mine / "scenes" / "DesignersOwn.json");

  gridblast::Options options;
  options.contentDir = mine.string();
  options.headless = true;
  options.level = "DesignersOwn";
  options.frames = 3;
  options.dataDir = data.Path().string();
  ASSERT_TRUE(gridblast::ApplyGlobalOptions(options));
  EXPECT_EQ(fs::path(rt::Content::Root()), mine);
  {
    gridblast::Session session(options);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.Run(), 0);
    EXPECT_EQ(session.Runtime().ActiveSceneName(), "DesignersOwn");
  }
  rt::Content::SetRoot(shipped);
}

}  // namespace
