/*
 * Links an event riser to the particle system on this object: OnEdit normalises the reference, and
 * OnStart looks up the riser again and subscribes a callback that plays the effect.
 */
#include "game/arena/EventRiserBinder.h"

#include "game/arena/IEventRiser.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/ParticleSystem.h"

namespace gridblast {
namespace {
IEventRiser* FirstRiserOn(const rt::SceneObject& o) {
  for (const auto& c : o.Components())
    if (auto* riser = dynamic_cast<IEventRiser*>(c.get())) return riser;
  return nullptr;
}
}  // namespace

void EventRiserBinder::OnEdit() {
  rt::Component* named = eventRiser.Get();
  if (!named) return;
  auto* riser = FirstRiserOn(named->Object());
  // IEventRiser is a separate interface, so the cast goes across to the component that implements
  // it; without a riser the reference is cleared.
  eventRiser = riser ? dynamic_cast<rt::Component*>(riser)->Self() : rt::Ref<rt::Component>();
}

void EventRiserBinder::OnStart() {
  auto* effect = GetComponent<rt::ParticleSystem>();
  // The riser on the object named, whichever of its components the reference holds.
  rt::Component* named = eventRiser.Get();
  auto* riser = named ? FirstRiserOn(named->Object()) : nullptr;
  if (!effect || !riser) return;
  // The effect is captured by handle, so an event raised after it is gone does nothing.
  launch_ = riser->SubscribeOnEvent([ref = effect->SelfAs<rt::ParticleSystem>()] {
    if (rt::ParticleSystem* p = ref.Get()) p->Play();
  });
}

RT_COMPONENT(EventRiserBinder) {
  f.Field("eventRiser", &EventRiserBinder::eventRiser);
}

}  // namespace gridblast
