#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Asset.h"
#include "runtime/core/Types.h"

namespace rt {

// Triangles with normals and texture coordinates, kept on the CPU; the renderer uploads them on first
// draw. Built-in primitives are found by name: cube, sphere, capsule, cylinder, cone, plane, quad.
class Mesh : public Asset {
 public:
  struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  // A built-in primitive by name ("cube", ...); nullptr for an unknown name. The meshes live for the
  // whole run.
  static Mesh* Primitive(const std::string& name);
  static const std::vector<std::string>& PrimitiveNames();

  // Axis-aligned bounds of the vertices.
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;
  // Bumped whenever the geometry is replaced, so uploaded copies know to refresh.
  unsigned Version() const { return version_; }
  void Touch() { ++version_; }

 private:
  unsigned version_ = 0;
};

}  // namespace rt
