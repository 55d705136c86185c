#include "game/bombs/BombPaster.h"

#include <glm/gtc/quaternion.hpp>

#include "game/bombs/Bomb.h"
#include "game/foundation/BombSettings.h"
#include "game/foundation/VectorExtensions.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/physics/Physics.h"

namespace gridblast {

void BombPaster::PlacingBomb(bool place) {
  audioSource = GetComponentRef<rt::AudioSource>();
  if (place && Enabled()) StartPlaceBomb();
}

void BombPaster::StartPlaceBomb() {
  // The limit is read afresh: the tuning panel may change it while bombs burn.
  if (!bombSettings || currentBombCount >= bombSettings->maxBombCount) return;
  if (!CanPlace()) return;
  if (rt::AudioSource* source = audioSource.Get(); source && placeBombClip)
    source->PlayOneShot(placeBombClip);
  // The effect marks where the player stands, not the cell.
  if (placeBombVFX) rt::Instantiate(*placeBombVFX).GetTransform().SetPosition(Position());
  PlaceBomb();
}

bool BombPaster::CanPlace() const {
  // Only a solid collider on the bomb layer blocks a cell: in practice a bomb already standing there.
  rt::Vec3 centre = VectorExtensions::GridRound(Position());
  return rt::Physics::OverlapSphere(centre, kOccupiedRadius, rt::LayerSet::Of(bombLayer),
                                    rt::QueryTriggers::Ignore)
      .empty();
}

void BombPaster::PlaceBomb() {
  if (!bomb) return;
  // No rotation: the blast's forward and right axes must be world +z and +x.
  rt::SceneObject& placed =
      rt::Instantiate(*bomb, VectorExtensions::GridRound(Position()), glm::quat(1, 0, 0, 0));
  // The damage is fixed now, before the bomb's first frame: a later upgrade does not change it.
  Bomb* placedBomb = placed.GetComponent<Bomb>();
  if (placedBomb) placedBomb->damage = UpgradeConfig::PowerUpgrade().Value();
  placed.SetLayer(bombLayer);
  if (!placedBomb) return;
  ++currentBombCount;
  ++placedCount;
  rt::Ref<BombPaster> self = SelfAs<BombPaster>();
  placedBomb->OnBeforeDestroy.Add([self] {
    if (BombPaster* paster = self.Get()) --paster->currentBombCount;
  });
}

RT_COMPONENT(BombPaster) {
  f.Field("bomb", &BombPaster::bomb);
  f.Field("bombSettings", &BombPaster::bombSettings);
  f.Field("placeBombClip", &BombPaster::placeBombClip);
  f.Field("placeBombVFX", &BombPaster::placeBombVFX);
  f.Field("bombLayer", &BombPaster::bombLayer);
  f.Operation("PlacingBomb", &BombPaster::PlacingBomb);
}

}  // namespace gridblast
