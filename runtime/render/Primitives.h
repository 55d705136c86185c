#pragma once
#include "runtime/render/Mesh.h"

namespace rt {

// Builders of the built-in shapes, sized like the usual engine primitives: a unit cube centred on the
// origin, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide, a cone 1 high on a base
// of diameter 1, a 10 x 10 plane facing +y and a 1 x 1 quad facing -z (towards a default camera).
namespace primitives {
Mesh Cube();
Mesh Sphere(int slices = 24, int stacks = 16);
Mesh Capsule(int slices = 24, int capStacks = 8);
Mesh Cylinder(int slices = 24);
Mesh Cone(int slices = 24);
Mesh Plane(int divisions = 10);
Mesh Quad();
}  // namespace primitives

}  // namespace rt
