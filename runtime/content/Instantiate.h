#pragma once
#include <glm/gtc/quaternion.hpp>

#include "runtime/content/Template.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace rt {

// Creates the template's whole tree at once: fields from data, then every component's OnEdit, then
// OnCreate and OnEnable (settings registries first, see Component::CreationOrder) before returning,
// so the caller can still set fields before the new objects' first frame. The root takes the given
// world position and rotation; under `parent` (which also chooses the runtime; otherwise the current
// one) it keeps that world pose.
SceneObject& Instantiate(const Template& t, Vec3 position, glm::quat rotation, SceneObject* parent = nullptr);
// The same with the pose the template itself gives its root (relative to `parent`).
SceneObject& Instantiate(const Template& t, SceneObject* parent = nullptr);

}  // namespace rt
