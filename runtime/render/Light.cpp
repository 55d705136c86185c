/*
 * Enabling a light appends it to the shared live list and disabling erases it, so the front entry,
 * taken as the main light, is the one enabled longest.
 */
#include "runtime/render/Light.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/LiveList.h"

namespace rt {

Vec3 Light::Direction() const {
  return Object().GetTransform().Forward();
}

// Null while no light is enabled. Switching the main light off and on again sends it behind the
// others.
Light* Light::Main() {
  auto& live = LiveList<Light>::Items();
  return live.empty() ? nullptr : live.front();
}
const std::vector<Light*>& Light::Live() {
  return LiveList<Light>::Items();
}

void Light::OnEnable() {
  LiveList<Light>::Add(this);
}
void Light::OnDisable() {
  LiveList<Light>::Remove(this);
}

RT_COMPONENT(Light) {
  f.Field("color", &Light::color);
  f.Field("intensity", &Light::intensity);
  f.Field("ambient", &Light::ambient);
  f.Field("shadowStrength", &Light::shadowStrength);
  f.Field("shadowDistance", &Light::shadowDistance);
}

}  // namespace rt
