/*
 * Listens to the trigger relay on its own object and creates the effect when the player enters.
 * Without a relay at the first frame it stays inactive.
 */
#include "game/arena/MoneyVFXBinder.h"

#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/physics/Collider.h"

namespace gridblast {

void MoneyVFXBinder::OnStart() {
  auto* relay = GetComponent<TriggerHandler>();
  if (!relay) return;
  // The callback holds a reference it checks at each call, so an entry relayed after this
  // component is gone does nothing.
  rt::Ref<MoneyVFXBinder> self = SelfAs<MoneyVFXBinder>();
  relay->OnEnter.Add([self](rt::Collider& other) {
    if (MoneyVFXBinder* binder = self.Get()) binder->OnTouch(other);
  });
}

void MoneyVFXBinder::OnTouch(rt::Collider& other) {
  rt::SceneObject* player = SingletonPlayer::Instance();
  // Compares object identity, so a collider on a child of the player does not count.
  if (!vfx || !player || &other.Object() != player) return;
  rt::Instantiate(*vfx, Position(), glm::quat(1, 0, 0, 0));
}

RT_COMPONENT(MoneyVFXBinder) {
  f.Field("vfx", &MoneyVFXBinder::vfx);
}

}  // namespace gridblast
