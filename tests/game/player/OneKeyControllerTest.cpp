/*
 * Sends finger events through the real input and UI systems and checks what the one-finger control
 * makes of them. A drag becomes a deflection and then a walking velocity; a tap or the bomb button
 * becomes an action, which the bomb placer answers. The fixture listens to both callbacks and
 * records their values, so tests can compare what was announced with what happened to the player
 * and the bombs. Every injected event is followed by one frame, and the velocity callback fires
 * each frame, so the number of recorded velocities equals the number of frames run since the list
 * was last cleared.
 */
#include "game/player/OneKeyController.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/bombs/BombPaster.h"
#include "game/foundation/BombSettings.h"
#include "game/foundation/CameraSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/player/CharacterAxisController.h"
#include "game/player/Helper.h"
#include "game/player/LerpCameraController.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/InputSystem.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace gridblast {
namespace {

constexpr float kSpeed = 4;
constexpr int kBombLayer = 7;

// A 1080 x 1920 screen with the whole control: a player on a floor with a bomb placer and health, a
// following camera, and a canvas holding the touch area, the bomb button and the hint. Pointer input
// goes through the real input and UI systems.
class TouchControl : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Screen::SetSize(1080, 1920);
    characterSettings.speed = kSpeed;
    // High enough that the limit on bombs never decides a result here.
    bombSettings.maxBombCount = 100;

    rt::SceneObject& floor = runtime.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<rt::BoxCollider>().size = {20, 1, 20};

    player = &runtime.CreateObject("Player");
    player->GetTransform().SetPosition({0.5f, 0.5f, 0.5f});
    player->AddComponent<SingletonPlayer>();
    player->AddComponent<rt::CharacterMover>();
    player->AddComponent<SmartCharacterController>();
    player->AddComponent<CharacterAxisController>().acceleration = 12;
    paster = &player->AddComponent<BombPaster>();
    paster->bomb = &bombTemplate;
    // The settings objects are members of the fixture and are handed over by address, so a test
    // sees the same values as the components.
    paster->bombSettings = &bombSettings;
    paster->bombLayer = kBombLayer;  // only bombs block a cell; the player and the floor are on 0
    health = &player->AddComponent<Health>();
    health->SetMaxHp(10);

    rt::SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.AddComponent<rt::Camera>();
    auto& follow = camera.AddComponent<LerpCameraController>();
    follow.cameraSettings = &cameraSettings;
    follow.target = player->Self();

    rt::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<rt::Canvas>().referenceResolution = {0, 0};
    rt::SceneObject& area = runtime.CreateObject("TouchArea", &canvas);
    auto& areaRect = area.AddComponent<rt::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so a
    // finger can go down anywhere.
    areaRect.anchorMin = {0, 0};
    areaRect.anchorMax = {1, 1};
    areaRect.sizeDelta = {0, 0};
    controller = &area.AddComponent<OneKeyController>();
    controller->characterSettings = &characterSettings;

    rt::SceneObject& buttonObject = runtime.CreateObject("BombButton", &area);
    buttonRect = &buttonObject.AddComponent<rt::RectTransform>();
    buttonRect->sizeDelta = {200, 200};
    buttonRect->anchoredPosition = {300, -700};
    buttonObject.AddComponent<rt::Image>();
    controller->_bombButton = buttonObject.AddComponent<rt::Button>().SelfAs<rt::Button>();

    hint = &runtime.CreateObject("Hint", &area);
    hint->AddComponent<rt::RectTransform>().sizeDelta = {300, 300};
    // The hint lies over the middle of the screen, where the tests tap. Its image must let the
    // pointer through, or the touch area beneath would not get those taps.
    hint->AddComponent<rt::Image>().raycastTarget = false;
    hint->AddComponent<Helper>().controller = controller->SelfAs<OneKeyController>();

    controller->OnAction.Add([this](bool value) { actions.push_back(value); });
    controller->OnPointerDrag.Add([this](rt::Vec2 v) { velocities.push_back(v); });
    runtime.Frame();  // everything starts and wires itself
    // The first frame already raises a velocity. Dropping it makes the counts in the tests start
    // with their own frames.
    velocities.clear();
  }

  // Pointer positions are pixels from the top-left, as a finger reports them.
  void Pointer(rt::PointerPhase phase, rt::Vec2 at, int finger = 0) {
    input.Inject(rt::InputEvent::Pointer(phase, at, finger));
    runtime.Frame();
  }
  void Tap(rt::Vec2 at) {
    Pointer(rt::PointerPhase::Down, at);
    Pointer(rt::PointerPhase::Up, at);
  }
  // The UI measures y from the bottom and the pointer from the top, so y is flipped: a point 260
  // px above the bottom edge is 1920 - 260 = 1660 for a finger.
  rt::Vec2 ButtonPoint() const {
    rt::Vec3 p = buttonRect->ScreenPosition();  // bottom-left origin
    return {p.x, rt::Screen::Height() - p.y};
  }
  // Leaves out the height, so settling on the floor does not count as movement.
  rt::Vec2 Planar() const {
    rt::Vec3 p = player->GetTransform().Position();
    return {p.x, p.z};
  }
  int Bombs() const {
    int n = 0;
    // Planted bombs are recognised by the object name that the template below gives them.
    for (rt::SceneObject* o : runtime.Objects()) n += o->Name() == "Bomb";
    return n;
  }

  rt::Runtime runtime;
  // The world, the input and the event system are built from the members above them, so this order
  // of declaration must stay.
  rt::PhysicsWorld world{runtime};
  rt::InputSystem input{runtime};
  rt::EventSystem events{runtime, &input};
  CharacterSettings characterSettings;
  BombSettings bombSettings;
  CameraSettings cameraSettings;
  rt::Template bombTemplate{rt::Json::parse(R"({"name": "Bomb"})"), "test bomb", "Bomb"};
  rt::SceneObject* player = nullptr;
  BombPaster* paster = nullptr;
  Health* health = nullptr;
  OneKeyController* controller = nullptr;
  rt::RectTransform* buttonRect = nullptr;
  rt::SceneObject* hint = nullptr;
  std::vector<bool> actions;
  std::vector<rt::Vec2> velocities;
};

