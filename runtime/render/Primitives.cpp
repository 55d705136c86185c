#include "runtime/render/Primitives.h"

#include <cmath>

namespace rt::primitives {
namespace {

constexpr float kPi = 3.14159265358979f;

// A circle of a surface of revolution about the y axis: radius, height, the normal's outward and up
// parts, and the texture v coordinate.
struct Ring {
  float r, y, nr, ny, v;
};

void Revolve(Mesh& m, const std::vector<Ring>& rings, int slices) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& ring : rings)
    for (int j = 0; j <= slices; ++j) {
      float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
      float c = std::cos(phi), s = std::sin(phi);
      m.vertices.push_back({{ring.r * c, ring.y, ring.r * s},
                            glm::normalize(Vec3(ring.nr * c, ring.ny, ring.nr * s)),
                            {static_cast<float>(j) / static_cast<float>(slices), ring.v}});
    }
  auto stride = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
      std::uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

void Disk(Mesh& m, float y, float radius, float ny, int slices) {
  Revolve(m, {{0, y, 0, ny, 0.5f}, {radius, y, 0, ny, 0}}, slices);
}

// Winds every triangle so that (b - a) x (c - a) points the way its vertex normals do; the renderer
// takes that winding as the front face.
void Orient(Mesh& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    auto& va = m.vertices[m.indices[t]];
    auto& vb = m.vertices[m.indices[t + 1]];
    auto& vc = m.vertices[m.indices[t + 2]];
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

void Face(Mesh& m, Vec3 n, Vec3 u, Vec3 v, Vec3 centre, Vec2 size, int divisions) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= divisions; ++i)
    for (int j = 0; j <= divisions; ++j) {
      float fu = static_cast<float>(j) / static_cast<float>(divisions);
      float fv = static_cast<float>(i) / static_cast<float>(divisions);
      m.vertices.push_back({centre + u * (size.x * (fu - 0.5f)) + v * (size.y * (fv - 0.5f)), n, {fu, fv}});
    }
  auto stride = static_cast<std::uint32_t>(divisions + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(divisions); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(divisions); ++j) {
      std::uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
}

}  // namespace

Mesh Cube() {
  Mesh m;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[a] * sign;
      Vec3 u = axes[(a + 1) % 3] * sign, v = axes[(a + 2) % 3];
      Face(m, n, u, v, n * 0.5f, {1, 1}, 1);
    }
  Orient(m);
  return m;
}

Mesh Sphere(int slices, int stacks) {
  Mesh m;
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    float s = std::sin(theta), c = std::cos(theta);
    rings.push_back({0.5f * s, 0.5f * c, s, c, 1 - static_cast<float>(i) / static_cast<float>(stacks)});
  }
  Revolve(m, rings, slices);
  Orient(m);
  return m;
}

Mesh Capsule(int slices, int capStacks) {
  Mesh m;
  std::vector<Ring> rings;
  for (int i = 0; i <= 2 * capStacks + 1; ++i) {
    // Stacks 0..capStacks walk the top half sphere, the rest the bottom one; the gap between the two
    // equators is the straight middle.
    bool top = i <= capStacks;
    int k = top ? i : i - 1;
    float theta = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capStacks);
    float s = std::sin(theta), c = std::cos(theta);
    float y = 0.5f * c + (top ? 0.5f : -0.5f);
    rings.push_back({0.5f * s, y, s, c, (y + 1) / 2});
  }
  Revolve(m, rings, slices);
  Orient(m);
  return m;
}

Mesh Cylinder(int slices) {
  Mesh m;
  Revolve(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, slices);
  Disk(m, 1, 0.5f, 1, slices);
  Disk(m, -1, 0.5f, -1, slices);
  Orient(m);
  return m;
}

Mesh Cone(int slices) {
  Mesh m;
  // The side's normal leans up by the slope: the side rises 1 over a radius of 0.5.
  Vec2 n = glm::normalize(Vec2(1, 0.5f));
  Revolve(m, {{0.5f, -0.5f, n.x, n.y, 0}, {0, 0.5f, n.x, n.y, 1}}, slices);
  Disk(m, -0.5f, 0.5f, -1, slices);
  Orient(m);
  return m;
}

Mesh Plane(int divisions) {
  Mesh m;
  Face(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, Vec3(0), {10, 10}, divisions);
  Orient(m);
  return m;
}

Mesh Quad() {
  Mesh m;
  Face(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, Vec3(0), {1, 1}, 1);
  Orient(m);
  return m;
}

}  // namespace rt::primitives
