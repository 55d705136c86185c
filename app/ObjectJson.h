#pragma once
#include "runtime/content/Reflect.h"
#include "runtime/core/Transform.h"
#include "runtime/core/Types.h"

namespace gridblast {

// What the run report and the trace both write about an object, written in one place so that a trace
// line and the report of the same frame agree to the last digit.

// [x, y, z].
rt::Json VecJson(rt::Vec3 v);
// World heading in degrees, in [0, 360): the turn about the vertical axis from facing world +z towards
// +x (0 = facing +z, 90 = facing +x), as Transform::Yaw and LookRotation measure it.
double Heading(const rt::Transform& transform);

}  // namespace gridblast
