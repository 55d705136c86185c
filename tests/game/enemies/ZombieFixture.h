#pragma once
#include <functional>
#include <memory>

#include "game/enemies/BigZombieSettings.h"
#include "game/enemies/ZombieAI.h"
#include "game/enemies/ZombieSettings.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace gridblast::testing {

constexpr float kSightRadius = 4.5f;
constexpr float kNearRadius = 0.75f;

// A zombie as the templates build it, with handles on the parts the tests look at.
struct ZombieParts : EnemyBody {
  ZombieAI* ai = nullptr;
};

// The data a zombie carries before any level statistics are applied.
constexpr float kDataSpeed = 1.5f;
constexpr int kDataDamage = 15;

// Builds a zombie at `position` facing world forward. `beforeCreate` runs once every part is attached
// and before any of them is created, so a listener can hear what creation raises.
template <class AI = ZombieAI>
ZombieParts MakeZombie(rt::Runtime& r, rt::Vec3 position,
                       std::function<void(ZombieParts&)> beforeCreate = {}) {
  ZombieParts z;
  static_cast<EnemyBody&>(z) =
      MakeEnemyBody(r, "Zombie", position, kSightRadius, kNearRadius, kDataDamage, true);
  auto ai = std::make_unique<AI>();
  ai->SightTrigger = z.sight->SelfAs<TriggerHandler>();
  ai->NearTrigger = z.near->SelfAs<TriggerHandler>();
  ai->_speed = kDataSpeed;
  ai->AICast = EnemyCastLayers();
  z.ai = ai.get();
  z.object->AttachComponent(std::move(ai));

  if (beforeCreate) beforeCreate(z);
  r.Awaken(*z.object);
  return z;
}

// The zombie's statistics table of the examples: a default record and additions for three levels of
// a four-level list; the big zombie's asset holds other numbers, so a mix-up shows.
class ZombieFixture : public EnemyFixture {
 protected:
  ZombieFixture() {
    zombieSettings._defaultSetting = {2.0f, 10, 2, 100};
    zombieSettings._perLevelSettingsAddition = {{0, 0, 0, 0}, {0.5f, 5, 0, 50}, {1.0f, 10, -1, 100}};
    bigSettings._defaultSetting = {1.25f, 30, 3, 400};
    bigSettings._perLevelSettingsAddition = {{0, 0, 0, 0}, {0.25f, 5, 1, 100}};
  }

  // The first level of the list, with the zombie's statistics registered: speed 2, damage 10, a hit
  // every 2 s, 100 hit points.
  void FirstLevel() { Level("Level1", {&levels, &zombieSettings}); }

  ZombieSettings zombieSettings;
  BigZombieSettings bigSettings;
};

}  // namespace gridblast::testing
