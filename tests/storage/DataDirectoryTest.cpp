/*
 * Checks where the game keeps its data: under XDG_DATA_HOME if that is an absolute path, otherwise
 * under .local/share in HOME, unless a directory has been set explicitly. The environment is
 * changed through a scope guard, so each case starts from known variables.
 */
#include "runtime/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace rt {
namespace {

// Sets or clears an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, since setenv or unsetenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, DefaultFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* expected;
  } const cases[] = {
      {"/srv/data", "/srv/data/gridblast"},
      {nullptr, "/home/player/.local/share/gridblast"},
      {"", "/home/player/.local/share/gridblast"},
      {"relative/data", "/home/player/.local/share/gridblast"},  // relative values are ignored
  };
  ScopedEnv home("HOME", "/home/player");
  for (auto& c : cases) {
    // A null value unsets the variable, which is a different case from the empty string.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDirectoryTest, AChosenDirectoryOverridesTheDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/srv/data/gridblast"));
  SetDataDirectory("/tmp/run1");
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/tmp/run1"));
  EXPECT_EQ(DataPath("analytics.jsonl"), std::filesystem::path("/tmp/run1/analytics.jsonl"));
}

}  // namespace
}  // namespace rt
