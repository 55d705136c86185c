#include <gtest/gtest.h>

#include <fstream>

#include "runtime/content/Content.h"
#include "runtime/content/ContentFolder.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A little file system of a build tree and an installed tree, built in a temporary folder:
//   src/content/                  the source tree's content
//   build/app/                    a built program, with or without content.path
//   usr/bin/, usr/share/gridblast/content/   the installed game
struct ContentFolderLookup : ::testing::Test {
  gbtest::TempDirectory temp;
  fs::path Root() const { return temp.Path(); }
  void SetUp() override {
    fs::create_directories(Root() / "src" / "content");
    fs::create_directories(Root() / "build" / "app");
    fs::create_directories(Root() / "usr" / "bin");
    fs::create_directories(Root() / "usr" / "share" / "gridblast" / "content");
  }
};

TEST_F(ContentFolderLookup, ABuiltProgramFollowsItsContentPathFile) {
  Write(Root() / "build" / "app" / "content.path", (Root() / "src" / "content").string() + "\n");
  std::vector<std::string> looked;
  auto found = rt::FindContentFolder(Root() / "build" / "app", looked);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, Root() / "src" / "content");
}

TEST_F(ContentFolderLookup, ARelativeContentPathIsTakenFromTheProgramsFolder) {
  Write(Root() / "build" / "app" / "content.path", "../../src/content\r\n");
  std::vector<std::string> looked;
  auto found = rt::FindContentFolder(Root() / "build" / "app", looked);
  ASSERT_TRUE(found);
  EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(Root() / "src" / "content"));
}

TEST_F(ContentFolderLookup, AnInstalledProgramFindsShareBesideBin) {
  std::vector<std::string> looked;
  auto found = rt::FindContentFolder(Root() / "usr" / "bin", looked);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, Root() / "usr" / "share" / "gridblast" / "content");
}

TEST_F(ContentFolderLookup, AStaleContentPathFallsBackToTheInstalledFolder) {
  // A build tree whose source tree was removed, installed over: the installed content still plays.
  Write(Root() / "usr" / "bin" / "content.path", (Root() / "gone").string() + "\n");
  std::vector<std::string> looked;
  auto found = rt::FindContentFolder(Root() / "usr" / "bin", looked);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, Root() / "usr" / "share" / "gridblast" / "content");
}

TEST_F(ContentFolderLookup, NothingFoundListsEveryPlaceTried) {
  Write(Root() / "build" / "app" / "content.path", "\n");
  fs::create_directories(Root() / "elsewhere" / "bin");
  std::vector<std::string> looked;
  EXPECT_FALSE(rt::FindContentFolder(Root() / "elsewhere" / "bin", looked));
  ASSERT_EQ(looked.size(), 2u);
  EXPECT_EQ(looked[0], (Root() / "elsewhere" / "bin" / "content.path").string());
  EXPECT_EQ(looked[1], (Root() / "elsewhere" / "share" / "gridblast" / "content").string());

  // An empty content.path is no folder either, and the line says which file named it.
  EXPECT_FALSE(rt::FindContentFolder(Root() / "build" / "app", looked));
  ASSERT_EQ(looked.size(), 2u);
  EXPECT_NE(looked[0].find("content.path"), std::string::npos) << looked[0];
}

TEST(ContentFolder, TheTestProgramsThemselvesFindTheSourceTreesContent) {
  // What every test relies on: the build put content.path beside this program.
  EXPECT_TRUE(fs::is_regular_file(fs::path(rt::Content::Root()) / "layers.json")) << rt::Content::Root();
}

}  // namespace
