/*
 * Checks the built-in meshes and the renderer component that looks them up by name. One
 * parameterised test runs the same geometry rules over each listed shape, with the expected bounds
 * as its data. The other tests cover a name that has no mesh and the static list of live
 * renderers, which must follow enabling, activation and destruction.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

namespace rt {
namespace {

// A primitive's name and the corners of the box it must fill exactly, in local units.
struct Shape {
  const char* name;
  Vec3 min, max;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Failures then show the name instead of raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class PrimitiveTest : public ::testing::TestWithParam<Shape> {};

// Every primitive has the usual size, indices in range, unit normals, and triangles wound so that
// (b - a) x (c - a) points outwards (the renderer's front face).
TEST_P(PrimitiveTest, IsWellFormed) {
  const Shape& s = GetParam();
  Mesh* m = Mesh::Primitive(s.name);
  ASSERT_NE(m, nullptr);
  // A second request must give the same mesh, not a new one.
  EXPECT_EQ(Mesh::Primitive(s.name), m);
  // These are ASSERTs because the loops below index vertices through this list in steps of three;
  // a bad index would read out of bounds.
  ASSERT_FALSE(m->indices.empty());
  ASSERT_EQ(m->indices.size() % 3, 0u);
  for (auto i : m->indices) ASSERT_LT(i, m->vertices.size());
  for (auto& v : m->vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(m->BoundsMin()[k], s.min[k], 1e-4f) << s.name;
    EXPECT_NEAR(m->BoundsMax()[k], s.max[k], 1e-4f) << s.name;
  }
  Vec3 centre = (m->BoundsMin() + m->BoundsMax()) * 0.5f;
  int inward = 0;
  for (std::size_t t = 0; t < m->indices.size(); t += 3) {
    Vec3 a = m->vertices[m->indices[t]].position, b = m->vertices[m->indices[t + 1]].position,
         c = m->vertices[m->indices[t + 2]].position;
    Vec3 face = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area. Where corners meet at a pole it is
    // near zero and has no usable direction.
    if (glm::length(face) < 1e-7f) continue;  // pole slivers
    // For a solid the centre lies inside, so the vector from it to mid points out. On the plane
    // that vector would lie in the surface, at right angles to face, and the dot product of 0
    // would count as inward; hence the vertex normal for flat shapes.
    Vec3 mid = (a + b + c) / 3.0f;
    // Flat shapes face their normal; solids face away from their centre.
    Vec3 out = s.min.y == s.max.y || s.min.z == s.max.z ? m->vertices[m->indices[t]].normal : mid - centre;
    if (glm::dot(face, out) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << s.name;
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(Shape{"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Shape{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Shape{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           Shape{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           Shape{"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Shape{"plane", {-5, 0, -5}, {5, 0, 5}},
                                           Shape{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshRendererTest, UnknownMeshNameWarnsOnceAndDrawsNothing) {
  Runtime runtime;
  gbtest::LogCapture warnings(log::Level::Warn);
  auto& o = runtime.CreateObject("Thing");
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = "teapot";
  EXPECT_EQ(r.GetMesh(), nullptr);
  // Asked twice on purpose: the second failed lookup must add no further warning.
  EXPECT_EQ(r.GetMesh(), nullptr);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("'Thing'"), std::string::npos);
  EXPECT_NE(warnings.lines[0].find("'teapot'"), std::string::npos);
  // A failed lookup must not stick: a changed name is looked up afresh.
  r.mesh = "sphere";
  EXPECT_EQ(r.GetMesh(), Mesh::Primitive("sphere"));
}

TEST(MeshRendererTest, LiveListFollowsEnableAndActivation) {
  Runtime runtime;
  auto& o = runtime.CreateObject("Thing");
  auto& r = o.AddComponent<MeshRenderer>();
  // Counting exactly one, instead of just finding it, also catches a renderer listed twice.
  auto has = [&] { return std::count(MeshRenderer::Live().begin(), MeshRenderer::Live().end(), &r) == 1; };
  EXPECT_TRUE(has());
  r.SetEnabled(false);
  EXPECT_FALSE(has());
  r.SetEnabled(true);
  o.SetActive(false);
  EXPECT_FALSE(has());
  o.SetActive(true);
  EXPECT_TRUE(has());
  runtime.Destroy(o);
  runtime.Frame();
  // The list is static, so this also needs renderers from earlier tests to have left it.
  EXPECT_TRUE(MeshRenderer::Live().empty());
}

}  // namespace
}  // namespace rt
