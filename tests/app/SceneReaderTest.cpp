#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/SceneReader.h"
#include "game/foundation/SingletonPlayer.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

using gridblast::bot::CellPos;
using gridblast::bot::GridMap;

struct Block {
  rt::Vec3 centre, size;
};

// A 7 x 5 arena: floor tiles on the 5 x 3 cells inside, walls round them (not on the floor, as the
// levels lay them), the player in the middle, and whatever else a case adds.
struct Arena {
  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};

  explicit Arena(const std::vector<Block>& extra) {
    for (int x = 0; x < 7; ++x)
      for (int z = 0; z < 5; ++z) {
        bool ring = x == 0 || z == 0 || x == 6 || z == 4;
        if (ring)
          Add({{x + 0.5f, 0.5f, z + 0.5f}, rt::Vec3(1)});
        else
          Add({{x + 0.5f, -0.05f, z + 0.5f}, {1, 0.1f, 1}});
      }
    for (const Block& b : extra) Add(b);
    rt::SceneObject& player = runtime.CreateObject("Player");
    player.GetTransform().SetPosition({3.5f, 0.5f, 2.5f});
    player.AddComponent<gridblast::SingletonPlayer>();
    runtime.Frame();
  }
  void Add(const Block& b) {
    rt::SceneObject& o = runtime.CreateObject("Block");
    o.GetTransform().SetPosition(b.centre);
    o.AddComponent<rt::BoxCollider>().size = b.size;
  }
  GridMap Map() {
    auto s = gridblast::bot::ReadSnapshot(runtime);
    EXPECT_TRUE(s.has_value());
    return s ? s->map : GridMap();
  }
};

// The grid is the arena's, whatever lies far from it: a stray collider must not stretch it over
// millions of cells (minutes of planning and gigabytes), nor one past the int range break it.
TEST(SceneReader, TheGridSpansTheArenaAndLeavesOutCollidersFarFromIt) {
  GridMap plain = Arena({}).Map();
  ASSERT_EQ(plain.Width(), 7);
  ASSERT_EQ(plain.Depth(), 5);
  EXPECT_EQ(plain.MinX(), 0);
  EXPECT_EQ(plain.MinZ(), 0);
  for (int x = 0; x < 7; ++x)
    for (int z = 0; z < 5; ++z) {
      bool ring = x == 0 || z == 0 || x == 6 || z == 4;
      EXPECT_EQ(plain.At({x, z}), ring ? GridMap::Kind::Wall : GridMap::Kind::Free) << x << ", " << z;
    }

  struct Case {
    const char* what;
    Block block;
  } const cases[] = {
      {"a wall far along x", {{100000.5f, 0.5f, 2.5f}, rt::Vec3(1)}},
      {"a wall far on both axes", {{-1e7f, 0.5f, 1e7f}, rt::Vec3(1)}},
      {"a floor tile far away", {{5000.5f, -0.05f, -5000.5f}, {1, 0.1f, 1}}},
      {"a wall beyond the int range", {{1e20f, 0.5f, -1e20f}, rt::Vec3(1)}},
      {"a long wall reaching out of the arena", {{3.5f, 0.5f, 4.5f}, {1e6f, 1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Arena({c.block}).Map(), plain) << c.what;
}

// A floor too large for any grid (a ground plane under everything) gives a bounded grid round the
// player, with the arena's walls in it.
TEST(SceneReader, AHugeFloorGivesABoundedGridRoundThePlayer) {
  GridMap map = Arena({{{3.5f, -0.6f, 2.5f}, {1e6f, 1, 1e6f}}}).Map();
  EXPECT_LE(static_cast<long long>(map.Width()) * map.Depth(), 2048LL * 2048);
  EXPECT_TRUE(map.Inside({3, 2}));
  EXPECT_EQ(map.At({0, 2}), GridMap::Kind::Wall);
  EXPECT_EQ(map.At({3, 2}), GridMap::Kind::Free);
}

}  // namespace
