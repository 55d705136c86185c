/*
 * Feeds a table of faulty content files to the scene loader and to the content check, and expects
 * the same exact error line from both. The small builders at the top produce the JSON text, and
 * each row of kBroken holds the files to write and the line to find. The loader test also checks
 * that a refused load leaves the running scene as it was. The tests at the end cover a scene that
 * has no file, and data that sits right at the size limits.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "runtime/content/ContentCheck.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"
#include "tests/support/TempContent.h"

using namespace contenttest;
using namespace gbtest;

namespace {

// One row of the table. The text in what also becomes the name of the test, so it must be unique
// among the rows. The expected line has to match a whole line of the output, but other lines may
// stand beside it.
struct Broken {
  const char* what;
  std::map<std::string, std::string> files;  // scenes/Bad.json and whatever it uses
  std::string line;                          // the error line it must give
};

// Splits at newlines without keeping them. Text that ends in a newline gets no empty entry at the
// end, because getline stops there, and an empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Must stay above kBroken: both are built at start-up, and within one source file that happens
// from top to bottom, so the table can copy this string.
const std::string kScene = "scenes/Bad.json";
std::map<std::string, std::string> Scene(const std::string& text) {
  return {{kScene, text}};
}
// Puts fields into the single Probe of the object Lamp, so errors are expected under
// objects[0].components[0]. The text before fields is 63 characters long, and rows that expect a
// column depend on it: in "precise": 1e400 another 11 characters come before the number, so it
// starts at column 75. Rewording this prefix moves those columns.
std::string OneProbe(const std::string& fields) {
  return R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", )" + fields + "}]}]}";
}
// An n of zero gives an empty string, which NestedObjects(1) relies on.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// A scene whose first object has children inside children, `depth` objects in all.
std::string NestedObjects(int depth) {
  // The innermost object is the bare {}, hence depth - 1 wrappers: a depth of 3 puts two
  // "children" lists around it. Each wrapper opens one object and one list, so 65 objects reach a
  // JSON depth of 2 + 2 * 64 + 1 = 131. That is well under the parser's 256, so it is the limit of
  // 64 objects that gets tested.
  return R"({"objects": [)" + Repeat(R"({"children": [)", depth - 1) + "{}" + Repeat("]}", depth - 1) + "]}";
}
// An object of `count` keys, "k0": 0 and so on.
std::string ManyKeys(int count) {
  std::string out = "{";
  // The comma goes before each key but the first, so a count of 3 gives {"k0": 0, "k1": 0, "k2":
  // 0}. The number keeps the keys distinct; repeated keys would be refused for another reason than
  // their count.
  for (int i = 0; i < count; ++i) out += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 0";
  return out + "}";
}
// The scene places templates/T0, which places T1 as its child, and so on up to T(count-1).
std::map<std::string, std::string> TemplateChain(int count) {
  // The expected line for 40 templates names T31, not the last one. That fits a count in which a
  // placing object and the template it places take one level each: the scene's object is 1, T0 is
  // 2, the child in T0 is 3, and the child in Ti is 2 * i + 3. For T31 that is 65, the first past
  // 64.
  std::map<std::string, std::string> files{{kScene, R"({"objects": [{"template": "templates/T0"}]})"}};
  for (int i = 0; i < count; ++i)
    files["templates/T" + std::to_string(i) + ".json"] =
        i + 1 < count ? R"({"children": [{"template": "templates/T)" + std::to_string(i + 1) + R"("}]})"
                      : "{}";
  return files;
}

// Brackets count list entries from 0, while lines, columns and map rows count from 1, so "AZ" as
// second row fails at row 2, column 2. Some numbers sit at the edge of a type: 2147483648 is one
// more than a 32-bit integer holds, 18446744073709551615 is 2^64 - 1 and would become -1 if cut to
// 32 bits, and 4294967296 is one past 32 layer bits. In the row of 260 lists, five levels are
// already open and the first bracket is at column 75, so level 257 opens at 75 + 251 = 326.
const Broken kBroken[] = {
    {"not JSON", Scene(R"({"objects": [})"),
     "scenes/Bad.json: line 1, column 14: not JSON: syntax error while parsing value - unexpected '}'; "
     "expected '[', '{', or a literal"},
    {"scene not an object", Scene("[1]"),
     "scenes/Bad.json: expected an object {\"include\": ..., \"objects\": [...], \"map\": [...]}, found a "
     "list of 1"},
    {"wrong type", Scene(OneProbe(R"("count": "big")")),
     R"(scenes/Bad.json: objects[0].components[0].count: expected a whole number, found the string "big")"},
    {"wrong element type", Scene(OneProbe(R"("numbers": [1, 2.5])")),
     "scenes/Bad.json: objects[0].components[0].numbers[1]: expected a whole number, found the number 2.5"},
    {"unknown field", Scene(OneProbe(R"("cuont": 1)")),
     "scenes/Bad.json: objects[0].components[0].cuont: unknown field 'cuont' of Probe (did you mean "
     "'count'?)"},
    {"unknown component", Scene(R"({"objects": [{"components": [{"type": "Prob"}]}]})"),
     "scenes/Bad.json: objects[0].components[0].type: unknown component type 'Prob' (did you mean 'Probe'?)"},
    {"asset type as component", Scene(R"({"objects": [{"components": [{"type": "TestSettings"}]}]})"),
     "scenes/Bad.json: objects[0].components[0].type: 'TestSettings' is an asset type, not a component"},
    {"object type as component", Scene(R"({"objects": [{"components": [{"type": "SceneObject"}]}]})"),
     "scenes/Bad.json: objects[0].components[0].type: 'SceneObject' is every object's own type, not a "
     "component"},
    {"unknown object key", Scene(R"({"objects": [{"compnents": []}]})"),
     "scenes/Bad.json: objects[0].compnents: unknown key 'compnents' (did you mean 'components'?)"},
    {"unknown scene key", Scene(R"({"object": []})"),
     "scenes/Bad.json: object: unknown key 'object' (did you mean 'objects'?)"},
    {"unknown layer", Scene(R"({"objects": [{"layer": "Playr"}]})"),
     "scenes/Bad.json: objects[0].layer: unknown layer 'Playr' (did you mean 'Player'?)"},
    {"missing object", Scene(OneProbe(R"("target": "Nowhere/Else")")),
     "scenes/Bad.json: objects[0].components[0].target: no object 'Nowhere/Else' in this scene"},
    {"missing component on object",
     Scene(R"({"objects": [{"components": [{"type": "Probe", "partner": "Plain"}]}, {"name": "Plain"}]})"),
     "scenes/Bad.json: objects[0].components[0].partner: object 'Plain' has no Probe"},
    {"missing asset", Scene(OneProbe(R"("settings": "Settings/Missing")")),
     "scenes/Bad.json: objects[0].components[0].settings: there is no Settings/Missing.json in the content "
     "folder"},
    {"asset of another type",
     {{kScene, OneProbe(R"("settings": "Settings/Other")")},
      {"Settings/Other.json", R"({"type": "OtherSettings"})"}},
     "scenes/Bad.json: objects[0].components[0].settings: 'Settings/Other' is not a TestSettings"},
    {"broken asset",
     {{kScene, OneProbe(R"("settings": "Settings/Game")")},
      {"Settings/Game.json", R"({"type": "TestSetings"})"}},
     "Settings/Game.json: type: unknown asset type 'TestSetings' (did you mean 'TestSettings'?)"},
    {"asset refusing its values",
     {{kScene, OneProbe(R"("settings": "Settings/Game")")},
      {"Settings/Game.json", R"({"type": "TestSettings", "limit": -1})"}},
     "Settings/Game.json: limit must not be negative"},
    {"missing template", Scene(R"({"objects": [{"template": "templates/Missing"}]})"),
     "scenes/Bad.json: objects[0].template: there is no templates/Missing.json in the content folder"},
    {"settings asset placed as template",
     {{kScene, R"({"include": "Settings/Game"})"}, {"Settings/Game.json", R"({"type": "TestSettings"})"}},
     "scenes/Bad.json: include: 'Settings/Game' is of type TestSettings, not a template"},
    {"error inside an included template",
     {{kScene, R"({"include": "templates/Rig"})"},
      {"templates/Rig.json", R"({"children": [{"scale": "big"}]})"}},
     R"(templates/Rig.json: children[0].scale: expected a list of 3 numbers, found the string "big")"},
    {"include cycle",
     {{kScene, R"({"include": ["templates/A"]})"},
      {"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
      {"templates/B.json", R"({"children": [{"template": "templates/A"}]})"}},
     "templates/B.json: children[0].template: include cycle: templates/A -> templates/B -> templates/A"},
    {"duplicate settings type",
     {{kScene,
       R"({"objects": [{"components": [{"type": "TestRegistry", "list": ["Settings/A", "Settings/B"]}]}]})"},
      {"Settings/A.json", R"({"type": "TestSettings"})"},
      {"Settings/B.json", R"({"type": "TestSettings"})"}},
     "scenes/Bad.json: objects[0].components[0]: entry 1 ('Settings/B') is a second TestSettings"},
    {"override of a missing child",
     {{kScene, R"({"objects": [{"template": "templates/T", "overrides": {"Nope/Probe": {"count": 1}}}]})"},
      {"templates/T.json", R"({"components": [{"type": "Probe"}]})"}},
     "scenes/Bad.json: objects[0].overrides.Nope/Probe: template 'templates/T' has no object 'Nope'"},
    {"override of a missing component",
     {{kScene, R"({"objects": [{"template": "templates/T", "overrides": {"Probe[1]": {"count": 1}}}]})"},
      {"templates/T.json", R"({"name": "T", "components": [{"type": "Probe"}]})"}},
     "scenes/Bad.json: objects[0].overrides.Probe[1]: object 'T' of template 'templates/T' has no Probe[1]"},
    {"overrides without template", Scene(R"({"objects": [{"overrides": {}}]})"),
     "scenes/Bad.json: objects[0].overrides: \"overrides\" change what a template instance got from its "
     "template; "
     "this object has no \"template\""},
    {"map row of the wrong length", Scene(R"({"map": ["AAAA", "AAA"], "legend": {"A": "templates/T"}})"),
     "scenes/Bad.json: map row 2: 3 cells, expected 4 like row 1"},
    {"legend character without template", Scene(R"({"map": [".Z"], "legend": {}})"),
     "scenes/Bad.json: map row 1, column 2: 'Z' is not in the legend"},
    {"unknown character among known ones", Scene(R"({"map": ["AA", "AZ"], "legend": {"A": "templates/T"}})"),
     "scenes/Bad.json: map row 2, column 2: 'Z' is not in the legend"},
    {"broken legend entry placed many times",
     Scene(R"({"map": ["AAA", "AAA"], "legend": {"A": {"template": "templates/T", "size": 2}}})"),
     "scenes/Bad.json: legend.A.size: unknown key 'size'"},
    {"legend key of two characters",
     Scene(R"({"map": ["A"], "legend": {"AB": "templates/T", "A": "templates/T"}})"),
     "scenes/Bad.json: legend.AB: a legend key is one ASCII character"},
    {"map cell outside ASCII", Scene(R"({"map": ["AéA"], "legend": {"A": "templates/T"}})"),
     "scenes/Bad.json: map row 1, column 2: map cells are ASCII characters; the rest of this row is skipped"},
    {"override of a component number out of reach",
     {{kScene,
       R"({"objects": [{"template": "templates/T", "overrides": {"Probe[123456789012345678901]": {}}}]})"},
      {"templates/T.json", R"({"name": "T", "components": [{"type": "Probe"}]})"}},
     "scenes/Bad.json: objects[0].overrides.Probe[123456789012345678901]: expected a component number in "
     "brackets, as in 'BoxCollider[1]'"},
    {"legend entry neither path nor object", Scene(R"({"map": ["A"], "legend": {"A": [3]}})"),
     "scenes/Bad.json: legend.A[0]: expected a template path or an object, found the number 3"},
    {"map without legend", Scene(R"({"map": ["A"]})"),
     "scenes/Bad.json: legend: missing: a map needs a legend of the characters it uses"},
    {"listener with an unknown operation", Scene(OneProbe(R"("onHit": [{"target": ".", "call": "Blink"}])")),
     "scenes/Bad.json: objects[0].components[0].onHit[0].call: object 'Lamp' has no operation 'Blink'"},
    {"listener with too many arguments",
     Scene(OneProbe(R"("onHit": [{"target": ".", "call": "SetActive", "args": [true, false]}])")),
     "scenes/Bad.json: objects[0].components[0].onHit[0].call: SetActive takes 1 argument, found 2"},
    {"listener with a wrong argument",
     Scene(OneProbe(R"("onHit": [{"target": ".", "call": "SetCount", "args": ["seven"]}])")),
     R"(scenes/Bad.json: objects[0].components[0].onHit[0].args[0]: expected a whole number, found the string "seven")"},
    {"listener without target", Scene(OneProbe(R"("onHit": [{"call": "Poke"}])")),
     "scenes/Bad.json: objects[0].components[0].onHit[0]: a listener needs \"target\" (an object path) and "
     "\"call\" "
     "(an operation name)"},
    // Numbers and nesting that the parser or the fields cannot hold.
    {"number beyond the range of doubles", Scene(OneProbe(R"("precise": 1e400)")),
     "scenes/Bad.json: line 1, column 75: the number 1e400 is out of range (numbers go up to about 1.8e308)"},
    {"negative number beyond the range of doubles in an asset",
     {{kScene, OneProbe(R"("settings": "Settings/Game")")},
      {"Settings/Game.json", "{\"type\": \"TestSettings\",\n  \"speed\": -1e400}"}},
     "Settings/Game.json: line 2, column 12: the number -1e400 is out of range (numbers go up to about "
     "1.8e308)"},
    {"lists nested too deep", Scene(OneProbe(R"("numbers": )" + Repeat("[", 260) + Repeat("]", 260))),
     "scenes/Bad.json: line 1, column 326: lists and objects nested more than 256 deep"},
    {"object with too many keys", Scene(R"({"objects": [)" + ManyKeys(1001) + "]}"),
     "scenes/Bad.json: line 1, column 14: an object with more than 1000 keys"},
    {"key given twice",
     Scene("{\"map\": [\"A\"], \"legend\": {\"A\": \"templates/T\",\n  \"A\": \"templates/Floor\"}}"),
     "scenes/Bad.json: line 2, column 3: the key \"A\" is given twice in the same object"},
    {"objects nested too deep in one file", Scene(NestedObjects(65)),
     "scenes/Bad.json: objects[0]: objects nested more than 64 deep (children and template instances "
     "inside each other)"},
    {"objects nested too deep through templates", TemplateChain(40),
     "templates/T31.json: children[0]: objects nested more than 64 deep (children and template instances "
     "inside each other)"},
    {"whole number past 2^63 that would wrap round", Scene(OneProbe(R"("count": 18446744073709551615)")),
     "scenes/Bad.json: objects[0].components[0].count: the number 18446744073709551615 does not fit a 32-bit "
     "integer"},
    {"whole number one past the 32-bit range", Scene(OneProbe(R"("numbers": [1, 2147483648])")),
     "scenes/Bad.json: objects[0].components[0].numbers[1]: the number 2147483648 does not fit a 32-bit "
     "integer"},
    {"float that would be infinite", Scene(OneProbe(R"("speed": -1e300)")),
     "scenes/Bad.json: objects[0].components[0].speed: the number -1e+300 is too large for a 32-bit float "
     "(at most about 3.4e38)"},
    {"vector element that would be infinite", Scene(OneProbe(R"("v3": [0, 1e39, 0])")),
     "scenes/Bad.json: objects[0].components[0].v3[1]: the number 1e+39 is too large for a 32-bit float (at "
     "most about 3.4e38)"},
    {"record field that would be infinite", Scene(OneProbe(R"("route": [{"wait": 1}, {"wait": 1e39}])")),
     "scenes/Bad.json: objects[0].components[0].route[1].wait: the number 1e+39 is too large for a 32-bit "
     "float (at most about 3.4e38)"},
    {"uniform scale that would be infinite", Scene(R"({"objects": [{"scale": 1e39}]})"),
     "scenes/Bad.json: objects[0].scale: the number 1e+39 is too large for a 32-bit float (at most about "
     "3.4e38)"},
    {"layer bits past 32 layers", Scene(OneProbe(R"("mask": 4294967296)")),
     "scenes/Bad.json: objects[0].components[0].mask: the number 4294967296 is not a set of layers (bits "
     "of 0 to 4294967295)"},
    {"negative layer bits", Scene(OneProbe(R"("mask": -1)")),
     "scenes/Bad.json: objects[0].components[0].mask: the number -1 is not a set of layers (bits of 0 to "
     "4294967295)"},
};

// googletest finds this by its name and the namespace of Broken, so it must stay in the same one.
// It makes a failing row print as its short description instead of raw bytes.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.what;
}

class BrokenContent : public ::testing::TestWithParam<Broken> {};

}  // namespace

TEST_P(BrokenContent, GivesItsLineAndLeavesTheCurrentSceneAlone) {
  const Broken& b = GetParam();
  TempContent dir;
  for (auto& [file, text] : b.files) dir.Write(file, text);
  // Several rows place templates/T without caring what is in it, so a plain one is supplied. Rows
  // that bring their own T keep it, because their overrides depend on its components.
  if (!b.files.count("templates/T.json")) dir.Write("templates/T.json", R"({"name": "T"})");
  rt::Runtime runtime;
  rt::SceneLoader::Install(runtime);
  // Home is built in code, so it needs no file. Its Probe is there to notice a change: an object
  // torn down or switched off would fail the checks below.
  runtime.RegisterScene("Home", [](rt::Runtime& r) { r.CreateObject("HomeMarker").AddComponent<Probe>(); });
  ASSERT_TRUE(runtime.LoadSceneNow("Home"));
  // Drops what loading Home may have recorded, so an entry found later comes from the refused
  // load.
  Journal().clear();

  std::string error;
  EXPECT_FALSE(runtime.LoadSceneNow("Bad", &error));
  std::vector<std::string> lines = Lines(error);
  // Looks for the row's line among all that were given, since one fault may lead to further lines,
  // and shows the full text if it is missing.
  EXPECT_NE(std::find(lines.begin(), lines.end(), b.line), lines.end()) << "got:\n" << error;
  // Nothing of the broken scene was made, nothing of the current one was touched.
  EXPECT_EQ(runtime.ActiveSceneName(), "Home");
  ASSERT_EQ(runtime.Roots().size(), 1u);
  EXPECT_EQ(runtime.Roots()[0]->Name(), "HomeMarker");
  EXPECT_TRUE(runtime.Roots()[0]->GetComponent<Probe>()->IsActiveAndEnabled());
  EXPECT_EQ(Journal(), std::vector<std::string>{});
  // A frame later the same: a refused load queued by LoadScene changes nothing either.
  runtime.LoadScene("Bad");
  // LoadScene just queues the request, so the refusal happens inside this call.
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Home");
  EXPECT_EQ(runtime.Roots().size(), 1u);
}

// Guards against the two ways of reading content drifting apart: the check must report a fault in
// the same words as a load in the running game. No Runtime is needed, and the broken scene is
// found without being named.
TEST_P(BrokenContent, TheContentCheckGivesTheSameLine) {
  const Broken& b = GetParam();
  TempContent dir;
  for (auto& [file, text] : b.files) dir.Write(file, text);
  if (!b.files.count("templates/T.json")) dir.Write("templates/T.json", R"({"name": "T"})");
  std::vector<std::string> lines = rt::CheckContent(dir.Root());
  EXPECT_NE(std::find(lines.begin(), lines.end(), b.line), lines.end()) << "got:\n"
                                                                        << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                           // Turns the description into a legal test name, as googletest accepts
                           // only letters, digits and underscores: "not JSON" becomes not_JSON.
                           // Rows that differ just in punctuation would end up with the same name,
                           // which googletest refuses.
                           std::string name;
                           // The cast to unsigned char matters where char is signed, since isalnum
                           // is undefined for negative values other than EOF.
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST(BrokenContentMissingScene, NamesTheFileItLookedFor) {
  TempContent dir;
  rt::Runtime runtime;
  rt::SceneLoader::Install(runtime);
  std::string error;
  EXPECT_FALSE(runtime.LoadSceneNow("Nope", &error));
  // Compared as a whole: a missing scene gives this single line without a file prefix, unlike the
  // errors found within a file.
  EXPECT_EQ(error, "no scene named 'Nope' (there is no scenes/Nope.json)");
}

// The largest data still allowed loads: the limits sit well beyond what a level needs.
TEST(ContentLimits, TheDeepestAndWidestAllowedDataLoads) {
  rt::Json parsed;
  std::string error;
  // Exactly 256 levels pass, and one more fails at the bracket that goes too far, the 257th
  // character.
  EXPECT_TRUE(rt::ParseJson(Repeat("[", 256) + Repeat("]", 256), "deep.json", parsed, error)) << error;
  EXPECT_FALSE(rt::ParseJson(Repeat("[", 257) + Repeat("]", 257), "deeper.json", parsed, error));
  EXPECT_EQ(error, "deeper.json: line 1, column 257: lists and objects nested more than 256 deep");
  // The partner of the 1001-key row in the table; the size shows that no key was dropped.
  EXPECT_TRUE(rt::ParseJson(ManyKeys(1000), "wide.json", parsed, error)) << error;
  EXPECT_EQ(parsed.size(), 1000u);

  TempContent dir;
  // One level less than the 65 of the table row. This one goes through the scene loader, because
  // the limit concerns objects and not brackets.
  dir.Write("scenes/DeepObjects.json", NestedObjects(64));
  rt::Runtime runtime;
  rt::SceneLoader::Install(runtime);
  EXPECT_TRUE(runtime.LoadSceneNow("DeepObjects", &error)) << error;
}
