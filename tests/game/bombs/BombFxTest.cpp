#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bombs/BombColorChanger.h"
#include "game/bombs/BombFlash.h"
#include "game/bombs/BombFuseGlow.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "tests/game/bombs/BombFixture.h"

namespace gridblast::testing {
namespace {

// A bomb model of two parts drawn with one shared (template) material, a fuse of 2 s, 60 frames a second.
class BombGlow : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.timeToExplosion = 2;
    templateMaterial.color = {0.2f, 0.2f, 0.4f, 1};
    bomb = &runtime.CreateObject("Bomb");
    for (const char* name : {"Body", "Cap"}) {
      auto& r = runtime.CreateObject(name, bomb).AddComponent<rt::MeshRenderer>();
      r.material = &templateMaterial;
      parts.push_back(&r);
    }
  }
  BombFuseGlow& AddGlow() {
    auto& glow = bomb->AddComponent<BombFuseGlow>();
    glow.glowColor = {1, 0.5f, 0, 1};
    glow.bombSettings = &settings;
    for (rt::MeshRenderer* r : parts) glow.toGlow.push_back(r->SelfAs<rt::MeshRenderer>());
    return glow;
  }
  BombColorChanger& AddTint() {
    auto& tint = bomb->AddComponent<BombColorChanger>();
    tint.neededColor = {1, 0.48f, 0.15f, 1};
    tint.bombSettings = &settings;
    tint.Reset();
    return tint;
  }
  // The glow strength of the first part (0..1) at each of `frames` frames.
  std::vector<float> Burn(int frames) {
    std::vector<float> strength;
    for (int i = 0; i < frames; ++i) {
      runtime.Frame();
      strength.push_back(parts[0]->SharedMaterial()->emission.r);
    }
    return strength;
  }
  // Peaks of the glow in [from, to) frames, and the brightest of them.
  static int Peaks(const std::vector<float>& s, int from, int to, float* brightest = nullptr) {
    int peaks = 0;
    float top = 0;
    for (int i = std::max(from, 1); i < std::min<int>(to, static_cast<int>(s.size()) - 1); ++i)
      if (s[i] > s[i - 1] && s[i] >= s[i + 1]) {
        ++peaks;
        top = std::max(top, s[i]);
      }
    if (brightest) *brightest = top;
    return peaks;
  }

  rt::Runtime runtime;
  BombSettings settings;
  rt::Material templateMaterial;
  rt::SceneObject* bomb = nullptr;
  std::vector<rt::MeshRenderer*> parts;
};

TEST_F(BombGlow, BlinksFasterAndBrighterAsTheFuseBurns) {
  AddGlow();
  std::vector<float> s = Burn(120);
  float firstTop = 0, lastTop = 0;
  int first = Peaks(s, 0, 60, &firstTop);
  int last = Peaks(s, 60, 120, &lastTop);
  EXPECT_GE(first, 2);
  EXPECT_GT(last, first + 1);
  EXPECT_LT(firstTop, 0.8f);
  EXPECT_GT(lastTop, 0.85f);
  // Dark between the blinks, so each one reads as a blink.
  EXPECT_LT(*std::min_element(s.begin() + 60, s.end()), 0.1f);
}

// The glow writes only to per-bomb copies: the one the tint shares out among the parts when there is a
// tint (whichever of the two is listed first), a copy per part without one. The template's material,
// every other bomb's, never glows or changes colour.
enum class Order { GlowOnly, GlowThenTint, TintThenGlow };

void PrintTo(Order o, std::ostream* os) {
  const char* names[] = {"glow only", "glow, then tint", "tint, then glow"};
  *os << names[static_cast<int>(o)];
}

class BombGlowCopies : public BombGlow, public ::testing::WithParamInterface<Order> {};

TEST_P(BombGlowCopies, NeverTouchTheTemplatesMaterial) {
  Order setup = GetParam();
  if (setup == Order::TintThenGlow) AddTint();
  AddGlow();
  if (setup == Order::GlowThenTint) AddTint();
  Burn(90);
  for (rt::MeshRenderer* part : parts) {
    EXPECT_NE(part->SharedMaterial(), &templateMaterial);
    EXPECT_GT(part->SharedMaterial()->emission.r + part->SharedMaterial()->emission.g, 0.0f);
  }
  if (setup != Order::GlowOnly) {
    EXPECT_EQ(parts[1]->SharedMaterial(), parts[0]->SharedMaterial());
    EXPECT_GT(parts[0]->SharedMaterial()->color.r, 0.6f);  // the tint is on the same copy
  }
  EXPECT_EQ(templateMaterial.emission, rt::Rgba(0));
  EXPECT_EQ(templateMaterial.color, rt::Rgba(0.2f, 0.2f, 0.4f, 1));
}

std::string OrderName(const ::testing::TestParamInfo<Order>& info) {
  switch (info.param) {
    case Order::GlowOnly:
      return "GlowOnly";
    case Order::GlowThenTint:
      return "GlowThenTint";
    case Order::TintThenGlow:
      return "TintThenGlow";
  }
  return "?";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTint, BombGlowCopies,
                         ::testing::Values(Order::GlowOnly, Order::GlowThenTint, Order::TintThenGlow),
                         OrderName);

class BombFlashes : public BombFixture {
 protected:
  Bomb& FlashingBomb(rt::Vec3 position) {
    Bomb& bomb = MakeBomb(position);
    bomb.Object().AddComponent<BombFlash>().flash = &flash;
    return bomb;
  }
  std::vector<rt::Vec3> Flashes() const {
    std::vector<rt::Vec3> out;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Flash") out.push_back(o->GetTransform().Position());
    std::sort(out.begin(), out.end(), Less);
    return out;
  }

  rt::Template flash{rt::Json::parse(R"({"name": "Flash"})"), "test flash", "Flash"};
};

TEST_F(BombFlashes, EachBlastFlashesOnceOnItsOwnCellChainsIncluded) {
  Bomb& first = FlashingBomb({0.5f, 0.5f, 0.5f});
  FlashingBomb({2.5f, 0.5f, 0.5f});  // in the first one's line: goes off a frame later
  runtime.Frame();
  first.Explode();
  for (int i = 0; i < 4; ++i) runtime.Frame();

  std::vector<rt::Vec3> made = Flashes();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], rt::Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(made[1], rt::Vec3(2.5f, 0.5f, 0.5f));
}

TEST_F(BombFlashes, ABombRemovedWithoutBlastingShowsNone) {
  Bomb& bomb = FlashingBomb({0.5f, 0.5f, 0.5f});
  runtime.Frame();
  runtime.Destroy(bomb.Object());
  runtime.Frame();
  runtime.Frame();
  EXPECT_TRUE(Flashes().empty());
}

}  // namespace
}  // namespace gridblast::testing
