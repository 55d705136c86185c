#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/render/ProgramCache.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/Shaders.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TempDirectory.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Programs kept in a fresh folder for the test, and no more kept after it.
class ProgramCacheTest : public gbtest::GlFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GlFixture::SetUp());
    ProgramCache::SetFolder(folder.Path() / "shaders");
    ShaderProgram probe;
    std::string error;
    ASSERT_TRUE(probe.Build(shaders::kDesktopVersion, shaders::kLineVertex, shaders::kLineFragment, error))
        << error;
    if (!fs::exists(KeptFile())) GTEST_SKIP() << "this GL driver offers no program binaries";
  }
  void TearDown() override { ProgramCache::SetFolder({}); }

  static fs::path KeptFile(const char* version = shaders::kDesktopVersion) {
    return ProgramCache::PathOf(ProgramCache::Key(version, shaders::kLineVertex, shaders::kLineFragment));
  }
  // Builds the line program once more; whether it came from the kept file.
  static bool BuildFromCache(const char* version = shaders::kDesktopVersion) {
    ShaderProgram p;
    std::string error;
    EXPECT_TRUE(p.Build(version, shaders::kLineVertex, shaders::kLineFragment, error)) << error;
    EXPECT_NE(p.Id(), 0u);
    EXPECT_GE(p.Location("uViewProjection"), 0);  // the linked program's uniforms are all there
    return p.FromCache();
  }

  gbtest::TempDirectory folder;
};

TEST_F(ProgramCacheTest, AProgramCompiledOnceIsLoadedAfterwards) {
  EXPECT_TRUE(BuildFromCache());
  EXPECT_TRUE(BuildFromCache());
}

TEST_F(ProgramCacheTest, OtherSourcesOrDefinesGetTheirOwnFile) {
  std::string software = std::string(shaders::kDesktopVersion) + shaders::kSoftwareLitDefines;
  EXPECT_NE(KeptFile(), KeptFile(software.c_str()));
  EXPECT_FALSE(BuildFromCache(software.c_str()));  // compiled: nothing kept for this text yet
  EXPECT_TRUE(BuildFromCache(software.c_str()));
  EXPECT_TRUE(BuildFromCache());
}

// Whatever is wrong with a kept file, the program is compiled as if it were not there and the file
// is written anew, so the build after that loads it.
TEST_F(ProgramCacheTest, ADamagedFileIsCompiledAgainAndReplaced) {
  std::string good;
  {
    std::ifstream in(KeptFile(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 64u);
  // Each damage keeps the first `keep` bytes, writes `write` at `at` and appends `append`. The
  // header: magic (0), key check (8), key length (16), binary format (20), length (24), binary (32).
  struct Damage {
    const char* name;
    std::size_t keep;
    std::size_t at;
    std::string write, append;
  };
  const std::size_t all = good.size();
  const Damage damages[] = {
      {"empty", 0, 0, "", ""},
      {"cut short in the header", 10, 0, "", ""},
      {"cut short in the binary", all / 2, 0, "", ""},
      {"longer than its header says", all, 0, "", "tail"},
      {"another magic", all, 0, "JUNK", ""},
      {"another key's check", all, 8, std::string("\x01\x23\x45\x67\x89\xab\xcd\xef", 8), ""},
      {"a length past any program", all, 24, "\xff\xff\xff\x7f", ""},
      {"an unknown binary format", all, 20, "\x01\x02\x03\x04", ""},
      {"binary bytes the driver refuses", all, 32, std::string(all - 32, '\x5a'), ""},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    {
      std::ofstream out(KeptFile(), std::ios::binary | std::ios::trunc);
      std::string bytes = good.substr(0, d.keep);
      if (!d.write.empty()) bytes.replace(d.at, d.write.size(), d.write);
      bytes += d.append;
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    EXPECT_FALSE(BuildFromCache());
    EXPECT_TRUE(BuildFromCache());
  }
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeMadeKeepsNothingAndStillBuilds) {
  fs::path blocked = folder.Path() / "a file";
  std::ofstream(blocked) << "not a folder";
  ProgramCache::SetFolder(blocked / "shaders");
  EXPECT_FALSE(BuildFromCache());
  EXPECT_FALSE(BuildFromCache());
  EXPECT_TRUE(fs::is_regular_file(blocked));
}

TEST_F(ProgramCacheTest, NoFolderKeepsNothing) {
  ProgramCache::SetFolder({});
  EXPECT_FALSE(BuildFromCache());
  EXPECT_FALSE(BuildFromCache());
}

}  // namespace
}  // namespace rt
