/*
 * Builds object trees from templates and checks the poses, references, overrides, event listeners
 * and lifecycle order that come out. Each test writes JSON into a temporary content folder, loads
 * it through the fixture's Load and passes the result to Instantiate, which creates the tree in
 * the fixture's runtime. Lifecycle calls are observed through the shared Journal, which the
 * fixture empties before each test. Steps that belong to a later frame, such as start calls, are
 * checked only after runtime.Frame().
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/ObjectBuilder.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

using namespace contenttest;
using namespace gbtest;
using rt::Json;

namespace {

class Templates : public ::testing::Test {
 protected:
  Templates() { Journal().clear(); }
  rt::Template& Load(const std::string& path) {
    rt::Template* t = rt::Content::Load<rt::Template>(path);
    // EXPECT and not ASSERT, because a function that returns a value cannot use the ASSERT macros.
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  TempContent dir;
  rt::Runtime runtime;
};

// Poses pass through rotations and parent transforms, which leave rounding errors, so they are
// compared axis by axis with a small tolerance.
void ExpectNear(rt::Vec3 a, rt::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST_F(Templates, InstantiateBuildsTheWholeTreeWithItsPoses) {
  dir.Write("templates/Bomb.json", R"({
    "name": "Bomb", "layer": "Bomb",
    "components": [{"type": "Probe", "count": 1}],
    "children": [
      {"name": "Body", "position": [0, 0.5, 0], "scale": 2, "rotation": 90,
       "children": [{"name": "Fuse", "active": false, "position": [0, 0, 1]}]},
      {"name": "Shadow", "scale": [1, 0, 1], "layer": 1}
    ]})");
  // The pose given here is that of the root; the children's positions in the data are relative to
  // their parents. Body thus ends up at y = 0.5 + 0.5 = 1. A single number for "scale" scales all
  // axes, and a single number for "rotation" is a yaw in degrees.
  rt::SceneObject& bomb = rt::Instantiate(Load("templates/Bomb"), {2.5f, 0.5f, 3.5f}, rt::YawRotation(0));
  EXPECT_EQ(bomb.Name(), "Bomb");
  // The data may give a layer by name or by number: "Bomb" is layer 4 here, while Shadow gives 1
  // directly.
  EXPECT_EQ(bomb.Layer(), 4);
  ExpectNear(bomb.GetTransform().Position(), {2.5f, 0.5f, 3.5f});
  rt::SceneObject* body = bomb.FindChild("Body");
  ASSERT_NE(body, nullptr);
  ExpectNear(body->GetTransform().Position(), {2.5f, 1.0f, 3.5f});
  EXPECT_NEAR(body->GetTransform().Yaw(), 90.0f, 1e-3f);
  // The fuse sits one local unit forward of the turned, doubled body: +2 along world x.
  rt::SceneObject* fuse = bomb.FindChild("Body/Fuse");
  ASSERT_NE(fuse, nullptr);
  ExpectNear(fuse->GetTransform().Position(), {4.5f, 1.0f, 3.5f});
  EXPECT_FALSE(fuse->ActiveSelf());
  EXPECT_EQ(bomb.FindChild("Shadow")->GetTransform().LocalScale(), rt::Vec3(1, 0, 1));
  EXPECT_EQ(bomb.FindChild("Shadow")->Layer(), 1);
}

// The editor's "value edited" step is no part of play: a template comes up as its data says.
TEST_F(Templates, CreateAndEnableBeforeReturningStartNextFrame) {
  dir.Write("templates/Pair.json", R"({"name": "A", "components": [{"type": "Probe"}],
    "children": [{"name": "B", "components": [{"type": "Probe"}, {"type": "TestRegistry"}]},
                 {"name": "C", "active": false, "components": [{"type": "Probe"}]}]})");
  rt::SceneObject& a = rt::Instantiate(Load("templates/Pair"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // The registry is created first for the whole tree, although it is the second component of a
  // child. A and B are then created and enabled one after the other, parent before child. C is
  // inactive, so it is created but not enabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create registry", "create A", "enable A", "create B",
                                                 "enable B", "create C"}));
  // The caller may still set fields: the first frame sees them.
  a.GetComponent<Probe>()->count = 5;
  // Emptied so that the next check sees only what the frame adds. C stays inactive and so has no
  // start entry.
  Journal().clear();
  runtime.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start A count 5", "start B count 0"}));
}

TEST_F(Templates, ParentKeepsTheWorldPoseGiven) {
  dir.Write("templates/Dot.json", R"({"position": [9, 9, 9]})");
  rt::SceneObject& holder = runtime.CreateObject("Holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  holder.GetTransform().SetYaw(90);
  // The pose passed in is a world pose even with a parent, and it replaces the template's own [9,
  // 9, 9]. The holder is already turned by 90 degrees, so the local yaw has to come out as 90 - 90
  // = 0.
  rt::SceneObject& dot = rt::Instantiate(Load("templates/Dot"), {1, 2, 3}, rt::YawRotation(90), &holder);
  EXPECT_EQ(dot.Parent(), &holder);
  ExpectNear(dot.GetTransform().Position(), {1, 2, 3});
  EXPECT_NEAR(dot.GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
  // Without a pose the template's own, relative to the parent.
  rt::SceneObject& own = rt::Instantiate(Load("templates/Dot"), &holder);
  ExpectNear(own.GetTransform().LocalPosition(), {9, 9, 9});
}

TEST_F(Templates, ReferencesPointIntoTheirOwnInstance) {
  dir.Write("templates/Lamp.json", R"({"name": "Lamp",
    "components": [{"type": "Probe", "target": "Bulb/Glass", "partner": "Bulb", "targets": [".", "./Bulb"]}],
    "children": [{"name": "Bulb", "components": [{"type": "Probe", "target": "../Switch", "partner": "."}],
                  "children": [{"name": "Glass"}]},
                 {"name": "Switch"}]})");
  rt::Template& t = Load("templates/Lamp");
  // Two instances of one template show that the references are resolved anew for each. A reference
  // that led into the template or into the other lamp would fail for at least one of them.
  rt::SceneObject& one = rt::Instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  rt::SceneObject& two = rt::Instantiate(t, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  for (rt::SceneObject* lamp : {&one, &two}) {
    // Paths start at the object that holds the component: "." is that object, ".." its parent.
    // From Bulb, "../Switch" therefore goes up to Lamp and down to its sibling. A Ref<Probe> takes
    // the Probe of the object the path reaches.
    Probe* p = lamp->GetComponent<Probe>();
    EXPECT_EQ(p->target.Get(), lamp->FindChild("Bulb/Glass"));
    EXPECT_EQ(p->partner.Get(), lamp->FindChild("Bulb")->GetComponent<Probe>());
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].Get(), lamp);
    EXPECT_EQ(p->targets[1].Get(), lamp->FindChild("Bulb"));
    Probe* bulb = lamp->FindChild("Bulb")->GetComponent<Probe>();
    EXPECT_EQ(bulb->target.Get(), lamp->FindChild("Switch"));
    EXPECT_EQ(bulb->partner.Get(), bulb);
  }
}

TEST_F(Templates, InstancesInsideTemplatesWithOverrides) {
  dir.Write("templates/Crate.json",
            R"({"name": "Crate", "components": [{"type": "Probe", "count": 1, "label": "crate"}],
    "children": [{"name": "Lid", "components": [{"type": "Probe", "count": 2}, {"type": "Probe", "count": 3}]},
                 {"name": "Tag"}]})");
  dir.Write("templates/Stack.json", R"({"name": "Stack", "children": [
    {"template": "templates/Crate", "name": "Bottom"},
    {"template": "templates/Crate", "name": "Top", "position": [0, 1, 0],
     "overrides": {"Probe": {"count": 10, "target": "Bottom"},
                   "Lid/Probe": {"count": 20},
                   "Lid/Probe[1]": {"count": 30, "enabled": false},
                   "Tag": {"name": "Label", "active": false, "components": [{"type": "Probe", "label": "added"}]}},
     "components": [{"type": "TestRegistry"}],
     "children": [{"name": "Extra"}]}]})");
  // An override key is a path inside the instance, with a component type at its end or, as for
  // "Tag", the object alone. "Lid/Probe" means the first Probe on Lid and "Lid/Probe[1]" the
  // second, as the index counts from 0. The "components" and "children" beside the overrides are
  // added to what Crate brings along.
  rt::SceneObject& stack = rt::Instantiate(Load("templates/Stack"));
  rt::SceneObject* bottom = stack.FindChild("Bottom");
  rt::SceneObject* top = stack.FindChild("Top");
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  // Bottom uses the same template without overrides, so Top's changes must not have reached the
  // template itself.
  EXPECT_EQ(bottom->GetComponent<Probe>()->count, 1);
  Probe* topProbe = top->GetComponent<Probe>();
  EXPECT_EQ(topProbe->count, 10);
  EXPECT_EQ(topProbe->label, "crate");        // what the override does not name stays
  EXPECT_EQ(topProbe->target.Get(), bottom);  // override references resolve where they are written
  auto lid = top->FindChild("Lid")->GetComponents<Probe>();
  EXPECT_EQ(lid[0]->count, 20);
  EXPECT_EQ(lid[1]->count, 30);
  EXPECT_FALSE(lid[1]->Enabled());
  // The override renamed "Tag", so the child is now found under its new name.
  rt::SceneObject* label = top->FindChild("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->ActiveSelf());
  EXPECT_EQ(label->GetComponent<Probe>()->label, "added");
  EXPECT_NE(top->GetComponent<TestRegistry>(), nullptr);
  EXPECT_NE(top->FindChild("Extra"), nullptr);
  EXPECT_EQ(top->GetTransform().LocalPosition(), rt::Vec3(0, 1, 0));
}

TEST_F(Templates, AVariantIsNamedAfterItsFileAndOverridesByBaseType) {
  dir.Write("templates/Walker.json",
            R"({"name": "Walker", "components": [{"type": "SpecialProbe", "count": 1}]})");
  dir.Write("templates/Runner.json",
            R"({"template": "templates/Walker", "overrides": {"Probe": {"extra": 2.5}}})");
  rt::SceneObject& runner = rt::Instantiate(Load("templates/Runner"));
  // Runner.json gives no "name", so the object is called after the file and not "Walker" as in the
  // template it builds on.
  EXPECT_EQ(runner.Name(), "Runner");
  // The key "Probe" finds the SpecialProbe because that type declares Probe as its base. The
  // values are still read as the component's real type, which is why "extra", unknown to Probe
  // itself, is accepted.
  auto* p = runner.GetComponent<SpecialProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 1);
  EXPECT_FLOAT_EQ(p->extra, 2.5f);
}

TEST_F(Templates, ATemplateMayReferToItselfAsAnAsset) {
  dir.Write("templates/Spawner.json",
            R"({"components": [{"type": "Probe", "effect": "templates/Spawner"}]})");
  // "effect" holds a pointer to a template and does not nest an instance of it, so the circle
  // ends: the field points back at the template being loaded, and one object is built.
  rt::Template& t = Load("templates/Spawner");
  EXPECT_EQ(rt::Instantiate(t).GetComponent<Probe>()->effect, &t);
}

TEST_F(Templates, ListenersFromDataCallOperationsFirst) {
  dir.Write("templates/Panel.json", R"({"name": "Panel",
    "components": [{"type": "Probe",
      "onHit": [{"target": "Door", "call": "SetActive", "args": [false]},
                {"target": "Counter", "call": "Probe.SetCount", "args": [7]},
                {"target": "Counter", "call": "Poke"},
                {"target": "Counter", "call": "Say", "args": ["hi"]},
                {"target": "Counter", "call": "SetMood", "args": ["Angry"]},
                {"target": "Junk", "call": "Destroy"}],
      "onToggle": [{"target": "Door", "call": "SetActive"}, {"target": "Counter", "call": "Say", "args": ["!"]}]}],
    "children": [{"name": "Door"}, {"name": "Counter", "components": [{"type": "Probe"}]}, {"name": "Junk"}]})");
  rt::SceneObject& panel = rt::Instantiate(Load("templates/Panel"));
  Probe* p = panel.GetComponent<Probe>();
  Probe* counter = panel.FindChild("Counter")->GetComponent<Probe>();
  std::vector<int> seen;
  // The lambda notes how many pokes it finds when it runs: 1 means that the "Poke" from the data
  // came before it. It reads through `counter`, so it must be removed before that object is
  // destroyed further down.
  auto token = p->onHit.Add([&] { seen.push_back(counter->pokes); });
  p->onHit.Invoke();
  EXPECT_FALSE(panel.FindChild("Door")->ActiveSelf());
  // "Probe.SetCount" names the component type along with the operation, while "Poke" and "Say" go
  // by the operation alone. "SetActive" and "Destroy" act on the target object itself and need no
  // component there.
  EXPECT_EQ(counter->count, 7);
  EXPECT_EQ(counter->said, "hi");
  EXPECT_EQ(counter->mood, Mood::Angry);
  EXPECT_EQ(seen, std::vector<int>{1});  // code listeners after the data's
  // The object destroyed by the listener is looked for only after a frame has passed.
  runtime.Frame();
  EXPECT_EQ(panel.FindChild("Junk"), nullptr);
  // Without "args" a listener takes the event's own.
  p->onToggle.Invoke(true);
  EXPECT_TRUE(panel.FindChild("Door")->ActiveSelf());
  // Say has its own "args", so it appends "!" to the earlier "hi" and takes nothing from the
  // event's bool.
  EXPECT_EQ(counter->said, "hi!");
  p->onToggle.Invoke(false);
  EXPECT_FALSE(panel.FindChild("Door")->ActiveSelf());
  // A data listener whose target is gone does nothing.
  p->onHit.Remove(token);
  runtime.Destroy(*panel.FindChild("Counter"));
  // Lets the destruction finish before the event is raised again. The last Invoke has no check
  // after it: the test passes if the call gets through with Counter and Junk both gone.
  runtime.Frame();
  p->onHit.Invoke();
}

TEST_F(Templates, ABrokenTemplateStillBuildsWhatItCanAndSaysWhy) {
  // Made straight from JSON, without a file; the second argument is the path that the error lines
  // begin with.
  rt::Template t(
      Json::parse(R"({"name": "Odd", "components": [{"type": "Probe", "count": "x"}, {"type": "Nope"}],
                                 "children": [{"name": "Kid"}, 7]})"),
      "templates/Odd.json", "Odd");
  LogCapture log;
  // Each bad part is passed over by itself. The Probe is still added with `count` at its default
  // 0, the unknown component is left out, and the number 7 among the children does not keep Kid
  // from being built.
  rt::SceneObject& o = rt::Instantiate(t);
  EXPECT_EQ(o.Name(), "Odd");
  EXPECT_NE(o.FindChild("Kid"), nullptr);
  ASSERT_NE(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.GetComponent<Probe>()->count, 0);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                "templates/Odd.json: components[0].count: expected a whole number, found the string \"x\"",
                "templates/Odd.json: components[1].type: unknown component type 'Nope'",
                "templates/Odd.json: children[1]: expected an object {\"name\": ..., \"components\": "
                "[...]}, found the number 7"}));
}
