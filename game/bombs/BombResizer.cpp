#include "game/bombs/BombResizer.h"

#include "game/bombs/FuseProgress.h"
#include "game/foundation/BombSettings.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"

namespace gridblast {

void BombResizer::Reset() {
  toResize.clear();
  for (rt::SceneObject* child : Object().Children()) toResize.push_back(child->Self());
}

void BombResizer::OnStart() {
  StartRoutine(Resizer());
}

rt::Routine BombResizer::Resizer() {
  float elapsed = 0;
  for (;;) {
    Apply(elapsed);
    co_await rt::NextFrame{};
    elapsed += rt::Time::DeltaTime();
  }
}

void BombResizer::Apply(float elapsed) {
  // The fuse time is read at every step, so a change made while the bomb burns takes effect at once.
  float f = FuseProgress(elapsed, bombSettings ? bombSettings->timeToExplosion : 0.0f);
  rt::Vec3 scale = rt::Vec3(1) + (neededSize - rt::Vec3(1)) * f;
  for (auto& part : toResize)
    if (rt::SceneObject* o = part.Get()) o->GetTransform().SetLocalScale(scale);
}

RT_COMPONENT(BombResizer) {
  f.Field("neededSize", &BombResizer::neededSize);
  f.Field("bombSettings", &BombResizer::bombSettings);
  f.Field("toResize", &BombResizer::toResize);
  f.Operation("Reset", &BombResizer::Reset);
}

}  // namespace gridblast
