#include "runtime/core/Debug.h"

#include <algorithm>

#include "runtime/core/Runtime.h"

namespace rt {
namespace {
std::vector<Debug::Line>& Store() {
  static std::vector<Debug::Line> lines;
  return lines;
}
double Now() { return Runtime::HasCurrent() ? Runtime::Current().GameTime() : 0.0; }
}  // namespace

void Debug::DrawLine(Vec3 from, Vec3 to, Rgba color, float duration) {
  Store().push_back({from, to, color, Now() + duration});
}
void Debug::DrawRay(Vec3 origin, Vec3 direction, Rgba color, float duration) {
  DrawLine(origin, origin + direction, color, duration);
}
const std::vector<Debug::Line>& Debug::Lines() { return Store(); }
void Debug::Prune(double now) {
  auto& s = Store();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Line& l) { return l.expires < now; }), s.end());
}
void Debug::Clear() { Store().clear(); }

}  // namespace rt
