#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

namespace gridblast {

// Hit points of anything that can be hurt. Damage and healing are plain writes of HP: the write raises
// the events the rest of the game hangs on. This variant is unbounded (hit points may go below zero
// or above the maximum); ClampedHealth and PlayerHealth keep them within 0 and the maximum.
class Health : public rt::Component {
 public:
  // Raised when a write lowers the hit points, with the new hit points.
  rt::BoundEvent<int> onDamage;
  // Raised when a write leaves 0 or fewer hit points (every such write: death is not latched).
  rt::BoundEvent<> onDead;
  // Raised right after onDead.
  rt::Event<> OnDead;
  // Raised at every write with the value being written, while hp still holds the old value.
  rt::BoundEvent<int> onHealthChanged;
  // Raised when a write raises the hit points, with the new hit points.
  rt::Event<int> OnHeal;

  virtual int HP() const { return hp; }
  virtual void SetHP(int value);

  int MaxHp() const { return _maxHp; }
  // Sets the maximum and then the hit points to it through the virtual write, so a variant's clamp
  // applies and the events of that write are raised.
  void SetMaxHp(int value);

  // Destroys the whole scene object at the end of the frame; for listeners bound in data.
  virtual void Destroy();

 protected:
  int hp = 1;

 private:
  int _maxHp = 0;
};

}  // namespace gridblast
