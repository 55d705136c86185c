#include "runtime/core/Debug.h"

#include <algorithm>
#include <limits>

#include "runtime/core/Runtime.h"

namespace rt {
namespace {
std::vector<Debug::Line>& Store() {
  static std::vector<Debug::Line> lines;
  return lines;
}
double Now() {
  return Runtime::HasCurrent() ? Runtime::Current().GameTime() : 0.0;
}
}  // namespace

void Debug::DrawLine(Vec3 from, Vec3 to, Rgba color, float duration) {
  // One-frame lines expire at once: measured in game time they would pile up for as long as time is
  // frozen (a pause, the shop).
  double expires = duration > 0 ? Now() + duration : -std::numeric_limits<double>::infinity();
  Store().push_back({from, to, color, expires});
}
void Debug::DrawRay(Vec3 origin, Vec3 direction, Rgba color, float duration) {
  DrawLine(origin, origin + direction, color, duration);
}
void Debug::DrawWireBox(Vec3 center, Vec3 size, Rgba color, float duration) {
  Vec3 half = size * 0.5f;
  auto corner = [&](int i) {
    return center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) DrawLine(corner(i), corner(i | bit), color, duration);
}
const std::vector<Debug::Line>& Debug::Lines() {
  return Store();
}
void Debug::Prune(double now) {
  auto& s = Store();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Line& l) { return l.expires < now; }), s.end());
}
void Debug::Clear() {
  Store().clear();
}

}  // namespace rt
