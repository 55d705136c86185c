#include "game/progression/DeathEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {
namespace {

constexpr float kFallShare = 0.8f;  // of the duration spent falling; the rest is the bounce

}  // namespace

float DeathEffect::AngleAt(float seconds) const {
  float t = duration > 0 ? std::clamp(seconds / duration, 0.0f, 1.0f) : 1.0f;
  if (t < kFallShare) {
    float u = t / kFallShare;
    return fallAngle * u * u;  // a toppling body gathers speed
  }
  float v = (t - kFallShare) / (1 - kFallShare);
  return fallAngle - bounceAngle * std::sin(glm::pi<float>() * v);
}

void DeathEffect::OnStart() {
  rt::SceneObject* o = target.Get();
  if (!o) return;
  rt::Transform& t = o->GetTransform();
  startRotation_ = t.Rotation();
  feet_ = t.Position() - rt::Vec3(0, footDepth, 0);
  for (const std::string& name : hide)
    if (rt::SceneObject* child = o->FindChild(name)) child->SetActive(false);
  captured_ = true;
  Apply();
}

void DeathEffect::OnUpdate() {
  if (!captured_ || Done()) return;
  elapsed_ += rt::Time::UnscaledDeltaTime();
  Apply();
}

void DeathEffect::Apply() {
  rt::SceneObject* o = target.Get();
  if (!o) return;
  float angle = AngleAt(elapsed_);
  // Backwards: the character's up turns towards its back, its face towards the sky.
  glm::quat rotation = startRotation_ * glm::angleAxis(glm::radians(-angle), rt::Vec3(1, 0, 0));
  float down = fallAngle > 0 ? std::clamp(angle / fallAngle, 0.0f, 1.0f) : 1.0f;
  rt::Transform& t = o->GetTransform();
  t.SetRotation(rotation);
  // About the feet, rising onto the back's thickness as it goes down.
  t.SetPosition(feet_ + rotation * rt::Vec3(0, footDepth, 0) + rt::Vec3(0, restHeight * down, 0));
}

RT_COMPONENT(DeathEffect) {
  f.Field("target", &DeathEffect::target);
  f.Field("duration", &DeathEffect::duration);
  f.Field("fallAngle", &DeathEffect::fallAngle);
  f.Field("bounceAngle", &DeathEffect::bounceAngle);
  f.Field("footDepth", &DeathEffect::footDepth);
  f.Field("restHeight", &DeathEffect::restHeight);
  f.Field("hide", &DeathEffect::hide);
}

}  // namespace gridblast
