#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bombs/BombPaster.h"
#include "game/foundation/BombSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/player/OneKeyController.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/SecondTutorial.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"

namespace gridblast {
namespace {

constexpr int kBombLayer = 7;
constexpr float kFrame = 1.0f / 60.0f;

// Logs "+name" when its object is shown and "-name" when it is hidden.
class VisibilityProbe : public rt::Component {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnEnable() override {
    if (log) log->push_back("+" + Object().Name());
  }
  void OnDisable() override {
    if (log) log->push_back("-" + Object().Name());
  }
};

enum class Kind { First, Second };

void PrintTo(Kind k, std::ostream* os) {
  *os << (k == Kind::First ? "the first tutorial" : "the second tutorial");
}

// Which of the level editor's fields the level fills in.
struct Fields {
  bool walkHint = true;  // the first tutorial only
  bool spot = true;
  bool runHint = true;
};

// A tutorial level: a player with a bomb placer, a touch controller wired to it, a marked spot with a
// trigger relay, the hints and the arrow, all hidden. Objects are named by their role, so that the two
// tutorials (which number their hints differently) read the same in the log.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    bombSettings.maxBombCount = 100;
    player = &runtime.CreateObject("Player");
    player->GetTransform().SetPosition({0.5f, 0.5f, 0.5f});
    player->AddComponent<SingletonPlayer>();
    paster = &player->AddComponent<BombPaster>();
    paster->bomb = &bombTemplate;
    paster->bombSettings = &bombSettings;
    paster->bombLayer = kBombLayer;
    // Created before the tutorial, so its own bomb action hears a request first.
    controller = &runtime.CreateObject("TouchArea").AddComponent<OneKeyController>();

    spotObject = &Hidden("spot");
    spotObject->GetTransform().SetPosition({4.5f, 0.5f, 0.5f});
    spotObject->AddComponent<rt::BoxCollider>().isTrigger = true;
    spot = &spotObject->AddComponent<TriggerHandler>();
    walkHint = &Hidden("walk");
    bombHint = &Hidden("bomb");
    runHint = &Hidden("run");
    arrow = &Hidden("arrow");

    // Not the player: the spot reacts to any collider. Far from the spot, so only the tests report it.
    rt::SceneObject& stranger = runtime.CreateObject("Stranger");
    stranger.GetTransform().SetPosition({-6.5f, 0.5f, -6.5f});
    visitor = &stranger.AddComponent<rt::SphereCollider>();
    log.clear();
  }

  rt::SceneObject& Hidden(const std::string& name) {
    rt::SceneObject& o = runtime.CreateObject(name);
    o.AddComponent<VisibilityProbe>().log = &log;
    o.SetActive(false);
    return o;
  }
  static rt::Ref<rt::SceneObject> If(bool set, rt::SceneObject* o) {
    return set ? o->Self() : rt::Ref<rt::SceneObject>();
  }

  // Adds the tutorial and runs its first frame.
  void Start(Kind kind, Fields f = {}) {
    rt::SceneObject& level = runtime.CreateObject("Tutorial");
    rt::Ref<TriggerHandler> place = f.spot ? spot->SelfAs<TriggerHandler>() : rt::Ref<TriggerHandler>();
    rt::Ref<OneKeyController> stick = controller->SelfAs<OneKeyController>();
    if (kind == Kind::First) {
      auto& t = level.AddComponent<FirstTutorial>();
      t.part1 = If(f.walkHint, walkHint);
      t.part2 = bombHint->Self();
      t.part3 = If(f.runHint, runHint);
      t.controller = stick;
      t.bombPlace = place;
      t.arrow = arrow->Self();
      first = &t;
    } else {
      auto& t = level.AddComponent<SecondTutorial>();
      t.part1 = bombHint->Self();
      t.part2 = If(f.runHint, runHint);
      t.bombPlace = place;
      t.arrow = arrow->Self();
      t.controller = stick;
    }
    runtime.Frame();
  }
  // Starts the tutorial and walks through the first tutorial's walking lesson.
  void ReachBombingLesson(Kind kind) {
    Start(kind);
    if (kind == Kind::First) Walk({4, 0}, 1.1f);
    ASSERT_TRUE(bombHint->ActiveSelf());
  }

  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
  // The stick held at `velocity` for `seconds`, reported once a frame as the controller does.
  void Walk(rt::Vec2 velocity, float seconds) {
    for (int i = Frames(seconds); i > 0; --i) {
      controller->OnPointerDrag.Invoke(velocity);
      runtime.Frame();
    }
  }
  // No drag: the controller itself reports zero every frame.
  void Idle(float seconds) {
    for (int i = Frames(seconds); i > 0; --i) runtime.Frame();
  }
  void Tap() { controller->OnAction.Invoke(true); }
  void Enter() { spot->OnEnter.Invoke(*visitor); }
  void Leave() { spot->OnExit.Invoke(*visitor); }
  std::vector<rt::Vec3> Bombs() const {
    std::vector<rt::Vec3> at;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Bomb") at.push_back(o->GetTransform().Position());
    return at;
  }
  bool PlacerOn() const { return paster->Enabled(); }

