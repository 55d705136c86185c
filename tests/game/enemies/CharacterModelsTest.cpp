/*
 * Checks the shipped character templates by loading and instantiating them in a live runtime and
 * then measuring what comes out. One table of characters feeds both the parameterized fixture,
 * which runs each check once per row, and the colour comparison, which walks the rows itself. The
 * geometric checks fold mesh vertices into a world-space box and compare it with fixed limits
 * around the origin, so they rely on instances being placed there. A runtime has to exist before
 * anything is instantiated, which is why it is a fixture member or the first local of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"

// The shipped character models (the player and every enemy kind) as a phone shows them: each stands
// inside its own cell on a dark base that keeps it off the floor, keeps the parts its animator moves,
// and wears a main colour no other kind wears.
namespace gridblast {
namespace {

struct CharacterCase {
  const char* name;
  const char* path;
  float floor;                     // where the feet stand, below the origin: the mover's half height
  std::vector<const char*> parts;  // below "Model": what the animator or the game code looks for
  const char* mainPart;            // the part whose colour tells the kind at a glance
};
// GoogleTest finds this overload by its name and signature and prints the short name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const CharacterCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<CharacterCase>& Characters() {
  // Built on the first call, so the table is ready whenever GoogleTest asks for the parameters,
  // whatever the order of static initialization.
  static const std::vector<CharacterCase> cases = {
      {"Player", "templates/LevelPlayer", -0.5f, {"LeftLeg", "RightLeg", "LeftArm", "RightArm"}, "Body"},
      {"Zombie", "templates/Zombie", -0.5f, {"LeftLeg", "RightLeg", "LeftArm", "RightArm"}, "Head"},
      {"BigZombie", "templates/BigZombie", -0.65f, {"LeftLeg", "RightLeg", "LeftArm", "RightArm"}, "Body"},
      {"Dasher", "templates/Dasher", -0.45f, {"LeftLeg", "RightLeg", "LeftArm", "RightArm"}, "Body"},
      {"Ghost", "templates/Ghost", -0.5f, {}, "Sheet"},
      {"Frog", "templates/Frog", -0.5f, {"LeftLeg", "RightLeg"}, "Body"},
      {"BombTower", "templates/BombTower", -0.5f, {"Spawn"}, "Trunk"},
  };
  return cases;
}

// Starts inside out, so the first added point sets both corners. If nothing is added, max minus
// min is negative, so a model without vertices fails the minimum width checks even though it
// passes the outer limits.
struct Box {
  rt::Vec3 min{std::numeric_limits<float>::max()};
  rt::Vec3 max{std::numeric_limits<float>::lowest()};
  void Add(rt::Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// World bounds of the vertices of every active renderer below `root`.
Box Bounds(const rt::SceneObject& root) {
  Box box;
  for (rt::MeshRenderer* r : root.GetComponentsInChildren<rt::MeshRenderer>()) {
    const rt::Mesh* mesh = r->GetMesh();
    // A renderer may have no mesh assigned; it adds nothing to the bounds.
    if (!mesh) continue;
    const rt::Transform& t = r->Object().GetTransform();
    for (const auto& v : mesh->vertices) box.Add(t.TransformPoint(v.position));
  }
  return box;
}

// Whether a part of that name is anywhere below `o`.
bool HasPart(const rt::SceneObject& o, const std::string& name) {
  // Depth first through all descendants; `o` itself is not compared.
  for (rt::SceneObject* child : o.Children())
    if (child->Name() == name || HasPart(*child, name)) return true;
  return false;
}

class CharacterModel : public ::testing::TestWithParam<CharacterCase> {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can use both pointers
  // without checking them again.
  void SetUp() override {
    const rt::Template* t = rt::Content::Load<rt::Template>(GetParam().path);
    ASSERT_NE(t, nullptr) << GetParam().path;
    character = &rt::Instantiate(*t);
    model = character->FindChild("Model");
    ASSERT_NE(model, nullptr) << "the visual part the animator moves";
  }

  rt::Runtime runtime;
  rt::SceneObject* character = nullptr;
  rt::SceneObject* model = nullptr;
};

TEST_P(CharacterModel, StandsInsideItsOwnCellAndOnTheFloor) {
  Box box = Bounds(*character);
  // The cell is one unit wide and centred on the origin, so x and z may reach from -0.5 to 0.5;
  // the slack absorbs rounding in the transformed vertices.
  constexpr float kHalfCell = 0.5f, kSlack = 1e-3f;
  EXPECT_GE(box.min.x, -kHalfCell - kSlack);
  EXPECT_LE(box.max.x, kHalfCell + kSlack);
  EXPECT_GE(box.min.z, -kHalfCell - kSlack);
  EXPECT_LE(box.max.z, kHalfCell + kSlack);
  EXPECT_GE(box.min.y, GetParam().floor - kSlack) << "no part sinks into the floor";
  // Big enough to read on a phone: most of the cell's width.
  EXPECT_GE(box.max.x - box.min.x, 0.7f);
}

TEST_P(CharacterModel, StandsOnADarkBaseThatNeitherLeansNorBobs) {
  rt::SceneObject* base = character->FindChild("Shadow");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Parent(), character) << "outside the animated model, so it stays flat on the floor";
  auto* renderer = base->GetComponent<rt::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->castShadows);
  // Taking the largest channel bounds all three: a pure blue of 0.4 fails although its average is
  // low.
  float brightest = std::max({renderer->color.r, renderer->color.g, renderer->color.b});
  EXPECT_LT(brightest, 0.3f) << "dark against every floor colour";
  EXPECT_GE(renderer->color.a, 1.0f) << "opaque, drawn in the instanced pass";

  Box box = Bounds(*base);
  // Together with the next check this leaves a thin layer: for a floor of -0.5 the whole base lies
  // above -0.5 and below -0.48.
  EXPECT_GT(box.min.y, GetParam().floor) << "above the floor tile, not fighting it for depth";
  EXPECT_LT(box.max.y, GetParam().floor + 0.02f) << "flat, under the landing marks drawn on the floor";
  EXPECT_GE(box.max.x - box.min.x, 0.7f) << "wider than the character's feet";
}

TEST_P(CharacterModel, KeepsThePartsItsAnimatorAndGameCodeLookFor) {
  auto* animator = character->GetComponent<rt::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->model, "Model");
  // Animated parts may sit at any depth below the model. An empty list, as for the ghost, makes
  // this loop check nothing.
  for (const char* part : GetParam().parts) EXPECT_TRUE(HasPart(*model, part)) << part;
  EXPECT_NE(model->FindChild(GetParam().mainPart), nullptr) << GetParam().mainPart;
}

// The generator puts the character's name into the test name, so names in the table must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Shipped, CharacterModel, ::testing::ValuesIn(Characters()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterModels, EveryKindWearsItsOwnMainColour) {
  rt::Runtime runtime;
  struct Worn {
    const char* name;
    rt::Rgba color;
  };
  std::vector<Worn> worn;
  for (const CharacterCase& c : Characters()) {
    const rt::Template* t = rt::Content::Load<rt::Template>(c.path);
    ASSERT_NE(t, nullptr) << c.path;
    rt::SceneObject* part = rt::Instantiate(*t).FindChild(std::string("Model/") + c.mainPart);
    ASSERT_NE(part, nullptr) << c.name;
    worn.push_back({c.name, part->GetComponent<rt::MeshRenderer>()->color});
  }
  // Compares each pair once. The conversion to Vec3 drops alpha, so the distance is over red,
  // green and blue: 0.8 against 1.0 in one channel, with the others equal, gives 0.2 and fails.
  for (std::size_t i = 0; i < worn.size(); ++i)
    for (std::size_t j = i + 1; j < worn.size(); ++j)
      EXPECT_GT(glm::distance(rt::Vec3(worn[i].color), rt::Vec3(worn[j].color)), 0.3f)
          << worn[i].name << " and " << worn[j].name << " look alike";
}

TEST(CharacterModels, TheBigZombieStandsOnePointFourTimesAsTallAsTheZombie) {
  rt::Runtime runtime;
  // Measures "Model" alone, so the flat base does not count towards the height. A template that
  // fails to load gives 0, and the ratio then becomes 0, infinite or NaN, each of which fails the
  // comparison.
  auto height = [](const char* path) {
    const rt::Template* t = rt::Content::Load<rt::Template>(path);
    if (!t) return 0.0f;
    Box box = Bounds(*rt::Instantiate(*t).FindChild("Model"));
    return box.max.y - box.min.y;
  };
  EXPECT_NEAR(height("templates/BigZombie") / height("templates/Zombie"), 1.4f, 0.01f);
}

}  // namespace
}  // namespace gridblast