TEST_F(TouchControl, AHorizontalDragDeflectsByTenthsOfTheWidthAndWalksAtFullSpeed) {
  struct Step {
    float x;  // where the finger is moved to
    rt::Vec2 deflection;
    rt::Vec2 velocity;
  };
  // A full deflection is a tenth of the width, 108 px. Each step adds the finger's movement to the
  // clamped deflection left by the step before: the last goes from 1 by -150 / 108 to about -0.39.
  // Measured from the first touch it would be 50 / 108, about 0.46, and the player would still
  // walk right.
  const Step steps[] = {
      {354, {0.5f, 0}, {kSpeed, 0}},               // 54 px: half a deflection, yet full speed
      {500, {1, 0}, {kSpeed, 0}},                  // 200 px: clamped to a full deflection
      {350, {1 - 150 / 108.0f, 0}, {-kSpeed, 0}},  // 150 px back: about -0.39, walking back at once
  };
  Pointer(rt::PointerPhase::Down, {300, 960});
  for (const Step& s : steps) {
    // Emptied for each step, so the size check below proves one velocity per frame.
    velocities.clear();
    Pointer(rt::PointerPhase::Move, {s.x, 960});
    EXPECT_TRUE(controller->dragged) << s.x;
    EXPECT_NEAR(controller->deltaNormal.x, s.deflection.x, 1e-5f) << s.x;
    EXPECT_NEAR(controller->deltaNormal.y, s.deflection.y, 1e-5f) << s.x;
    ASSERT_EQ(velocities.size(), 1u) << s.x;
    EXPECT_NEAR(velocities[0].x, s.velocity.x, 1e-5f) << s.x;
    EXPECT_NEAR(velocities[0].y, s.velocity.y, 1e-5f) << s.x;
  }
  EXPECT_NEAR(steps[2].deflection.x, -0.39f, 0.005f);
}

TEST_F(TouchControl, AVerticalDragIsMeasuredAgainstTheWidth) {
  Pointer(rt::PointerPhase::Down, {540, 960});
  // Up is a smaller y for the finger but a positive deflection. 108 px is a tenth of the width and
  // so a full 1; a tenth of the height, 192 px, would give only about 0.56.
  Pointer(rt::PointerPhase::Move, {540, 852});  // 108 px up a 1920-pixel-tall screen
  EXPECT_NEAR(controller->deltaNormal.x, 0, 1e-6f);
  EXPECT_NEAR(controller->deltaNormal.y, 1, 1e-5f);
  ASSERT_FALSE(velocities.empty());
  EXPECT_NEAR(velocities.back().y, kSpeed, 1e-5f);
}

TEST_F(TouchControl, ATapIsOneBombRequestAndNoMovement) {
  rt::Vec2 start = Planar();
  Tap({540, 960});
  runtime.Frame();
  // Comparing the whole list catches a second request as well as a false one: down and up together
  // make a single true.
  EXPECT_EQ(actions, std::vector<bool>{true});
  EXPECT_FALSE(controller->dragged);
  EXPECT_EQ(controller->deltaNormal, rt::Vec2(0));
  // Raised every frame, and always with zero.
  ASSERT_EQ(velocities.size(), 3u);
  for (rt::Vec2 v : velocities) EXPECT_EQ(v, rt::Vec2(0));
  EXPECT_EQ(Planar(), start);
}

TEST_F(TouchControl, AfterThePlayersDeathTapsAndTheButtonPlantNothingAndTheHintStillHides) {
  Tap({540, 960});
  Tap(ButtonPoint());
  // Both land although the player has not moved between them: the test bomb is a bare named
  // object, so nothing on the bomb layer blocks the cell.
  ASSERT_EQ(Bombs(), 2);  // alive, both plant
  ASSERT_TRUE(hint->ActiveSelf());

  // Sets the health straight to zero, so the death comes without any bomb or enemy in the scene.
  health->SetHP(0);
  Tap({540, 960});
  Tap(ButtonPoint());
  EXPECT_EQ(Bombs(), 2);
  // The tap is still announced; the button no longer is.
  EXPECT_EQ(actions, (std::vector<bool>{true, true, true}));

  rt::Vec2 start = Planar();
  Pointer(rt::PointerPhase::Down, {540, 960});
  Pointer(rt::PointerPhase::Move, {640, 960});
  // The hint listens to the controller and not to the player, so a drag hides it even now.
  EXPECT_FALSE(hint->ActiveSelf());
  // One more frame gives a velocity that still reached the character the time to show as movement.
  runtime.Frame();
  EXPECT_EQ(Planar(), start);  // the character no longer listens
}

}  // namespace
}  // namespace gridblast
