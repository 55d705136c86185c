#include "game/foundation/VectorExtensions.h"

#include <gtest/gtest.h>

namespace gridblast {
namespace {

struct GridCase {
  rt::Vec3 in;
  rt::Vec3 out;
};

TEST(VectorExtensions, GridRoundGivesTheCellCentre) {
  const GridCase cases[] = {
      {{2.3f, 0.0f, -0.2f}, {2.5f, 0.5f, -0.5f}},
      // An exact whole number belongs to the cell above it, also on y.
      {{3.0f, 1.0f, -1.0f}, {3.5f, 1.5f, -0.5f}},
      // A centre stays where it is.
      {{2.5f, 0.5f, -0.5f}, {2.5f, 0.5f, -0.5f}},
      {{-0.0001f, 0.9999f, -2.5f}, {-0.5f, 0.5f, -2.5f}},
  };
  for (const auto& c : cases) {
    rt::Vec3 r = VectorExtensions::GridRound(c.in);
    EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(VectorExtensions, RoundSendsExactHalvesToTheEvenNeighbour) {
  const std::pair<float, float> cases[] = {
      {2.5f, 2}, {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {-0.5f, 0}, {1.5f, 2},
      {1.4f, 1}, {-1.6f, -2}, {1.6f, 2},   {-1.4f, -1}, {0.0f, 0}, {7.0f, 7},
  };
  for (auto [in, out] : cases) {
    // Each component on its own: the neighbours hold values that round differently.
    rt::Vec3 r = VectorExtensions::Round({in, 2.5f, -1.6f});
    EXPECT_EQ(r, rt::Vec3(out, 2, -2)) << in;
  }
}

}  // namespace
}  // namespace gridblast
