#pragma once
#include "runtime/content/SettingsAsset.h"
#include "runtime/core/Event.h"

namespace gridblast {

// The player's walking speed and the health figure shown to the player.
class CharacterSettings : public rt::SettingsAsset {
 public:
  float speed = 4;  // units per second
  int health = 50;

  // Raised by SetHealth with the new value, before it is stored.
  rt::Event<int> OnHealthChanged;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  int Health() const { return health; }
  // Subscribers run first and still read the old `health`.
  void SetHealth(int value);
};

}  // namespace gridblast
