/*
 * Loads small files from a temporary content folder and checks the asset a path yields, along with
 * the exact log lines of a refused load. A test writes its files through TempContent, asks
 * Content::Load for a type, then looks at the object or compares pointers, since one path must
 * stand for one shared object. The LayerTable tests read layers.json straight from the folder
 * instead, and find errors in the table itself rather than in the log.
 */
#include <gtest/gtest.h>

#include "runtime/content/Content.h"
#include "runtime/content/Template.h"
#include "tests/content/TestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

using namespace contenttest;
using namespace gbtest;
using rt::Content;

TEST(Asset, OnePathGivesOneSharedInstanceWithDefaultsForFieldsNotGiven) {
  TempContent dir;
  dir.Write("Settings/Game.json", R"({"type": "TestSettings", "speed": 6.5, "names": ["a", "b"]})");
  TestSettings* a = Content::Load<TestSettings>("Settings/Game");
  ASSERT_NE(a, nullptr);
  // This spelling and the next must both reduce to "Settings/Game": the .json ending is dropped,
  // and so are the leading "./" and the doubled slash. Otherwise one file could end up as two
  // objects that drift apart.
  EXPECT_EQ(a, Content::Load<TestSettings>("Settings/Game.json"));
  EXPECT_EQ(a, Content::Load<TestSettings>("./Settings//Game"));
  EXPECT_EQ(a, static_cast<rt::Asset*>(Content::Load<rt::SettingsAsset>("Settings/Game")));
  EXPECT_EQ(a->Path(), "Settings/Game");
  EXPECT_FLOAT_EQ(a->speed, 6.5f);
  EXPECT_EQ(a->limit, 3);
  EXPECT_EQ(a->names, (std::vector<std::string>{"a", "b"}));
  // Run-time writes stay with the one instance.
  a->limit = 9;
  EXPECT_EQ(Content::Load<TestSettings>("Settings/Game")->limit, 9);
}

TEST(Asset, AssetsMayReferToEachOther) {
  TempContent dir;
  dir.Write("Settings/A.json", R"({"type": "TestSettings", "next": "Settings/B"})");
  dir.Write("Settings/B.json", R"({"type": "TestSettings", "next": "Settings/A", "limit": 1})");
  TestSettings* a = Content::Load<TestSettings>("Settings/A");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->next->limit, 1);
  // The references form a loop, so loading B must get the A that is already under way; starting A
  // again would never end.
  EXPECT_EQ(a->next->next, a);
}

TEST(Asset, FailuresGiveNullAndOneLineEach) {
  TempContent dir;
  dir.Write("Settings/Other.json", R"({"type": "OtherSettings", "value": 2})");
  dir.Write("Settings/Negative.json", R"({"type": "TestSettings", "limit": -1})");
  // Two faulty fields, so the load logs three lines: one for speed, one for colour, then the
  // closing "cannot load" line. Reading goes on past the first error.
  dir.Write("Settings/Bad.json", R"({"type": "TestSettings", "speed": "fast", "colour": 1})");
  struct Case {
    std::string path;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Settings/Missing",
       {"cannot load TestSettings 'Settings/Missing': there is no Settings/Missing.json in the content "
        "folder"}},
      {"Settings/Other", {"'Settings/Other' is of type OtherSettings, not TestSettings"}},
      {"Settings/Negative",
       {"Settings/Negative.json: limit must not be negative",
        "cannot load TestSettings 'Settings/Negative': 'Settings/Negative' has errors"}},
      {"Settings/Bad",
       {"Settings/Bad.json: speed: expected a number, found the string \"fast\"",
        "Settings/Bad.json: colour: unknown field 'colour' of TestSettings",
        "cannot load TestSettings 'Settings/Bad': 'Settings/Bad' has errors"}},
      {"../outside",
       {"cannot load TestSettings '../outside': '../outside' is not a path inside the content folder"}},
  };
  for (auto& c : cases) {
    // Made anew for each case, so lines holds just what this one load logged.
    LogCapture log;
    EXPECT_EQ(Content::Load<TestSettings>(c.path), nullptr) << c.path;
    EXPECT_EQ(log.lines, c.lines) << c.path;
  }
}

