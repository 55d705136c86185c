/*
 * Puts values into a component through template data and checks what arrives. ProbeTemplate wraps
 * one field in a small tree, Instantiate builds it, and Written asks the type registry to turn the
 * field back into JSON, so reading and writing are checked together. A second test looks at the
 * C++ members themselves, which also catches a reader and a writer that are wrong in the same way.
 * The fixture writes the settings and template files first, because the data refers to them by
 * path.
 */
#include <gtest/gtest.h>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/ObjectBuilder.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"
#include "tests/support/TempContent.h"

using namespace contenttest;
using namespace gbtest;
using rt::Json;

namespace {

// A one-object tree named "Thing" with a child "Body", its Probe taking `field` = `value`.
rt::Template ProbeTemplate(const std::string& field, const Json& value) {
  Json probe = {{"type", "Probe"}};
  probe[field] = value;
  Json data = {{"name", "Thing"},
               {"components", Json::array({probe})},
               {"children", Json::array({{{"name", "Body"}}})}};
  return rt::Template(data, "test", "Thing");
}

// `field` must be a name declared in RT_COMPONENT(Probe), since the result of the lookup is used
// unchecked. The cast passes the address of the probe's Component part.
Json Written(const Probe& p, const std::string& field) {
  const rt::TypeInfo* info = rt::TypeRegistry::Find(typeid(Probe));
  return info->FindField(field)->write(static_cast<const rt::Component*>(&p));
}

class Fields : public ::testing::Test {
 protected:
  Fields() {
    dir.Write("Settings/Game.json", R"({"type": "TestSettings"})");
    dir.Write("templates/Puff.json", R"({"components": []})");
  }
  // Declared before `runtime`, so it is constructed first and outlives the runtime.
  TempContent dir;
  rt::Runtime runtime;
};

}  // namespace

TEST_F(Fields, EveryFieldTypeReadsAndWritesBack) {
  struct Case {
    std::string field;
    Json data;
    Json written;  // what the report writes for it
  };
  // Where `data` and `written` differ, the report uses one normal form. A colour of six hex digits
  // becomes four floats with alpha 1; eight digits give the alpha too, so "#00ff0000" is {0, 1, 0,
  // 0}. Layer names become a bit mask: bits 2 and 4 make 20. A "wait" left out is written as its
  // default 0.
  const Case cases[] = {
      {"flag", true, true},
      {"count", -7, -7},
      {"speed", 2.5, 2.5},
      {"precise", 0.125, 0.125},
      {"label", "hi", "hi"},
      {"v2", {1, 2}, {1.0, 2.0}},
      {"v3", {1, -2, 3.5}, {1.0, -2.0, 3.5}},
      {"colour", {0.5, 0.25, 1, 1}, {0.5, 0.25, 1.0, 1.0}},
      {"colour", "#ff00ff", {1.0, 0.0, 1.0, 1.0}},
      {"colour", "#00ff0000", {0.0, 1.0, 0.0, 0.0}},
      {"mask", Json::array({"Player", "Bomb"}), (1 << 2) | (1 << 4)},
      {"mask", 5, 5},
      {"mood", "Angry", "Angry"},
      {"numbers", {3, 1, 2}, {3, 1, 2}},
      {"switches", {true, false}, {true, false}},
      {"words", Json::array({"a", "b"}), Json::array({"a", "b"})},
      {"waypoint", {{"at", {1, 2, 3}}, {"wait", 0.5}}, {{"at", {1.0, 2.0, 3.0}}, {"wait", 0.5}}},
      {"route", Json::array({{{"at", {0, 0, 1}}}}), Json::array({{{"at", {0.0, 0.0, 1.0}}, {"wait", 0.0}}})},
      {"settings", "Settings/Game", "Settings/Game"},
      {"settings", "Settings/Game.json", "Settings/Game"},
      {"settings", nullptr, nullptr},
      {"effect", "templates/Puff", "templates/Puff"},
      {"target", "Body", "Thing/Body"},
      {"target", "./Body", "Thing/Body"},
      {"partner", ".", "Thing"},
      {"targets", Json::array({"Body", "."}), Json::array({"Thing/Body", "Thing"})},
      {"onHit", Json::array({{{"target", "."}, {"call", "Poke"}}}),
       Json::array({{{"target", "."}, {"call", "Poke"}}})},
  };
  for (auto& c : cases) {
    rt::Template t = ProbeTemplate(c.field, c.data);
    SCOPED_TRACE(c.field + " = " + c.data.dump());
    // The message is evaluated only when the check fails, so [0] is never taken from an empty
    // list.
    ASSERT_TRUE(rt::CheckTemplate(t).empty()) << rt::CheckTemplate(t)[0];
    Probe* p = rt::Instantiate(t).GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Written(*p, c.field), c.written);
    // Values (not references, which are written as full paths) read back to the same value.
    if (c.field != "target" && c.field != "partner" && c.field != "targets" && c.field != "onHit") {
      // The normal form must be stable: "Settings/Game.json" became "Settings/Game" on the first
      // pass and has to stay that on the second.
      rt::Template again = ProbeTemplate(c.field, c.written);
      EXPECT_EQ(Written(*rt::Instantiate(again).GetComponent<Probe>(), c.field), c.written);
    }
  }
}

TEST_F(Fields, ValuesLandInTheComponent) {
  rt::Template t(Json::parse(R"({"name": "Thing",
      "components": [{"type": "Probe", "v3": [1, 2, 3], "mood": "Angry", "mask": ["UI", "Enemy"],
                      "route": [{"at": [4, 0, 4], "wait": 1}], "settings": "Settings/Game",
                      "target": "Body", "partner": "Body", "effect": "templates/Puff"}],
      "children": [{"name": "Body", "components": [{"type": "Probe", "label": "body"}]}]})"),
                 "test", "Thing");
  rt::SceneObject& o = rt::Instantiate(t);
  Probe* p = o.GetComponent<Probe>();
  EXPECT_EQ(p->v3, rt::Vec3(1, 2, 3));
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_TRUE(p->mask.Contains(1));
  EXPECT_TRUE(p->mask.Contains(3));
  EXPECT_FALSE(p->mask.Contains(0));
  ASSERT_EQ(p->route.size(), 1u);
  EXPECT_EQ(p->route[0].at, rt::Vec3(4, 0, 4));
  // Compares pointers: loading the same path again must give the very instance the field holds,
  // not an equal copy.
  EXPECT_EQ(p->settings, rt::Content::Load<TestSettings>("Settings/Game"));
  EXPECT_EQ(p->effect, rt::Content::Load<rt::Template>("templates/Puff"));
  EXPECT_EQ(p->target.Get(), o.FindChild("Body"));
  // `partner` and `target` are given the same path, but a Ref<Probe> leads to the Probe on that
  // child and not to the child itself.
  ASSERT_TRUE(p->partner);
  EXPECT_EQ(p->partner->label, "body");
  EXPECT_EQ(p->colour, rt::Vec4(1));  // defaults stay for fields the data does not give
  EXPECT_EQ(p->count, 0);
}
