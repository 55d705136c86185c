#pragma once
#include <optional>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Types.h"
#include "runtime/physics/QueryTypes.h"

namespace rt {
class Template;
}

namespace gridblast {

class BombSettings;

// A burning bomb. From its first frame it waits out the fuse, then blasts in a plus shape: along each
// of its four horizontal axes the first collider on a damageable layer within Distance is hit, whatever
// stands on its own cell is hit, every covered cell shows an effect, bombs it hits go off one frame
// later, and it removes itself.
class Bomb : public rt::Component {
 public:
  static constexpr float kDistance = 3.0f;
  // Half size of the swept box: just under half a cell, so a line never grazes the neighbouring lines.
  static constexpr float kHalfSize = 1.0f / 2.1f;
  // Radius of the centre test: what stands on the bomb's own cell.
  static constexpr float kCentreRadius = 0.4f;

  BombSettings* bombSettings = nullptr;
  rt::Template* effect = nullptr;  // made on every blasted cell; expected to remove itself
  rt::LayerSet damageable;         // what the blast hits, and what stops its lines
  int damage = 10;                 // set by whoever creates the bomb, before its first frame

  // Raised once, right before the bomb removes itself after its blast.
  rt::Event<> OnBeforeDestroy;

  // The blast reach along each axis; fixed, whatever the settings or upgrades say.
  float Distance() const { return kDistance; }
  // The fuse of the settings (0 without settings).
  float Time() const;

  // Starts the explosion unless it has already been started; the blast follows one frame later.
  void Explode();
  bool Exploded() const { return _exploded; }

 protected:
  void OnStart() override;

 private:
  rt::Routine Fuse(float seconds);
  rt::Routine Blast();
  void LineDamage(rt::Vec3 direction);
  void CentreDamage();
  void TryDamage(const std::optional<rt::RayHit>& hit);
  void SpawnLineEffect(const std::optional<rt::RayHit>& hit, rt::Vec3 direction);
  void SpawnEffect(rt::Vec3 position);

  bool _exploded = false;
};

}  // namespace gridblast
