/*
 * Checks how a bomb's parts change size and colour while its fuse burns. Each test sets up the
 * parts, adds the component to the bomb, fills in its target and settings and calls Reset, which
 * must come after the parts exist because it collects them. Burn then advances the runtime, and
 * the test compares scales or colours with values interpolated over the 2 s fuse.
 */
#include <gtest/gtest.h>

#include "game/bombs/BombColorChanger.h"
#include "game/bombs/BombResizer.h"
#include "game/foundation/BombSettings.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast {
namespace {

// A bomb with two parts and a fuse of 2 s; frames are 1/60 s, the first one being the bomb's first.
class BombVisuals : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.timeToExplosion = 2;
    bomb = &runtime.CreateObject("Bomb");
    body = &runtime.CreateObject("Body", bomb);
    cap = &runtime.CreateObject("Cap", bomb);
  }
  // The first frame, then `seconds` more.
  void Burn(float seconds) {
    // The extra frame stands for progress zero, so Burn(0) shows the starting look and Burn(1)
    // runs 61 frames. Every call adds this frame, also when the bomb is already burning.
    runtime.Frame();
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number loses none.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime.Frame();
  }

  rt::Runtime runtime;
  BombSettings settings;
  rt::SceneObject* bomb = nullptr;
  rt::SceneObject* body = nullptr;
  rt::SceneObject* cap = nullptr;
};

TEST_F(BombVisuals, PartsGrowFromOneToTheNeededSizeOverTheFuse) {
  // Growth must start from 1, not from this scale: half way to 1.5 is then 1.25, while starting at
  // 0.8 would give 1.15.
  body->GetTransform().SetLocalScale(rt::Vec3(0.8f));
  auto& resizer = bomb->AddComponent<BombResizer>();
  resizer.neededSize = rt::Vec3(1.5f);
  resizer.bombSettings = &settings;
  resizer.Reset();
  ASSERT_EQ(resizer.toResize.size(), 2u);

  Burn(1);
  for (rt::SceneObject* part : {body, cap})
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(part->GetTransform().LocalScale()[axis], 1.25f, 1e-4f);
  // Together the two calls pass 2.5 s, beyond the fuse, so this also shows that growth stops at
  // the needed size.
  Burn(1.5f);
  EXPECT_EQ(body->GetTransform().LocalScale(), rt::Vec3(1.5f));
}

TEST_F(BombVisuals, TheFirstPartsColourShiftsToTheNeededColourOnOneSharedCopy) {
  rt::Material white;
  rt::Material blue;
  blue.color = {0, 0, 1, 1};
  auto& bodyRenderer = body->AddComponent<rt::MeshRenderer>();
  bodyRenderer.material = &white;
  auto& capRenderer = cap->AddComponent<rt::MeshRenderer>();
  capRenderer.material = &blue;
  auto& changer = bomb->AddComponent<BombColorChanger>();
  changer.neededColor = {1, 0, 0, 1};
  changer.bombSettings = &settings;
  changer.Reset();
  ASSERT_EQ(changer.toColor.size(), 2u);

  Burn(1);
  rt::Material* copy = bodyRenderer.SharedMaterial();
  ASSERT_NE(copy, &white);
  EXPECT_EQ(capRenderer.SharedMaterial(), copy);
  EXPECT_EQ(white.color, rt::Rgba(1, 1, 1, 1));
  EXPECT_EQ(blue.color, rt::Rgba(0, 0, 1, 1));
  // Half way from white to red is (1, 0.5, 0.5). Starting from the cap's own blue would give (0.5,
  // 0, 0.5).
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(copy->color[i], rt::Rgba(1, 0.5f, 0.5f, 1)[i], 1e-4f);
}

// What a renderer shows is its material's colour times its own tint (the way templates colour their
// parts): the parts start from the colour the first part shows and all reach exactly the needed one.
TEST_F(BombVisuals, TintedPartsStartFromTheFirstShownColourAndReachTheNeededOne) {
  rt::Material white;
  auto& bodyRenderer = body->AddComponent<rt::MeshRenderer>();
  bodyRenderer.material = &white;
  bodyRenderer.color = {0.5f, 0.5f, 0.5f, 1};
  auto& capRenderer = cap->AddComponent<rt::MeshRenderer>();
  capRenderer.material = &white;
  // A green tint has no red, so no material colour could make this part show red; the changer has
  // to deal with the renderer's tint as well.
  capRenderer.color = {0, 1, 0, 1};
  auto& changer = bomb->AddComponent<BombColorChanger>();
  changer.neededColor = {1, 0, 0, 1};
  changer.bombSettings = &settings;
  changer.Reset();
  // Looks up the material at each call, because the changer swaps in a copy after this lambda is
  // made.
  auto shown = [](rt::MeshRenderer& r) { return r.SharedMaterial()->color * r.color; };

  Burn(0);
  for (rt::MeshRenderer* r : {&bodyRenderer, &capRenderer})
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown(*r)[i], rt::Rgba(0.5f, 0.5f, 0.5f, 1)[i], 1e-4f);
  // Ends past the 2 s fuse, so both parts must sit on the needed colour without overshooting.
  Burn(2);
  for (rt::MeshRenderer* r : {&bodyRenderer, &capRenderer})
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown(*r)[i], changer.neededColor[i], 1e-4f);
  EXPECT_EQ(white.color, rt::Rgba(1, 1, 1, 1));
}

}  // namespace
}  // namespace gridblast
