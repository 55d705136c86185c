/*
 * Subscribes to the object's Health at start, and on each death draws from the cumulative table
 * and instantiates the chosen template at the spawner's position.
 */
#include "game/arena/BonusSpawner.h"

#include "game/health/Health.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Random.h"

namespace gridblast {

const std::vector<BonusSettings::Entry>& BonusSpawner::ChanseBonus() const {
  static const std::vector<BonusSettings::Entry> none;
  return bonusSettings ? bonusSettings->ChanseBonus() : none;
}

void BonusSpawner::OnStart() {
  auto* health = GetComponent<Health>();
  if (!health) return;
  rt::Ref<BonusSpawner> self = SelfAs<BonusSpawner>();
  health->OnDead.Add([self] {
    if (BonusSpawner* spawner = self.Get()) spawner->Spawn();
  });
}

void BonusSpawner::Spawn() {
  const auto& table = ChanseBonus();
  // This also covers missing settings, since ChanseBonus then returns an empty table;
  // bonusSettings is non-null below.
  if (table.empty()) return;
  // The last running sum is the total weight: weights 5, 3, 2 give sums 5, 8, 10, and a roll of 7
  // picks the second.
  int total = table.back().first;
  // With a total of 0 the draw gives 0, which no entry exceeds: nothing drops.
  int r = rt::Random::Range(0, total);
  rt::Template* bonus = bonusSettings->BonusFor(r);
  if (!bonus) return;
  // The template's own rotation, the spawner's position.
  rt::SceneObject& copy = rt::Instantiate(*bonus);
  copy.GetTransform().SetPosition(Position());
}

RT_COMPONENT(BonusSpawner) {
  f.Field("bonusSettings", &BonusSpawner::bonusSettings);
}

}  // namespace gridblast
