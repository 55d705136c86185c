/*
 * Checks physics queries against distances, normals and hit lists worked out by hand: box sweeps,
 * rays, and sphere and box overlaps. Each test builds a small scene through the fixture's shape
 * helpers, queries Physics at once without running a frame, and compares the answer. The
 * table-driven suites take one case at a time from GetParam, while the single tests cover layer
 * masks, the global trigger setting and the order of results.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"

using rt::Physics;
using rt::QueryTriggers;
using rt::Vec3;

namespace {

constexpr int kFloor = 1, kEnemy = 3, kCrate = 4, kWall = 5, kBomb = 6, kPlayer = 8;
// Leaves out kFloor and kPlayer, so a sweep passes the ground, decor and the player on its way to
// something it may report.
const rt::LayerSet kDamageable =
    rt::LayerSet::Of(kEnemy) | rt::LayerSet::Of(kCrate) | rt::LayerSet::Of(kWall) | rt::LayerSet::Of(kBomb);
// About 0.476, so the swept box is slightly narrower than a unit cell. Started at a cell's centre
// it stays 0.024 clear of the cell's faces and does not touch side neighbours or the floor.
constexpr float kHalf = 1 / 2.1f;  // the blast's box
constexpr float kTolerance = 0.001f;

// --- the blast line: a box sweep from a bomb's cell centre along each grid axis ---

struct Thing {
  const char* name;
  float cells;  // along the line from the bomb's cell centre
  char shape;   // 'b' unit box, 'c' capsule of radius 0.5, 's' small sphere on the bomb itself
  int layer;
  bool trigger = false;
};

struct LineCase {
  const char* name;
  std::vector<Thing> things;
  QueryTriggers triggers;
  const char* hit;  // nullptr: nothing
  // How far the box travels, not how far away the thing's centre is. A crate 2 cells away gives 2
  // - 0.5 - 0.476 = 1.024. Not read when hit is nullptr.
  float distance;
};

// GoogleTest finds this overload through argument-dependent lookup and prints the name in failures
// instead of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class BlastLine : public PhysicsFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BlastLine, FirstDamageableThingAlongEachAxis) {
  const LineCase& c = GetParam();
  const Vec3 bomb(7.5f, 0.5f, -3.5f);
  Box("floor", {7.5f, -0.5f, -3.5f}, {20, 1, 20}, kFloor);
  for (Vec3 d : {Vec3(0, 0, 1), Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(-1, 0, 0)}) {
    std::vector<rt::SceneObject*> made;
    for (const Thing& t : c.things) {
      Vec3 p = bomb + d * t.cells;
      rt::Collider* col = nullptr;
      if (t.shape == 'b') col = &Box(t.name, p, Vec3(1), t.layer, t.trigger);
      // A height of twice the radius makes this a ball, whose nearest point lies 0.5 before its
      // centre, as with the unit box.
      if (t.shape == 'c') col = &Capsule(t.name, p, 0.5f, 1.0f, t.layer, t.trigger);
      if (t.shape == 's') col = &Sphere(t.name, p, 0.3f, t.layer, t.trigger);
      made.push_back(&col->Object());
    }
    // The reach of 3 limits the box's travel: a crate 3 cells away needs 2.024 and is hit, one 4
    // cells away needs 3.024 and is not.
    auto hit = Physics::BoxCast(bomb, Vec3(kHalf), d, 3, kDamageable, c.triggers);
    SCOPED_TRACE(testing::Message() << "direction " << d.x << "," << d.z);
    if (!c.hit) {
      EXPECT_FALSE(hit) << "hit " << NameOf(hit ? hit->collider : nullptr);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(NameOf(hit->collider), c.hit);
      EXPECT_NEAR(hit->distance, c.distance, kTolerance);
      EXPECT_NEAR(glm::dot(hit->normal, -d), 1, 1e-3) << "the normal faces the bomb";
    }
    // The names repeat for each direction, so leftovers could not be told apart; only the floor
    // stays for the next sweep.
    for (auto* o : made) o->SetActive(false);
  }
}

// Things at 0 cells overlap the box at its start and must be skipped in favour of the crate
// beyond. The trigger cases put a volume before a solid crate, so the query setting alone decides
// which is named. Case names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlastLine,
    ::testing::Values(
        LineCase{
            "EnemyInNextCell", {{"enemy", 1, 'c', kEnemy}}, QueryTriggers::Collide, "enemy", 0.5f - kHalf},
        LineCase{
            "CrateInNextCell", {{"crate", 1, 'b', kCrate}}, QueryTriggers::Collide, "crate", 0.5f - kHalf},
        LineCase{"SecondEnemyBehindIsShadowed",
                 {{"first", 1, 'c', kEnemy}, {"second", 2, 'c', kEnemy}},
                 QueryTriggers::Collide,
                 "first",
                 0.5f - kHalf},
        LineCase{
            "CrateTwoCellsAway", {{"crate", 2, 'b', kCrate}}, QueryTriggers::Collide, "crate", 1.5f - kHalf},
        LineCase{"WallTwoCellsAway", {{"wall", 2, 'b', kWall}}, QueryTriggers::Collide, "wall", 1.5f - kHalf},
        LineCase{"CrateThreeCellsAway",
                 {{"crate", 3, 'b', kCrate}},
                 QueryTriggers::Collide,
                 "crate",
                 2.5f - kHalf},
        LineCase{"BeyondReach", {{"crate", 4, 'b', kCrate}}, QueryTriggers::Collide, nullptr, 0},
        LineCase{"OtherLayersArePassed",
                 {{"decor", 1, 'b', kFloor}, {"player", 1, 'c', kPlayer}, {"crate", 2, 'b', kCrate}},
                 QueryTriggers::Collide,
                 "crate",
                 1.5f - kHalf},
        LineCase{"OwnColliderAndOwnCellAreNotReported",
                 {{"bomb", 0, 's', kBomb}, {"standing", 0, 'c', kEnemy}, {"crate", 2, 'b', kCrate}},
                 QueryTriggers::Collide,
                 "crate",
                 1.5f - kHalf},
        LineCase{"TriggerCountsWhenAsked",
                 {{"volume", 1, 'b', kEnemy, true}, {"crate", 2, 'b', kCrate}},
                 QueryTriggers::Collide,
                 "volume",
                 0.5f - kHalf},
        LineCase{"TriggerPassedWhenIgnored",
                 {{"volume", 1, 'b', kEnemy, true}, {"crate", 2, 'b', kCrate}},
                 QueryTriggers::Ignore,
                 "crate",
                 1.5f - kHalf},
        LineCase{"NothingAround", {}, QueryTriggers::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The volume's face is 0.024 ahead of the box, well within reach, so only trigger handling decides
// the outcome. The first call relies on the global setting being on when the test starts; an
// explicit Collide overrides the setting once it is off.
TEST_F(PhysicsFixture, BoxCastFollowsTheGlobalTriggerSetting) {
  Box("volume", {1.5f, 0.5f, 0.5f}, Vec3(1), kEnemy, true);
  EXPECT_TRUE(Physics::BoxCast({0.5f, 0.5f, 0.5f}, Vec3(kHalf), {1, 0, 0}, 3, kDamageable));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::BoxCast({0.5f, 0.5f, 0.5f}, Vec3(kHalf), {1, 0, 0}, 3, kDamageable));
  EXPECT_TRUE(
      Physics::BoxCast({0.5f, 0.5f, 0.5f}, Vec3(kHalf), {1, 0, 0}, 3, kDamageable, QueryTriggers::Collide));
}

TEST_F(PhysicsFixture, BoxCastIsExactOffTheAxesToo) {
  // Sweeps at odd angles and positions against a crate: the travel matches the analytic gap.
  Box("crate", {0, 0, 0}, Vec3(1), kCrate);
  // The steps straddle the edge at 0.75 (half the crate plus half the swept box) without landing
  // on it: the closest values are 0.736, a hit, and 0.768, a miss, so rounding cannot flip the
  // expectation.
  for (int i = 0; i < 50; ++i) {
    float z = -0.8f + 0.032f * i;  // from grazing below to grazing above
    Vec3 start(-3, 0.1f, z);
    auto hit = Physics::BoxCast(start, Vec3(0.25f), {1, 0, 0}, 5, kDamageable);
    bool overlapsInZ = std::abs(z) < 0.75f;
    ASSERT_EQ(bool(hit), overlapsInZ) << "z " << z;
    if (hit) {
      EXPECT_NEAR(hit->distance, 3 - 0.5f - 0.25f, kTolerance) << "z " << z;
    }
  }
}

// --- rays ---

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  const char* hit;
  float distance;
  Vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name;
}

class Rays : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {
 protected:
  // Places known shapes along each horizontal direction from the origin: box faces at x 4.5 and
  // 7.5, the ball's surface at z -4.5, the pillar's side at x -4.5 with y from 0 to 2. The diamond
  // stands between the origin and the far box, so the ray meant for the far box starts beyond it,
  // at z 10.
  void SetUp() override {
    Box("box", {5, 0.5f, 0}, Vec3(1));
    Box("behind", {8, 0.5f, 0}, Vec3(1));
    Box("far", {0, 0.5f, 900}, Vec3(1));
    Sphere("ball", {0, 0.5f, -5}, 0.5f);
    Capsule("pillar", {-5, 1, 0}, 0.5f, 2);
    Box("diamond", {0, 0.5f, 5}, Vec3(1)).GetTransform().SetYaw(45);
  }
};

TEST_P(Rays, ExactDistanceAndNormal) {
  const RayCase& c = GetParam();
  auto hit = Physics::RayCast(c.origin, c.direction, c.maxDistance);
  if (!c.hit) {
    EXPECT_FALSE(hit) << "hit " << NameOf(hit ? hit->collider : nullptr);
    // Leaves before the point check, so the zero direction is never normalized.
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit->collider), c.hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4);
  EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0, 1e-4);
  EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0, 1e-4);
}

const float kInf = Physics::kInfinity;
// Half the diagonal of a unit square, and also each component of a unit normal turned by 45
// degrees; the diamond's case uses it for both.
const float kRootHalf = std::sqrt(0.5f);

// A start on a face hits at distance 0, while a start inside a collider skips that collider.
// Off-centre hits are 3-4-5 triangles: 0.3 beside the ball's centre the surface lies sqrt(0.25 -
// 0.09) = 0.4 before it, so the distance is 5 - 0.4 = 4.6 and the normal (0.6, 0, 0.8). The
// pillar's cap works the same way around its centre at y 1.5. The diamond's ray runs at x 0.1 to
// meet a face, not the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    ::testing::Values(
        RayCase{"AlongAxis", {0, 0.5f, 0}, {1, 0, 0}, kInf, "box", 4.5f, {-1, 0, 0}},
        RayCase{"LengthOfDirectionDoesNotMatter", {0, 0.5f, 0}, {7, 0, 0}, kInf, "box", 4.5f, {-1, 0, 0}},
        RayCase{"StartsJustOffTheFace", {4.495f, 0.5f, 0}, {1, 0, 0}, kInf, "box", 0.005f, {-1, 0, 0}},
        RayCase{"StartsOnTheFace", {4.5f, 0.5f, 0}, {1, 0, 0}, kInf, "box", 0, {-1, 0, 0}},
        RayCase{
            "StartsInsideAndSeesOnlyWhatIsBehind", {5, 0.5f, 0}, {1, 0, 0}, kInf, "behind", 2.5f, {-1, 0, 0}},
        RayCase{"GrazesTheTopEdge", {0, 0.9999f, 0}, {1, 0, 0}, kInf, "box", 4.5f, {-1, 0, 0}},
        RayCase{"PassesOverTheTopEdge", {3, 1.0002f, 0}, {1, 0, 0}, 4, nullptr, 0, {}},
        RayCase{"WithinMaxDistance", {0, 0.5f, 0}, {1, 0, 0}, 4.6f, "box", 4.5f, {-1, 0, 0}},
        RayCase{"BeyondMaxDistance", {0, 0.5f, 0}, {1, 0, 0}, 4.4f, nullptr, 0, {}},
        RayCase{"UnboundedReachesFar", {0.3f, 0.5f, 10}, {0, 0, 1}, kInf, "far", 889.5f, {0, 0, -1}},
        RayCase{"RotatedBoxFace",
                {0.1f, 0.5f, 0},
                {0, 0, 1},
                kInf,
                "diamond",
                5 - kRootHalf + 0.1f,
                {kRootHalf, 0, -kRootHalf}},
        RayCase{"SphereCentre", {0, 0.5f, 0}, {0, 0, -1}, kInf, "ball", 4.5f, {0, 0, 1}},
        RayCase{"SphereOffCentre", {0.3f, 0.5f, 0}, {0, 0, -1}, kInf, "ball", 4.6f, {0.6f, 0, 0.8f}},
        RayCase{"CapsuleSide", {0, 1, 0}, {-1, 0, 0}, kInf, "pillar", 4.5f, {1, 0, 0}},
        RayCase{"CapsuleCap", {0, 1.8f, 0}, {-1, 0, 0}, kInf, "pillar", 4.6f, {0.8f, 0.6f, 0}},
        RayCase{"CapsuleFromAbove", {-5, 10, 0}, {0, -1, 0}, kInf, "pillar", 8, {0, 1, 0}},
        RayCase{"ZeroDirection", {0, 0.5f, 0}, {0, 0, 0}, kInf, nullptr, 0, {}},
        RayCase{"IntoTheVoid", {0, 0.5f, 0}, {0, 1, 0}, kInf, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three boxes stand in a row with near faces at x 1.5, 3.5 and 5.5, so the returned name tells
// which of them the mask and trigger mode let through.
TEST_F(PhysicsFixture, RaysFilterByLayerAndTriggers) {
  Box("volume", {2, 0.5f, 0}, Vec3(1), kEnemy, true);
  Box("player", {4, 0.5f, 0}, Vec3(1), kPlayer);
  Box("wall", {6, 0.5f, 0}, Vec3(1), kWall);
  auto first = [](rt::LayerSet layers, QueryTriggers t = QueryTriggers::UseGlobal) {
    auto hit = Physics::RayCast({0, 0.5f, 0}, {1, 0, 0}, Physics::kInfinity, layers, t);
    return NameOf(hit ? hit->collider : nullptr);
  };
  EXPECT_EQ(first(rt::LayerSet::All()), "volume");
  EXPECT_EQ(first(rt::LayerSet::All(), QueryTriggers::Ignore), "player");
  EXPECT_EQ(first(rt::LayerSet::Of(kWall) | rt::LayerSet::Of(kEnemy)), "volume");
  EXPECT_EQ(first(rt::LayerSet::Of(kWall)), "wall");
  EXPECT_EQ(first(rt::LayerSet::None()), "(none)");
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(rt::LayerSet::All()), "player");
  EXPECT_EQ(first(rt::LayerSet::All(), QueryTriggers::Collide), "volume");
}

// The boxes are added out of order, so the expected order can only come from distance. The one at
// z 3 stands clear of the ray.
TEST_F(PhysicsFixture, RayCastAllListsEveryColliderNearestFirst) {
  Box("c", {6, 0.5f, 0}, Vec3(1));
  Box("a", {2, 0.5f, 0}, Vec3(1));
  Sphere("b", {4, 0.5f, 0}, 0.5f);
  Box("aside", {4, 0.5f, 3}, Vec3(1));
  auto hits = Physics::RayCastAll({0, 0.5f, 0}, {1, 0, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "a");
  EXPECT_EQ(NameOf(hits[1].collider), "b");
  EXPECT_EQ(NameOf(hits[2].collider), "c");
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4);
  EXPECT_EQ(Physics::RayCastAll({0, 0.5f, 0}, {1, 0, 0}, 3).size(), 1u);
}

// A zombie's sight ray towards the player: a collider on a child of the player is not the player.
TEST_F(PhysicsFixture, RayTellsThePlayersOwnColliderFromAChilds) {
  constexpr int kShield = 9;
  auto& zombie = Capsule("zombie", {0.5f, 1, 0.5f}, 0.4f, 2, kEnemy);
  auto& player = Capsule("player", {0.5f, 1, 6.5f}, 0.4f, 2, kPlayer);
  auto& shield = Object("shield", {0.5f, 1, 5.8f}, kShield, &player.Object());
  shield.AddComponent<rt::BoxCollider>().size = {1, 1, 0.2f};

  // This point is still inside the zombie's capsule. Its layer is in both masks below, so the
  // zombie is passed over only because the ray starts within it.
  Vec3 from = zombie.Object().GetTransform().Position() + Vec3(0, 0.3f, 0);
  Vec3 d = player.Object().GetTransform().Position() - from;
  const rt::LayerSet aiCast =
      rt::LayerSet::Of(kPlayer) | rt::LayerSet::Of(kShield) | rt::LayerSet::Of(kEnemy);
  auto hit = Physics::RayCast(from, d, Physics::kInfinity, aiCast);
  ASSERT_TRUE(hit) << "the ray starts inside the zombie and does not see it";
  EXPECT_EQ(&hit->collider->Object(), &shield);
  EXPECT_NE(&hit->collider->Object(), &player.Object());
  // The ray tilts down a little, so its path is longer than the gap in z: 5.2 scaled by 6.0075 / 6
  // is about 5.2065.
  EXPECT_NEAR(hit->distance, (5.7f - 0.5f) / d.z * glm::length(d), 1e-4);

  hit = Physics::RayCast(from, d, Physics::kInfinity, rt::LayerSet::Of(kPlayer) | rt::LayerSet::Of(kEnemy));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &player.Object());
}

// --- overlaps ---

struct OverlapCase {
  const char* name;
  char shape;    // 'b' box, 's' sphere, 'c' capsule
  float radius;  // of the query sphere
  float gap;     // from the query centre to the nearest point of the collider
  bool found;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class SphereOverlap : public PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {};

// Puts the target's surface exactly gap away by adding its half-size or radius to the offset of
// its centre. Each shape sits on a different side of the query.
TEST_P(SphereOverlap, Boundary) {
  const OverlapCase& c = GetParam();
  const Vec3 centre(0.5f, 0.5f, 0.5f);
  rt::Collider* target = nullptr;
  if (c.shape == 'b') target = &Box("target", centre + Vec3(c.gap + 0.5f, 0, 0), Vec3(1), kEnemy);
  if (c.shape == 's') target = &Sphere("target", centre + Vec3(0, 0, c.gap + 0.3f), 0.3f, kEnemy);
  // The lift of 0.2 leaves the gap unchanged: the capsule's straight part runs from 0.5 below the
  // query centre to 0.9 above it, so the nearest point stays on the side.
  if (c.shape == 'c') target = &Capsule("target", centre + Vec3(-(c.gap + 0.3f), 0.2f, 0), 0.3f, 2, kEnemy);
  Box("floor", {0.5f, -0.5f, 0.5f}, {9, 1, 9}, kFloor);
  auto found = Physics::OverlapSphere(centre, c.radius, rt::LayerSet::Of(kEnemy));
  EXPECT_EQ(found.size(), c.found ? 1u : 0u);
  if (c.found && !found.empty()) {
    EXPECT_EQ(found[0], target);
  }
}

// Cases lie 0.001 either side of the radius; a gap equal to the radius counts as not found.
INSTANTIATE_TEST_SUITE_P(Cases, SphereOverlap,
                         ::testing::Values(OverlapCase{"BoxInsideCentreDamage", 'b', 0.4f, 0.399f, true},
                                           OverlapCase{"BoxOutsideCentreDamage", 'b', 0.4f, 0.401f, false},
                                           OverlapCase{"BoxTouchingCentreDamage", 'b', 0.4f, 0.4f, false},
                                           OverlapCase{"SphereInsideCentreDamage", 's', 0.4f, 0.399f, true},
                                           OverlapCase{"SphereOutsideCentreDamage", 's', 0.4f, 0.401f, false},
                                           OverlapCase{"CapsuleInsideCentreDamage", 'c', 0.4f, 0.399f, true},
                                           OverlapCase{"CapsuleOutsideCentreDamage", 'c', 0.4f, 0.401f,
                                                       false},
                                           OverlapCase{"BoxInsideMelee", 'b', 1.0f, 0.999f, true},
                                           OverlapCase{"BoxOutsideMelee", 'b', 1.0f, 1.001f, false},
                                           OverlapCase{"SphereInsideMelee", 's', 1.0f, 0.999f, true},
                                           OverlapCase{"SphereOutsideMelee", 's', 1.0f, 1.001f, false},
                                           OverlapCase{"CapsuleInsideMelee", 'c', 1.0f, 0.999f, true},
                                           OverlapCase{"CapsuleOutsideMelee", 'c', 1.0f, 1.001f, false},
                                           OverlapCase{"CapsuleTouchingMelee", 'c', 1.0f, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, OverlapSphereListsEveryColliderOnceInJoiningOrder) {
  auto& enemy = Object("enemy", {1.5f, 0.5f, 0.5f}, kEnemy);
  auto& body = enemy.AddComponent<rt::CapsuleCollider>();
  auto& head = enemy.AddComponent<rt::SphereCollider>();
  // The head's centre is sqrt(1 + 0.64) = 1.281 from the query centre; less its radius that leaves
  // 0.981, just within the query's radius of 1.
  head.center = {0, 0.8f, 0};
  head.radius = 0.3f;
  auto& crate = Box("crate", {0.5f, 0.5f, 1.5f}, Vec3(1), kCrate);
  // Encloses the whole query sphere, so containment has to count even though the surfaces do not
  // cross.
  auto& volume = Box("volume", {0.5f, 0.5f, 0.5f}, Vec3(3), kEnemy, true);
  Box("floor", {0.5f, -0.5f, 0.5f}, {9, 1, 9}, kFloor);

  auto all = Physics::OverlapSphere({0.5f, 0.5f, 0.5f}, 1.0f, kDamageable);
  // Results come in the order the colliders were added, and two colliders on one object give two
  // entries.
  EXPECT_EQ(all, (std::vector<rt::Collider*>{&body, &head, &crate, &volume}));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::OverlapSphere({0.5f, 0.5f, 0.5f}, 1.0f, kDamageable),
            (std::vector<rt::Collider*>{&body, &head, &crate}));
  EXPECT_EQ(Physics::OverlapSphere({0.5f, 0.5f, 0.5f}, 1.0f, kDamageable, QueryTriggers::Collide).size(), 4u);
}

// The catapult's pad: an axis-aligned box of half-extents 0.4 on the pad's cell.
TEST_F(PhysicsFixture, OverlapBoxFindsWhatStandsOnThePad) {
  const Vec3 pad(2.5f, 0, 4.5f);
  Box("pad", pad, {1, 0.2f, 1}, kFloor, true);
  Box("floor", {2.5f, -0.5f, 4.5f}, {9, 1, 9}, kFloor);
  auto& onPad = Capsule("onPad", pad + Vec3(0.2f, 0.5f, 0), 0.3f, 1, kPlayer);
  auto& other = Capsule("otherOnPad", pad + Vec3(-0.3f, 0.5f, 0.3f), 0.3f, 1, kEnemy);
  Capsule("nextCell", pad + Vec3(1, 0.5f, 0), 0.3f, 1, kPlayer);
  Capsule("wrongLayer", pad + Vec3(0, 0.5f, -0.2f), 0.3f, 1, kWall);
  auto trap = rt::LayerSet::Of(kPlayer) | rt::LayerSet::Of(kEnemy) | rt::LayerSet::Of(kFloor);
  // The query spans y -0.4 to 0.4, so it dips into the floor, whose top is at 0, and meets the
  // capsules standing on it. Ignore drops the pad, a trigger on a layer in the mask. The capsule
  // in the next cell begins 0.7 from the centre, past the 0.4 reach.
  auto found = Physics::OverlapBox(pad, Vec3(0.4f), trap, QueryTriggers::Ignore);
  ASSERT_EQ(found.size(), 3u);  // the floor is on a trap layer here, so it counts too
  EXPECT_EQ(NameOf(found[0]), "floor");
  EXPECT_EQ(found[1], &onPad);
  EXPECT_EQ(found[2], &other);
  EXPECT_EQ(Physics::OverlapBox(pad, Vec3(0.4f), rt::LayerSet::Of(kPlayer), QueryTriggers::Ignore),
            (std::vector<rt::Collider*>{&onPad}));
}

}  // namespace
