#pragma once
#include <array>

#include "runtime/core/Types.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace gridblast {

// What the walking enemies share in how they look about and pick where to go.
namespace EnemySenses {

// World forward, back, right, left: the four directions of a wander run, in the order a draw indexes.
inline const std::array<rt::Vec3, 4> Directions = {rt::Vec3(0, 0, 1), rt::Vec3(0, 0, -1), rt::Vec3(1, 0, 0),
                                                   rt::Vec3(-1, 0, 0)};
// The player counts as in view below this angle from the enemy's forward direction.
inline constexpr float kViewAngle = 100.0f;

// Whether a ray from `origin` along `direction`, of unbounded length, against `layers` (trigger volumes
// included), hits nothing or first hits a collider of `target` itself: one on a child object of the
// target blocks the view.
bool RayReaches(rt::Vec3 origin, rt::Vec3 direction, rt::LayerSet layers, const rt::SceneObject& target);

// How many whole cells a run from the cell centre `c` along `dir` may take: at least one cell short of
// the first obstacle on `layers` (a random count when there is room for more than one), 0 when the
// obstacle is 1 unit away or nearer or when nothing is hit.
int RunCells(rt::Vec3 c, rt::Vec3 dir, rt::LayerSet layers, bool triggersCount);

// The heading, in degrees about the vertical axis (0 = +z, 90 = +x), of the way from `from` to `to`.
float Heading(rt::Vec3 from, rt::Vec3 to);
// Turns `t` about the vertical axis towards `heading` by at most `maxDegrees`, the shorter way round;
// the rotation becomes that heading alone.
void TurnTowards(rt::Transform& t, float heading, float maxDegrees);

// A wander destination from `own`: a whole number of cells along a random axis from the own cell's
// centre, ending at least one cell short of the first obstacle on `layers`; the own cell's centre when
// there is no room. The height stays the own, unrounded. Marked in the debug view for 5 s in `mark`.
rt::Vec3 WanderDestination(rt::Vec3 own, rt::LayerSet layers, rt::Rgba mark);

}  // namespace EnemySenses

}  // namespace gridblast