  // Before the runtime: the probes still write to it while the runtime takes the objects down.
  std::vector<std::string> log;
  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  BombSettings bombSettings;
  rt::Template bombTemplate{rt::Json::parse(R"({"name": "Bomb"})"), "test bomb", "Bomb"};
  rt::SceneObject* player = nullptr;
  BombPaster* paster = nullptr;
  OneKeyController* controller = nullptr;
  rt::SceneObject* spotObject = nullptr;
  TriggerHandler* spot = nullptr;
  rt::SceneObject* walkHint = nullptr;
  rt::SceneObject* bombHint = nullptr;
  rt::SceneObject* runHint = nullptr;
  rt::SceneObject* arrow = nullptr;
  rt::Collider* visitor = nullptr;
  FirstTutorial* first = nullptr;
};

// --- the walking lesson (first tutorial) ---

TEST_F(Tutorial, WalkingInBurstsCountsOnlyTheFramesWithInput) {
  Start(Kind::First);
  ASSERT_TRUE(walkHint->ActiveSelf());
  Walk({4, 0}, 0.4f);
  Idle(1);
  Walk({0, 0}, 1);  // a stick at rest is reported too, as zero
  Walk({0, -4}, 0.4f);
  Idle(0.5f);
  EXPECT_TRUE(walkHint->ActiveSelf());
  EXPECT_FALSE(bombHint->ActiveSelf());

  Walk({-4, 0}, 0.1f);  // 0.9 s counted
  EXPECT_TRUE(walkHint->ActiveSelf());
  Walk({-4, 0}, 0.3f);
  EXPECT_FALSE(walkHint->ActiveSelf());
  EXPECT_TRUE(bombHint->ActiveSelf());
}

TEST_F(Tutorial, OnlyAVelocityAboveTheStillThresholdCountsAsWalking) {
  struct Case {
    rt::Vec2 velocity;
    bool counts;
  };
  const Case cases[] = {
      {{0, 0}, false},    {{5e-6f, 5e-6f}, false},  // squared length 5e-11
      {{2e-5f, 0}, true},                           // 4e-10: no dead zone beyond the threshold
      {{0, 4}, true},     {{-3, -3}, true},
  };
  Start(Kind::First);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
    float before = first->moveTime;
    controller->OnPointerDrag.Invoke(c.velocity);
    EXPECT_NEAR(first->moveTime, c.counts ? before - kFrame : before, 1e-6f);
  }
}

TEST_F(Tutorial, WithoutTheWalkingHintTheFirstTutorialStartsWithTheBombingLesson) {
  Start(Kind::First, {.walkHint = false});
  EXPECT_EQ(log, (std::vector<std::string>{"+spot", "+arrow", "+bomb"}));
  EXPECT_FALSE(PlacerOn());
}

TEST_F(Tutorial, WithoutASpotTheWalkingLessonLeadsStraightToTheRunHint) {
  Start(Kind::First, {.spot = false});
  EXPECT_TRUE(PlacerOn());
  Tap();
  EXPECT_EQ(Bombs().size(), 1u);  // planting is free while walking
  Walk({4, 0}, 1.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"+walk", "-walk", "+run"}));
  EXPECT_TRUE(PlacerOn());
}

// --- both tutorials ---

class EitherTutorial : public Tutorial, public ::testing::WithParamInterface<Kind> {};

