/*
 * Drives a runtime frame by frame and compares the log of lifecycle calls with the expected
 * sequence. Adding a component creates and enables it at once, its start waits for the next frame,
 * and destruction waits for the end of a frame. Most tests run one frame to use up the start
 * calls, clear the log, and then look at the frame that matters. The rest covers handles, time
 * scaling and capping, and subscriptions between objects that are destroyed in either order.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "runtime/core/Event.h"

using Log = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  Log log;  // outlives the runtime, whose end still reports
  rt::Runtime runtime;
};

TEST_F(LifecycleTest, CallOrderFromCreationToDestruction) {
  auto& obj = runtime.CreateObject("A");
  obj.AddComponent<Recorder>(&log);
  // Both calls come from inside AddComponent, before any frame has run.
  EXPECT_EQ(log, (Log{"create", "enable"}));
  runtime.Frame();
  EXPECT_EQ(log, (Log{"create", "enable", "start", "update", "late"}));
  log.clear();
  runtime.Destroy(obj);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  runtime.Frame();
  // An object marked for destruction still gets its update and late update in that frame, and only
  // then is disabled and destroyed.
  EXPECT_EQ(log, (Log{"update", "late", "disable", "destroy"}));
}

// A component created during another's update starts on the next frame, not in the current one.
class Spawner : public rt::Component {
 public:
  Log* log = nullptr;
  bool spawned = false;
  void OnUpdate() override {
    // Without this flag each frame would create one more object, and the second frame's log would
    // hold more than the first object's calls.
    if (spawned) return;
    spawned = true;
    auto& o = rt::Runtime::Current().CreateObject("late");
    o.AddComponent<Recorder>(log, "late");
    // Written after AddComponent returns, so its place in the log shows that create and enable ran
    // within this update.
    log->push_back("spawned");
  }
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsNextFrame) {
  auto& s = runtime.CreateObject("spawner").AddComponent<Spawner>();
  // Must be set before the first frame, because the update writes through the pointer.
  s.log = &log;
  runtime.Frame();  // spawner starts and spawns in its update
  EXPECT_EQ(log, (Log{
                     "late.create",
                     "late.enable",
                     "spawned",
                 }));
  log.clear();
  runtime.Frame();
  EXPECT_EQ(log, (Log{"late.start", "late.update", "late.late"}));
}

TEST_F(LifecycleTest, DisabledComponentWaitsWithStartUntilEnabled) {
  auto& obj = runtime.CreateObject("A");
  auto& r = obj.AddComponent<Recorder>(&log);
  // Disabled before its first frame, so the start call is still owed and must be neither made nor
  // forgotten.
  r.SetEnabled(false);
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(log, (Log{"create", "enable", "disable"}));
  log.clear();
  r.SetEnabled(true);
  runtime.Frame();
  // The owed start comes in the first frame after enabling, ahead of the update.
  EXPECT_EQ(log, (Log{"enable", "start", "update", "late"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
  auto& parent = runtime.CreateObject("P");
  auto& child = runtime.CreateObject("C", &parent);
  child.AddComponent<Recorder>(&log, "c");
  runtime.Frame();
  log.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag stays set; only its effective state follows the parent. That lets
  // reactivating the parent bring the child back.
  EXPECT_TRUE(child.ActiveSelf());
  runtime.Frame();
  EXPECT_EQ(log, (Log{"c.disable"}));
  log.clear();
  parent.SetActive(true);
  runtime.Frame();
  // No second start: that call came in the first frame, and switching off and on does not repeat
  // it.
  EXPECT_EQ(log, (Log{"c.enable", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  // Created as B then A, so that sorting by name would give a different result from creation
  // order.
  auto& b = runtime.CreateObject("B");
  auto& a = runtime.CreateObject("A");
  b.AddComponent<Recorder>(&log, "b");
  a.AddComponent<Recorder>(&log, "a");
  runtime.Frame();
  log.clear();
  runtime.Frame();
  // All updates run before the first late update, rather than each component running both in turn.
  EXPECT_EQ(log, (Log{"b.update", "a.update", "b.late", "a.late"}));
}

// Types with only one of the per-frame moments, with neither, and with one inherited from a base.
class UpdateOnly : public rt::Component {
 public:
  Log* log = nullptr;
  std::string tag;

 protected:
  void OnUpdate() override { log->push_back(tag + ".update"); }
};
class LateOnly : public rt::Component {
 public:
  Log* log = nullptr;
  std::string tag;

 protected:
  void OnLateUpdate() override { log->push_back(tag + ".late"); }
};
class Neither : public rt::Component {};
// Overrides nothing itself, so it shows that an update inherited from a base class counts as the
// type having one.
class InheritsUpdate : public UpdateOnly {};

// Each component gets exactly the moments its type has, in creation order, frame after frame: the
// runtime stops asking a type that has none of its own, and that must not drop the others, nor
// components of such a type that come later, nor leave a destroyed one behind.
TEST_F(LifecycleTest, EveryComponentGetsTheFrameMomentsOfItsTypeInCreationOrder) {
  // These types take no constructor arguments, so log and tag are filled in here, before the first
  // frame uses them.
  auto add = [&](auto& component, const std::string& tag) {
    component.log = &log;
    component.tag = tag;
  };
  add(runtime.CreateObject("a").AddComponent<UpdateOnly>(), "a");
  runtime.CreateObject("b").AddComponent<Neither>();
  add(runtime.CreateObject("c").AddComponent<LateOnly>(), "c");
  auto& d = runtime.CreateObject("d");
  add(d.AddComponent<InheritsUpdate>(), "d");
  runtime.CreateObject("e").AddComponent<Recorder>(&log, "e");
  // Uses up the start call of "e", which would otherwise stand in the first compared log.
  runtime.Frame();
  log.clear();
  for (int frame = 0; frame < 2; ++frame) {
    runtime.Frame();
    // "b" has neither moment and is absent, "c" appears only among the late updates, and "e"
    // appears in both groups.
    EXPECT_EQ(log, (Log{"a.update", "d.update", "e.update", "c.late", "e.late"})) << "frame " << frame;
    log.clear();
  }

  runtime.CreateObject("f").AddComponent<Neither>();
  add(runtime.CreateObject("g").AddComponent<LateOnly>(), "g");
  add(runtime.CreateObject("h").AddComponent<InheritsUpdate>(), "h");
  runtime.Destroy(d);
  // The destroyed object still runs in this frame, so its log is dropped and the next one is
  // compared.
  runtime.Frame();
  log.clear();
  runtime.Frame();
  // "h" is updated although the earlier object of its type is gone, and "g" joins the late updates
  // behind "e".
  EXPECT_EQ(log, (Log{"a.update", "e.update", "h.update", "c.late", "e.late", "g.late"}));
}

TEST_F(LifecycleTest, HandlesAnswerGoneAfterDestruction) {
  auto& obj = runtime.CreateObject("A");
  auto& rec = obj.AddComponent<Recorder>(&log);
  // A handle can be asked whether its object still exists, which the plain reference above cannot
  // answer once the object is freed.
  rt::Ref<rt::SceneObject> objRef = obj.Self();
  rt::Ref<Recorder> recRef = rec.SelfAs<Recorder>();
  runtime.Destroy(obj);
  EXPECT_TRUE(objRef) << "still there until the end of the frame";
  runtime.Frame();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(runtime.Find("A"), nullptr);
}

TEST_F(LifecycleTest, RemovingOneComponentKeepsTheObject) {
  auto& obj = runtime.CreateObject("A");
  auto& first = obj.AddComponent<Recorder>(&log, "first");
  obj.AddComponent<Recorder>(&log, "second");
  runtime.Frame();
  log.clear();
  runtime.Destroy(first);
  runtime.Frame();
  // The component being removed still takes part in the frame, and the one that stays gets no
  // disable or destroy call.
  EXPECT_EQ(log, (Log{"first.update", "second.update", "first.late", "second.late", "first.disable",
                      "first.destroy"}));
  EXPECT_EQ(obj.GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
  auto& obj = runtime.CreateObject("A");
  auto ref = obj.Self();
  runtime.Destroy(obj, 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. The ten frozen frames
  // add nothing, and one more frame at normal speed reaches it.
  for (int i = 0; i < 29; ++i) runtime.Frame(1.0f / 60);
  EXPECT_TRUE(ref);
  runtime.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60);
  EXPECT_TRUE(ref) << "frozen game time does not bring the destruction closer";
  runtime.SetTimeScale(1);
  runtime.Frame(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDetachesFromGrandparent) {
  auto& root = runtime.CreateObject("Root");
  auto& mid = runtime.CreateObject("Mid", &root);
  // Only the leaf records, so its calls show that destroying the middle object reaches down to its
  // child.
  runtime.CreateObject("Leaf", &mid).AddComponent<Recorder>(&log, "leaf");
  runtime.Frame();
  log.clear();
  runtime.Destroy(mid);
  runtime.Frame();
  EXPECT_EQ(log, (Log{"leaf.update", "leaf.late", "leaf.disable", "leaf.destroy"}));
  // The surviving parent must drop its entry for the destroyed child, or it would keep a pointer
  // to a freed object.
  EXPECT_TRUE(root.Children().empty());
  EXPECT_EQ(runtime.Find("Root/Mid/Leaf"), nullptr);
}

TEST(TimeTest, DeltaIsCappedAndScaled) {
  rt::Runtime runtime;
  runtime.Frame(1.0f);
  // A step of 1 s is cut to a third of a second.
  EXPECT_FLOAT_EQ(runtime.DeltaTime(), 1.0f / 3.0f);
  runtime.SetTimeScale(0.5f);
  runtime.Frame(0.1f);
  // 0.1 s at half speed gives 0.05 s of game time, while the unscaled step stays 0.1 s.
  EXPECT_FLOAT_EQ(runtime.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(runtime.UnscaledDeltaTime(), 0.1f);
  // The two steps count in full here: 1.0 + 0.1 = 1.1.
  EXPECT_NEAR(runtime.RealTime(), 1.1, 1e-6) << "real time is not capped";
}

// A listener on one object subscribed to a component's event on another: whichever object goes first,
// the other is left with nothing that reaches the gone one.
class Announcer : public rt::Component {
 public:
  rt::Event<> OnSay;
};
class Hearer : public rt::Component {
 public:
  int heard = 0;
  // A member, so it ends with the component. The callback holds a reference to that same component
  // and must not outlast it.
  rt::Subscription say;
};

TEST_F(LifecycleTest, ASubscriptionBetweenObjectsOutlivesEitherGoingFirst) {
  for (bool announcerFirst : {true, false}) {
    SCOPED_TRACE(announcerFirst ? "announcer first" : "hearer first");
    auto& a = runtime.CreateObject("Announcer");
    auto& announcer = a.AddComponent<Announcer>();
    auto& h = runtime.CreateObject("Hearer");
    auto& hearer = h.AddComponent<Hearer>();
    hearer.say = announcer.OnSay.Subscribe([&hearer] { ++hearer.heard; });
    announcer.OnSay.Invoke();
    EXPECT_EQ(hearer.heard, 1);
    if (announcerFirst) {
      runtime.Destroy(a);
      runtime.Frame();
      // The event died with its object, so the subscription reports that it holds nothing, and
      // resetting it afterwards has no effect.
      EXPECT_FALSE(hearer.say);
      hearer.say.Reset();
      runtime.Destroy(h);
    } else {
      runtime.Destroy(h);
      runtime.Frame();
      EXPECT_TRUE(announcer.OnSay.Empty()) << "the hearer left when it was freed";
      // Would run a callback on a freed component if the subscription had not left.
      announcer.OnSay.Invoke();
      runtime.Destroy(a);
    }
    // Frees the object destroyed last, so the second round does not start with leftovers from the
    // first.
    runtime.Frame();
  }
}

}  // namespace