TEST(Asset, FilesOfOtherKindsComeFromTheirLoader) {
  TempContent dir;
  dir.Write("notes/hello.txt", "hello");
  dir.Write("notes/bad.txt", "broken file");
  TextAsset* t = Content::Load<TextAsset>("notes/hello.txt");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "hello");
  // Unlike a JSON asset, whose path loses .json, this one keeps its extension.
  EXPECT_EQ(t->Path(), "notes/hello.txt");
  EXPECT_EQ(Content::Load<TextAsset>("notes/hello"), t);  // the extension a loader reads is found

  LogCapture log;
  EXPECT_EQ(Content::Load<TextAsset>("notes/bad.txt"), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "notes/bad.txt: the text says it is broken",
                           "cannot load TextAsset 'notes/bad.txt': 'notes/bad.txt' could not be loaded"}));
}

TEST(Asset, JsonWithoutTypeIsATemplate) {
  TempContent dir;
  dir.Write("templates/Crate.json", R"({"components": [{"type": "Probe", "count": 2}]})");
  rt::Template* t = Content::Load<rt::Template>("templates/Crate");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Valid());
  EXPECT_EQ(t->Name(), "Crate");
  EXPECT_EQ(t->File(), "templates/Crate.json");
}

TEST(LayerTable, ReadsNamesAndReportsBrokenFiles) {
  // With false the folder starts without a layers.json, so each case supplies its own.
  TempContent dir(false);
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  // Becomes ["L0","L1",...,"L32"], 33 names and so one over the limit. The case table keeps just a
  // pointer into this string, which therefore has to outlive it and stay unchanged.
  std::string tooMany = "[";
  for (int i = 0; i < 33; ++i) tooMany += std::string(i ? "," : "") + "\"L" + std::to_string(i) + "\"";
  tooMany += "]";
  const Case cases[] = {
      {R"(["Default", "", "Player"])", {}},
      {R"(["Default", "Player", "Player"])", {"layers.json: [2]: layer 'Player' is named twice"}},
      {R"(["Default", 3])", {"layers.json: [1]: expected a layer name, found the number 3"}},
      {R"({"Default": 0})", {"layers.json: expected a list of layer names, found an object"}},
      {tooMany.c_str(), {"layers.json: 33 layers, at most 32"}},
  };
  for (auto& c : cases) {
    dir.Write("layers.json", c.text);
    rt::LayerTable t = rt::LayerTable::Read(dir.Root());
    EXPECT_EQ(t.Errors(), c.errors) << c.text;
    // Default stays layer 0 even where the file is unusable or, as in tooMany, does not name it.
    EXPECT_EQ(t.Index("Default"), 0) << c.text;
  }
  dir.Write("layers.json", R"(["Default", "", "Player"])");
  rt::LayerTable t = rt::LayerTable::Read(dir.Root());
  EXPECT_EQ(t.Index("Player"), 2);
  // An empty entry takes up a number but has no name: looking up "" gives -1 rather than 1, and
  // layer 1 is shown by its number.
  EXPECT_EQ(t.Index(""), -1);
  EXPECT_EQ(t.Name(2), "Player");
  EXPECT_EQ(t.Name(1), "1");
}

TEST(LayerTable, MissingFileLeavesDefault) {
  TempContent dir(false);
  rt::LayerTable t = rt::LayerTable::Read(dir.Root());
  EXPECT_EQ(t.Names(), std::vector<std::string>{"Default"});
  EXPECT_EQ(t.Errors(), std::vector<std::string>{"layers.json: missing (a list of the physics layer names)"});
}
