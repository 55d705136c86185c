#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
class Template;
}  // namespace rt

namespace gridblast {

class BombSettings;

// The player's bomb placer: turns requests into bombs on the centre of the player's cell, within the
// bomb limit and only on a cell no bomb occupies, and counts its bombs until they explode.
class BombPaster : public rt::Component {
 public:
  // Radius of the occupancy test around the cell centre.
  static constexpr float kOccupiedRadius = 0.4f;

  rt::Template* bomb = nullptr;  // a template whose root carries a Bomb
  BombSettings* bombSettings = nullptr;
  rt::AudioClip* placeBombClip = nullptr;
  rt::Template* placeBombVFX = nullptr;
  int bombLayer = 0;  // the placed bombs' layer, and the only layer that blocks a cell
  int currentBombCount = 0;
  int placedCount = 0;                   // bombs placed since the level started (for the run report)
  rt::Ref<rt::AudioSource> audioSource;  // the player's own, looked up again at every request

  // The entry for taps, the bomb button and scripts; false never places, nor does a disabled placer.
  void PlacingBomb(bool place);

 private:
  void StartPlaceBomb();
  bool CanPlace() const;
  void PlaceBomb();
};

}  // namespace gridblast