TEST_P(EitherTutorial, ThePlacerWorksOnlyWhileSomethingStandsOnTheSpot) {
  Start(GetParam());
  EXPECT_FALSE(PlacerOn());  // from the first frame, before the bombing lesson too
  Tap();
  runtime.Frame();
  EXPECT_TRUE(Bombs().empty());
  if (GetParam() == Kind::First) Walk({4, 0}, 1.1f);
  ASSERT_TRUE(bombHint->ActiveSelf());

  Tap();  // off the spot
  Idle(0.5f);
  EXPECT_TRUE(Bombs().empty());
  EXPECT_TRUE(bombHint->ActiveSelf());
  Enter();
  EXPECT_TRUE(PlacerOn());
  Leave();
  EXPECT_FALSE(PlacerOn());
  Tap();
  Idle(0.5f);
  EXPECT_TRUE(Bombs().empty());
  EXPECT_TRUE(spotObject->ActiveSelf());
  EXPECT_TRUE(bombHint->ActiveSelf());

  Enter();
  Tap();
  EXPECT_EQ(Bombs(), std::vector<rt::Vec3>{rt::Vec3(0.5f, 0.5f, 0.5f)});  // on the player's cell
  runtime.Frame();
  EXPECT_FALSE(bombHint->ActiveSelf());
  EXPECT_FALSE(spotObject->ActiveSelf());
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(runHint->ActiveSelf());
}

TEST_P(EitherTutorial, TheBombingLessonEndsOnTheRequestEvenWhenNoBombIsPlaced) {
  ReachBombingLesson(GetParam());
  bombSettings.maxBombCount = 0;
  Enter();
  Tap();
  runtime.Frame();
  EXPECT_TRUE(Bombs().empty());
  EXPECT_FALSE(bombHint->ActiveSelf());
  EXPECT_TRUE(runHint->ActiveSelf());
}

TEST_P(EitherTutorial, ShowsAndHidesEachLessonsObjectsInOrder) {
  ReachBombingLesson(GetParam());
  Enter();
  Tap();
  Idle(3.5f);
  const std::vector<std::string> expected =
      GetParam() == Kind::First
          ? std::vector<std::string>{"+walk", "-walk", "+spot",  "+arrow", "+bomb",
                                     "-bomb", "-spot", "-arrow", "+run",   "-run"}
          : std::vector<std::string>{"+spot", "+arrow", "+bomb", "-bomb", "-arrow", "-spot", "+run", "-run"};
  EXPECT_EQ(log, expected);
}

TEST_P(EitherTutorial, AfterTheLessonBombsCanBePlantedAnywhere) {
  ReachBombingLesson(GetParam());
  Enter();
  Tap();
  Idle(3.5f);  // past the run hint too
  ASSERT_FALSE(runHint->ActiveSelf());
  Leave();  // nobody listens any more
  EXPECT_TRUE(PlacerOn());
  player->GetTransform().SetPosition({-3.2f, 0.5f, 2.7f});
  Tap();
  EXPECT_EQ(Bombs(), (std::vector<rt::Vec3>{{0.5f, 0.5f, 0.5f}, {-3.5f, 0.5f, 2.5f}}));
}

TEST_P(EitherTutorial, WithoutASpotThePlacerIsLeftAloneAndOnlyTheRunHintShows) {
  Start(GetParam(), {.walkHint = false, .spot = false});
  EXPECT_TRUE(PlacerOn());
  Tap();
  EXPECT_EQ(Bombs().size(), 1u);
  Enter();
  Leave();
  EXPECT_TRUE(PlacerOn());
  Idle(3.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"+run", "-run"}));
}

TEST_P(EitherTutorial, TheRunHintShowsForThreeSecondsOfGameTime) {
  struct Phase {
    float timeScale;
    float realSeconds;
    bool shownAfter;
  };
  // 4.1 s of real time, 3.1 s of game time.
  const Phase phases[] = {{0.5f, 2, true}, {1, 0.9f, true}, {1, 1, true}, {1, 0.2f, false}};
  Start(GetParam(), {.walkHint = false, .spot = false});
  float game = 0;
  for (const Phase& p : phases) {
    runtime.SetTimeScale(p.timeScale);
    Idle(p.realSeconds);
    game += p.timeScale * p.realSeconds;
    EXPECT_EQ(runHint->ActiveSelf(), p.shownAfter) << game << " s of game time";
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, EitherTutorial, ::testing::Values(Kind::First, Kind::Second),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return info.param == Kind::First ? "First" : "Second";
                         });

}  // namespace
}  // namespace gridblast
