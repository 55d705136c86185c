/*
 * Checks the seeded random ranges: integers leave out the maximum, floats stay within both ends,
 * and the same seed gives the same sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/core/Random.h"

namespace {

TEST(RandomTest, IntegerRangeExcludesMaxAndDegenerateRangesGiveMin) {
  rt::Random::Seed(1);
  struct Case {
    int min, max, expected;
  } degenerate[] = {{5, 5, 5}, {5, 6, 5}, {5, 4, 5}, {-3, -3, -3}};
  // A maximum equal to or below the minimum yields the minimum.
  for (auto c : degenerate)
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rt::Random::Range(c.min, c.max), c.expected);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = rt::Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // Together with the bounds above, this shows that 0, 1, 2 and 3 all occur.
  EXPECT_EQ(seen.size(), 4u);
}

TEST(RandomTest, FloatRangeIsInclusiveAndSeedReproduces) {
  rt::Random::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) {
    float v = rt::Random::Range(-1.0f, 2.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 2.0f);
    first.push_back(v);
  }
  rt::Random::Seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rt::Random::Range(-1.0f, 2.0f), first[i]);
}

}  // namespace
