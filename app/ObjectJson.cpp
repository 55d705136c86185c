#include "app/ObjectJson.h"

#include <cmath>

namespace gridblast {

rt::Json VecJson(rt::Vec3 v) {
  return rt::Json::array({v.x, v.y, v.z});
}

double Heading(const rt::Transform& transform) {
  double h = std::fmod(static_cast<double>(transform.Yaw()), 360.0);
  if (h < 0) h += 360.0;
  // A yaw a hair below 0 lands on 360 itself, and -0 would print as "-0.0".
  if (h >= 360.0 || h == 0) h = 0;
  return h;
}

}  // namespace gridblast
