#pragma once
#include "game/health/Health.h"
#include "runtime/core/Ref.h"

namespace rt {
class Template;
}

namespace gridblast {

class HealthBar;

// What ClampedHealth and PlayerHealth share: hit points kept within 0 and the maximum, and the
// floating bar made for the object, which is hidden for good when the holder is disabled.
class ClampedHealthBase : public Health {
 public:
  // The bar's template (data). The bar made from it is Bar().
  rt::Template* healthBar = nullptr;

  int HP() const override { return hp; }
  void SetHP(int value) override;

  // The bar made at the first frame; nullptr before it, without a template, or once it is gone.
  HealthBar* Bar() const;

  // Below 0 gives 0, above the maximum gives the maximum.
  static int Clamp(int value, int maxHp) { return value < 0 ? 0 : (value > maxHp ? maxHp : value); }

 protected:
  // Makes the bar from healthBar: it floats over this object, is full at `maxValue` and shows every
  // value written to the hit points. Nothing without a template (or a bar in it).
  void MakeBar(int maxValue);
  void OnDisable() override;

 private:
  rt::Ref<HealthBar> bar_;
};

}  // namespace gridblast
