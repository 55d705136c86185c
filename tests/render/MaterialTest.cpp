#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Texture.h"

namespace rt {
namespace {

// Three boxes on one shared material, as a level's boxes are.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared.SetPath("materials/Box");
    shared.color = {0.5f, 0.5f, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
      auto& r = runtime.CreateObject("Box" + std::to_string(i)).AddComponent<MeshRenderer>();
      r.material = &shared;
      boxes.push_back(&r);
    }
  }
  Runtime runtime;
  Material shared;
  std::vector<MeshRenderer*> boxes;
};

TEST_F(MaterialTest, ChangingASharedMaterialChangesEveryUser) {
  auto texture = Texture::Solid(2, 2, {1, 0, 0, 1});
  boxes[0]->SharedMaterial()->SetTexture("_BaseMap", texture.get());
  boxes[0]->SharedMaterial()->color = {0, 1, 0, 1};
  for (auto* b : boxes) {
    EXPECT_EQ(b->SharedMaterial(), &shared);
    EXPECT_EQ(b->SharedMaterial()->GetTexture("_BaseMap"), texture.get());
    EXPECT_EQ(b->SharedMaterial()->color, Rgba(0, 1, 0, 1));
  }
}

TEST_F(MaterialTest, OwnMaterialIsACopyMadeOnce) {
  Material* own = boxes[1]->OwnMaterial();
  EXPECT_NE(own, &shared);
  EXPECT_TRUE(own->IsCopy());
  EXPECT_EQ(own->color, shared.color);
  EXPECT_EQ(boxes[1]->OwnMaterial(), own);  // the second call gives the same copy
  EXPECT_EQ(boxes[1]->SharedMaterial(), own);
  own->color = {1, 0, 0, 1};
  EXPECT_EQ(shared.color, Rgba(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(boxes[0]->SharedMaterial()->color, Rgba(0.5f, 0.5f, 0.5f, 1));
  shared.color = {0, 0, 1, 1};  // later changes of the shared one no longer reach the copy
  EXPECT_EQ(boxes[1]->SharedMaterial()->color, Rgba(1, 0, 0, 1));
}

TEST_F(MaterialTest, ACopyHandedToOtherRenderersIsSharedByThemAndOutlivesItsMaker) {
  // A bomb's tint: the first part's copy becomes the material of every part.
  Material* copy = boxes[0]->OwnMaterial();
  boxes[1]->SetSharedMaterial(copy);
  boxes[2]->SetSharedMaterial(copy);
  copy->color = {1, 0.5f, 0.5f, 1};
  for (auto* b : boxes) EXPECT_EQ(b->SharedMaterial()->color, Rgba(1, 0.5f, 0.5f, 1));
  runtime.Destroy(boxes[0]->Object());
  runtime.Frame();
  EXPECT_EQ(boxes[1]->SharedMaterial(), copy);  // still alive: the others hold it
  EXPECT_EQ(boxes[2]->SharedMaterial()->color, Rgba(1, 0.5f, 0.5f, 1));
  // A renderer that was handed a copy makes a new one of its own when it asks.
  EXPECT_NE(boxes[2]->OwnMaterial(), copy);
}

TEST_F(MaterialTest, ARendererWithoutMaterialDrawsTheDefaultAndCopiesIt) {
  auto& bare = runtime.CreateObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.SharedMaterial(), Material::Default());
  Material* own = bare.OwnMaterial();
  own->color = {0, 0, 0, 1};
  EXPECT_EQ(Material::Default()->color, Rgba(1, 1, 1, 1));
}

TEST(MaterialSlots, BaseMapSlotIsTheBaseMapField) {
  Material m;
  auto a = Texture::Solid(1, 1, {1, 1, 1, 1});
  auto b = Texture::Solid(1, 1, {0, 0, 0, 1});
  m.SetTexture("_BaseMap", a.get());
  m.SetTexture("_DetailMap", b.get());
  EXPECT_EQ(m.baseMap, a.get());
  EXPECT_EQ(m.GetTexture("_DetailMap"), b.get());
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  auto copy = m.Instantiate();
  EXPECT_EQ(copy->GetTexture("_BaseMap"), a.get());
  EXPECT_EQ(copy->GetTexture("_DetailMap"), b.get());
}

}  // namespace
}  // namespace rt
