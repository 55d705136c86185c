#pragma once
#include "game/health/Health.h"
#include "runtime/core/Ref.h"

namespace rt {
class Template;
}

namespace gridblast {

class HealthBar;

// A Health whose hit points stay within 0 and the maximum, with a floating bar made for its object at
// its first frame.
class ClampedHealth : public Health {
 public:
  // The bar's template (data). The bar made from it is Bar().
  rt::Template* healthBar = nullptr;

  int HP() const override { return hp; }
  void SetHP(int value) override;

  // The bar made at the first frame; nullptr before it, without a template, or once it is gone.
  HealthBar* Bar() const;

  // Below 0 gives 0, above the maximum gives the maximum.
  static int Clamp(int value, int maxHp) { return value < 0 ? 0 : (value > maxHp ? maxHp : value); }
  // Makes a bar from `barTemplate` that floats over `holder`'s object, is full at `maxValue` and shows
  // every value written to the holder's hit points. Nothing without a template (or a bar in it).
  static rt::Ref<HealthBar> MakeBar(rt::Template* barTemplate, Health& holder, int maxValue);
  // Deactivates a bar's object for good, as when its holder is disabled.
  static void HideBar(const rt::Ref<HealthBar>& bar);

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  rt::Ref<HealthBar> bar_;
};

}  // namespace gridblast
