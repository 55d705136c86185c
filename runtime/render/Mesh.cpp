/*
 * Builds primitive meshes on first request and hands out the same instance from then on, and
 * measures the bounds of a mesh by scanning its vertices. Renderers reach the primitives by name.
 */
#include "runtime/render/Mesh.h"

#include <map>
#include <memory>

#include "runtime/render/Primitives.h"

namespace rt {

const std::vector<std::string>& Mesh::PrimitiveNames() {
  static const std::vector<std::string> names{"cube", "sphere", "capsule", "cylinder",
                                              "cone", "plane",  "quad"};
  return names;
}

Mesh* Mesh::Primitive(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Mesh>> made;
  if (auto it = made.find(name); it != made.end()) return it->second.get();
  Mesh mesh;
  if (name == "cube")
    mesh = primitives::Cube();
  else if (name == "sphere")
    mesh = primitives::Sphere();
  else if (name == "capsule")
    mesh = primitives::Capsule();
  else if (name == "cylinder")
    mesh = primitives::Cylinder();
  else if (name == "cone")
    mesh = primitives::Cone();
  else if (name == "plane")
    mesh = primitives::Plane();
  else if (name == "quad")
    mesh = primitives::Quad();
  else
    return nullptr;
  // Only known names get this far, so an unknown one leaves no entry in the map. The heap
  // allocation keeps handed-out pointers valid as the map grows.
  auto owned = std::make_unique<Mesh>(std::move(mesh));
  owned->SetPath(name);
  return (made[name] = std::move(owned)).get();
}

Vec3 Mesh::BoundsMin() const {
  if (vertices.empty()) return Vec3(0);
  // Starting from a real vertex rather than zero keeps the origin out: x from 2 to 5 gives 2.
  Vec3 m = vertices[0].position;
  for (auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

Vec3 Mesh::BoundsMax() const {
  if (vertices.empty()) return Vec3(0);
  Vec3 m = vertices[0].position;
  for (auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

}  // namespace rt
