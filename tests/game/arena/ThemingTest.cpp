/*
 * Checks that a level's theme reaches the box and floor materials. The level's place in Levels
 * selects the entry of MapTextures, and the first frame after the load writes its texture and
 * colour into the materials given to the box and floor. The tests read those same materials back,
 * which is why they must be reset between levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/arena/MapTextures.h"
#include "game/progression/Levels.h"
#include "runtime/render/Texture.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast {
namespace {

using testing::LoadLevel;
using testing::MakeBox;
using testing::MakeFloor;
using testing::MakeRig;

// Four levels in the list and a theme for the first three of them.
class Theming : public ::testing::Test {
 protected:
  Theming() {
    levels.levels = {"Level0", "Level1", "Level2", "Level3"};
    const rt::Rgba colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (const rt::Rgba& color : colors) {
      // The theme entries hold plain pointers, so the textures are owned here. Growing the vector
      // moves only the unique_ptrs, and the addresses already handed out stay valid.
      owned.push_back(rt::Texture::Solid(2, 2, color));
      mapTextures.textures.push_back({owned.back().get(), color});
    }
    boxMaterial.SetTexture(rt::Material::kBaseMap, &authored);
    floorMaterial.color = authoredColor;
  }

  Levels levels;
  MapTextures mapTextures;
  std::vector<std::unique_ptr<rt::Texture>> owned;
  rt::Texture authored;
  rt::Rgba authoredColor{0.5f, 0.5f, 0.5f, 1};
  rt::Material boxMaterial;
  rt::Material floorMaterial;
  // Declared last so that it is destroyed first, while the settings, textures and materials its
  // objects were given still exist.
  rt::Runtime runtime;
};

TEST_F(Theming, EachLevelIndexTakesItsOwnEntryAndAnIndexPastTheEntriesChangesNothing) {
  struct Case {
    int level;
    rt::Texture* texture;
    rt::Rgba color;
  };
  const std::vector<Case> cases{{0, owned[0].get(), {1, 0, 0, 1}},
                                {1, owned[1].get(), {0, 1, 0, 1}},
                                {2, owned[2].get(), {0, 0, 1, 1}},
                                // No wrap to entry 0: the materials keep what they had.
                                {3, &authored, authoredColor}};
  // Both materials get their authored look back before each level. Without that, level 3 would
  // still show the blue of entry 2 and could not prove that a missing entry leaves them alone.
  for (const Case& c : cases) {
    boxMaterial.SetTexture(rt::Material::kBaseMap, &authored);
    floorMaterial.color = authoredColor;
    LoadLevel(runtime, levels.levels[static_cast<std::size_t>(c.level)], [&](rt::Runtime& r) {
      MakeRig(r, {&levels, &mapTextures});
      MakeBox(r, "Box", &boxMaterial);
      MakeFloor(r, "Floor", &floorMaterial);
    });
    runtime.Frame();

    EXPECT_EQ(boxMaterial.GetTexture(rt::Material::kBaseMap), c.texture) << "level " << c.level;
    EXPECT_EQ(floorMaterial.color, c.color) << "level " << c.level;
    // The rest of the first box's step still runs.
    EXPECT_EQ(BoxRegistry::boxes.Value().size(), 1u) << "level " << c.level;
    EXPECT_FALSE(EnemyRegistry::OnAllDead.OnAction.Empty()) << "level " << c.level;
  }
}

TEST_F(Theming, OnlyTheFirstFloorPieceOfALevelSetsTheColour) {
  rt::Material secondMaterial;
  secondMaterial.color = authoredColor;
  // Level1 stands at index 1 and so takes the green entry. The first piece made is the one
  // expected to colour; the second has a material of its own, whose colour shows whether it acted
  // too.
  LoadLevel(runtime, "Level1", [&](rt::Runtime& r) {
    MakeRig(r, {&levels, &mapTextures});
    MakeFloor(r, "First", &floorMaterial);
    MakeFloor(r, "Second", &secondMaterial);
  });
  runtime.Frame();

  EXPECT_EQ(floorMaterial.color, rt::Rgba(0, 1, 0, 1));
  // Pieces normally share one material; a second one shows that the second piece did nothing.
  EXPECT_EQ(secondMaterial.color, authoredColor);
}

}  // namespace
}  // namespace gridblast
