/*
 * Divides elapsed by fuse and clamps the result: 1 second of 4 gives 0.25.
 */
#include "game/bombs/FuseProgress.h"

#include <algorithm>

namespace gridblast {

float FuseProgress(float elapsed, float fuse) {
  // The negated test also catches a NaN fuse.
  if (!(fuse > 0)) return 1.0f;
  return std::clamp(elapsed / fuse, 0.0f, 1.0f);
}

}  // namespace gridblast
