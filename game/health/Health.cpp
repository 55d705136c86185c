#include "game/health/Health.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void Health::SetHP(int value) {
  // The order matters: bars read the new value before it is stored, and the events carry the new hit
  // points, never the amount of damage or healing.
  onHealthChanged.Invoke(value);
  int old = hp;
  hp = value;
  if (value < old) onDamage.Invoke(value);
  if (value > old) OnHeal.Invoke(value);
  if (value <= 0) {
    onDead.Invoke();
    OnDead.Invoke();
  }
}

void Health::SetMaxHp(int value) {
  _maxHp = value;
  SetHP(value);
}

void Health::Destroy() {
  Object().Owner().Destroy(Object());
}

RT_COMPONENT(Health) {
  f.Field("onDamage", &Health::onDamage);
  f.Field("onDead", &Health::onDead);
  f.Field("onHealthChanged", &Health::onHealthChanged);
  f.Operation("Destroy", &Health::Destroy);
}

}  // namespace gridblast
