#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "runtime/content/ContentCheck.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"
#include "tests/support/TempContent.h"

namespace {

// Keys and values that hold control characters (written as JSON escapes) still give one error line
// each, with the characters shown as escapes: a reader of the content check or the log sees whole
// lines, and nothing of the data can forge a line of its own.
struct Quoted {
  const char* what;
  const char* scene;
  const char* line;
};

const Quoted kQuoted[] = {
    {"newline in a field name",
     R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "co\nunt": 1}]}]})",
     R"(scenes/Bad.json: objects[0].components[0].co\nunt: unknown field 'co\nunt' of Probe (did you mean 'count'?))"},
    {"line break in a template path",
     R"({"objects": [{"template": "templates/T\r\nscenes/Bad.json: fine"}]})",
     R"(scenes/Bad.json: objects[0].template: there is no templates/T\r\nscenes/Bad.json: fine in the content folder)"},
    {"other control characters in a layer name", R"({"objects": [{"layer": "Play\u0001\u001b\u007fer"}]})",
     R"(scenes/Bad.json: objects[0].layer: unknown layer 'Play\u0001\u001b\u007fer' (did you mean 'Player'?))"},
};

class QuotedControlCharacters : public ::testing::TestWithParam<Quoted> {};

TEST_P(QuotedControlCharacters, StayOnTheirErrorLine) {
  const Quoted& q = GetParam();
  gbtest::TempContent dir;
  dir.Write("scenes/Bad.json", q.scene);
  rt::ErrorList errors;
  EXPECT_FALSE(rt::SceneLoader::Prepare("Bad", errors));
  for (auto& line : errors.Lines())
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        << line;
  EXPECT_NE(std::find(errors.Lines().begin(), errors.Lines().end(), q.line), errors.Lines().end())
      << "got:\n"
      << errors.Joined();
}

INSTANTIATE_TEST_SUITE_P(Table, QuotedControlCharacters, ::testing::ValuesIn(kQuoted),
                         [](const ::testing::TestParamInfo<Quoted>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// A name longer than the file system takes (255 bytes a path component on Linux) is refused by the
// file system with an error of its own; to the loader it is simply a file that is not there.
TEST(OverlongNames, AreFilesThatAreNotThere) {
  const std::string longName(300, 'x');
  gbtest::TempContent dir;
  dir.Write("scenes/Bad.json", R"({"objects": [{"template": "templates/)" + longName + R"("}]})");

  rt::ErrorList placed;
  EXPECT_FALSE(rt::SceneLoader::Prepare("Bad", placed));
  EXPECT_EQ(placed.Joined(), "scenes/Bad.json: objects[0].template: there is no templates/" + longName +
                                 ".json in the content folder");

  rt::ErrorList scene;
  EXPECT_FALSE(rt::SceneLoader::Prepare(longName, scene));
  EXPECT_EQ(scene.Joined(), "no scene named '" + longName + "' (there is no scenes/" + longName + ".json)");

  std::string folder = dir.Root() + "/" + longName;
  EXPECT_EQ(rt::CheckContent(folder), std::vector<std::string>{folder + ": no such content folder"});
}

}  // namespace
