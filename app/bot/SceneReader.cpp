#include "app/bot/SceneReader.h"

#include <cmath>
#include <vector>

#include "game/arena/Bonus.h"
#include "game/arena/BoxRegistry.h"
#include "game/arena/Catapult.h"
#include "game/arena/EnemyRegistry.h"
#include "game/arena/JumpMover.h"
#include "game/arena/Travelator.h"
#include "game/bombs/Bomb.h"
#include "game/bombs/BombPaster.h"
#include "game/enemies/DasherAI.h"
#include "game/enemies/FrogAI.h"
#include "game/enemies/GhostAI.h"
#include "game/foundation/BombSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/health/Health.h"
#include "game/player/OneKeyController.h"
#include "game/progression/GameEnd.h"
#include "game/progression/UpgradeConfig.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/SecondTutorial.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace gridblast::bot {
namespace {

SeenEnemy::Kind KindOf(const rt::SceneObject& enemy) {
  if (enemy.GetComponent<DasherAI>()) return SeenEnemy::Kind::Dasher;
  // A frog leaps over walls onto the player's cell: like a ghost, only distance keeps it off.
  if (enemy.GetComponent<GhostAI>() || enemy.GetComponent<FrogAI>()) return SeenEnemy::Kind::Ghost;
  return SeenEnemy::Kind::Walker;
}

std::vector<const TriggerHandler*> LessonSpots(const rt::Runtime& runtime) {
  std::vector<const TriggerHandler*> out;
  for (auto* t : runtime.FindObjectsOfType<FirstTutorial>())
    if (auto* spot = t->bombPlace.Get()) out.push_back(spot);
  for (auto* t : runtime.FindObjectsOfType<SecondTutorial>())
    if (auto* spot = t->bombPlace.Get()) out.push_back(spot);
  return out;
}

// The arena's extent, then its walls and boxes, from the solid colliders; nothing without colliders.
std::optional<GridMap> ReadArena(const rt::SceneObject& player) {
  rt::Vec3 lo(1e9f), hi(-1e9f);
  struct Solid {
    rt::Vec3 min, max;
    bool box;
  };
  std::vector<Solid> solids;
  rt::Physics::ForEachCollider([&](rt::Collider& c, const rt::WorldShape& shape) {
    rt::Vec3 mn, mx;
    shape.Bounds(mn, mx);
    lo = glm::min(lo, mn);
    hi = glm::max(hi, mx);
    auto& o = c.Object();
    // Enemies move: they are seen as bodies on cells below, not as part of the arena.
    if (c.isTrigger || IsUnder(o, player) || o.GetComponentInParent<Bomb>() ||
        o.GetComponentInParent<EnemyRegistry>())
      return;
    if (mx.y <= 0.05f) return;  // the floor
    solids.push_back({mn, mx, o.GetComponentInParent<BoxRegistry>() != nullptr});
  });
  if (lo.x > hi.x) return std::nullopt;
  CellPos min = CellOf(lo), max = CellOf(hi);
  GridMap map(min.x, min.y, max.x - min.x + 1, max.y - min.y + 1);
  for (auto& solid : solids) {
    CellPos a = CellOf(solid.min + rt::Vec3(0.05f)), b = CellOf(solid.max - rt::Vec3(0.05f));
    for (int x = a.x; x <= b.x; ++x)
      for (int z = a.y; z <= b.y; ++z) {
        auto kind = solid.box ? GridMap::Kind::Box : GridMap::Kind::Wall;
        if (map.At({x, z}) != GridMap::Kind::Wall) map.Set({x, z}, kind);
      }
  }
  return map;
}

// Walls stand still and boxes only go: the grid is read again only when objects come, go or change
// parent or activity, not every frame.
struct ArenaCache {
  const rt::Runtime* runtime = nullptr;
  const rt::SceneObject* player = nullptr;
  std::uint64_t generation = 0;
  std::optional<GridMap> map;
};

const std::optional<GridMap>& CachedArena(const rt::Runtime& runtime, const rt::SceneObject& player) {
  static ArenaCache cache;
  std::uint64_t now = rt::SceneObject::Generation();
  if (cache.runtime != &runtime || cache.player != &player || cache.generation != now) {
    cache = {&runtime, &player, now, ReadArena(player)};
  }
  return cache.map;
}

}  // namespace

bool IsUnder(const rt::SceneObject& o, const rt::SceneObject& ancestor) {
  for (const rt::SceneObject* p = &o; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

CellPos CellOf(rt::Vec3 p) {
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z))};
}

std::optional<Snapshot> ReadSnapshot(const rt::Runtime& runtime) {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return std::nullopt;
  Snapshot s;
  const std::optional<GridMap>& arena = CachedArena(runtime, *player);
  if (!arena) return std::nullopt;
  s.map = *arena;
  s.player = CellOf(player->GetTransform().Position());
  if (auto* portal = GameEnd::Instance()) s.portal = CellOf(portal->Position());
  // A thrown bomb counts where it is coming down.
  for (auto* bomb : runtime.FindObjectsOfType<Bomb>()) {
    auto* flight = bomb->GetComponent<JumpMover>();
    s.bombs.push_back(CellOf(flight ? flight->targetPos : bomb->Position()));
  }
  for (auto* bonus : runtime.FindObjectsOfType<Bonus>()) s.bonuses.push_back(CellOf(bonus->Position()));
  for (auto* walkway : runtime.FindObjectsOfType<Travelator>())
    s.travelators.push_back(CellOf(walkway->Position()));
  for (auto* pad : runtime.FindObjectsOfType<Catapult>())
    s.map.AddJump(CellOf(pad->Position()), CellOf(pad->TargetFor(pad->Position().y)));
  for (auto* enemy : runtime.FindObjectsOfType<EnemyRegistry>())
    s.enemies.push_back({CellOf(enemy->Position()), KindOf(enemy->Object())});
  // A tutorial's bombing lesson: its placer is off except on the marked spot, which is shown.
  for (const TriggerHandler* spot : LessonSpots(runtime))
    if (spot->Object().ActiveInHierarchy()) s.bombOnlyAt = CellOf(spot->Position());
  if (auto* paster = player->GetComponent<BombPaster>(); paster && paster->bombSettings) {
    bool usable = paster->IsActiveAndEnabled() || s.bombOnlyAt;
    s.bombsLeft = usable ? paster->bombSettings->maxBombCount - paster->currentBombCount : 0;
    s.fuseSeconds = paster->bombSettings->timeToExplosion;
  }
  if (auto* health = player->GetComponent<Health>()) s.hp = health->HP();
  s.bombDamage = UpgradeConfig::PowerUpgrade().Value();
  if (auto* stick = runtime.FindObjectOfType<OneKeyController>(); stick && stick->characterSettings)
    s.speed = stick->characterSettings->speed;
  return s;
}

}  // namespace gridblast::bot
