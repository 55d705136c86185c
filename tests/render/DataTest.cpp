/*
 * Writes small JSON assets and a texture to a temporary folder, loads them through Content and
 * checks that the resulting components carry the values from the data. Set-up must point the
 * content root at that folder before anything is loaded, and tear-down restores the old root
 * before deleting it. The tests then follow the path from file to template to live object,
 * including shared materials, a self-removing effect and data that must be refused.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Texture.h"

namespace rt {
namespace {

// A content folder of its own with a box texture, a box material and two templates.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files.
    root = std::filesystem::temp_directory_path() / ("gb_render_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "textures");
    std::filesystem::create_directories(root / "materials");
    std::filesystem::create_directories(root / "templates");
    // The root is static state, so the old value is kept for TearDown to put back.
    saved = Content::Root();
    Content::SetRoot(root.string());
    // One RGBA pixel; the last argument of the write is the row stride, 4 bytes for a single
    // pixel.
    const unsigned char pixel[4] = {10, 20, 30, 255};
    stbi_write_png((root / "textures/box.png").c_str(), 1, 1, 4, pixel, 4);
    // The texture path is relative to the content root, like the names passed to Load. In the
    // colour, green 80 hex is 128, or about 0.502 after division by 255.
    Write("materials/Box.json",
          R"({"type": "Material", "color": "#ff8000", "_BaseMap": "textures/box.png"})");
    Write("templates/Box.json", R"({"name": "Box", "components": [
        {"type": "MeshRenderer", "mesh": "cube", "material": "materials/Box", "castShadows": false}]})");
    Write("templates/Zombie.json", R"({"name": "Zombie",
        "components": [{"type": "Animator", "rig": "Character", "leanAngle": 12}],
        "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "mesh": "capsule",
                                                        "color": [0.5, 1, 0.5, 1]}]}]})");
    // Four particles at time 0 and none after, each living 0.1 s, so the effect is over soon after
    // its 0.05 s of emission.
    Write("templates/Puff.json", R"({"name": "Puff", "components": [{"type": "ParticleSystem",
        "bursts": [{"time": 0, "count": 4}], "rateOverTime": 0, "startLifetime": 0.1,
        "duration": 0.05, "destroyWhenDone": true}]})");
    Write("templates/Stage.json", R"({"name": "Stage", "children": [
        {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 45, "nearClip": 0.5,
                                           "farClip": 80, "backgroundColor": "#102030", "isMain": true}]},
        {"name": "Sun", "components": [{"type": "Light", "color": [1, 1, 1, 1], "intensity": 0.8,
                                        "ambient": "#404040"}]}]})");
  }
  void TearDown() override {
    Content::SetRoot(saved);
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a later
  // load. The target folder must already exist, as the stream does not create it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  std::filesystem::path root;
  std::string saved;
  Runtime runtime;
};

TEST_F(DataTest, TemplatesShareTheirMaterialAsset) {
  Template* box = Content::Load<Template>("templates/Box");
  ASSERT_NE(box, nullptr);
  auto* a = Instantiate(*box).GetComponent<MeshRenderer>();
  auto* b = Instantiate(*box).GetComponent<MeshRenderer>();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->castShadows);
  ASSERT_NE(a->material, nullptr);
  // Comparing pointers, not colours, is what proves sharing: two equal copies would pass a check
  // by value. The next line ties the same pointer to the one Content hands out.
  EXPECT_EQ(a->material, b->material);
  EXPECT_EQ(a->material, Content::Load<Material>("materials/Box"));
  EXPECT_NEAR(a->material->color.g, 128 / 255.0f, 1e-6f);
  ASSERT_NE(a->material->GetTexture("_BaseMap"), nullptr);
  // PixelAt gives channels from 0 to 1, so the bytes written in SetUp are divided by 255. PNG is
  // lossless, which allows an exact comparison.
  EXPECT_EQ(a->material->baseMap->PixelAt(0, 0), Rgba(10, 20, 30, 255) / 255.0f);
  // The level's texture goes on the shared material once, and every box shows it.
  auto level = Texture::Solid(1, 1, {0, 1, 0, 1});
  a->SharedMaterial()->SetTexture("_BaseMap", level.get());
  EXPECT_EQ(b->SharedMaterial()->GetTexture("_BaseMap"), level.get());
}

TEST_F(DataTest, CameraLightAnimatorAndEffectTakeTheirFields) {
  Template* stage = Content::Load<Template>("templates/Stage");
  ASSERT_NE(stage, nullptr);
  SceneObject& s = Instantiate(*stage);
  // The stage brings in the sole camera of this test, so finding it as main shows that
  // instantiating has already made it live.
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(&cam->Object(), s.FindChild("Camera"));
  EXPECT_EQ(cam->fieldOfView, 45);
  EXPECT_EQ(cam->nearClip, 0.5f);
  EXPECT_EQ(cam->farClip, 80);
  // The last pair of #102030 is blue: 30 hex is 48, about 0.188.
  EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-6f);
  ASSERT_NE(Light::Main(), nullptr);
  EXPECT_EQ(Light::Main()->intensity, 0.8f);

  SceneObject& zombie = Instantiate(*Content::Load<Template>("templates/Zombie"));
  auto* animator = zombie.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->rig, Animator::Rig::Character);
  EXPECT_EQ(animator->leanAngle, 12);
  EXPECT_EQ(zombie.FindChild("Model")->GetComponent<MeshRenderer>()->color, Rgba(0.5f, 1, 0.5f, 1));

  // An effect made from a template plays at once and removes itself when it is done.
  Ref<SceneObject> puff = Instantiate(*Content::Load<Template>("templates/Puff")).Self();
  // Checked before any frame has run, so playing must begin during Instantiate.
  EXPECT_TRUE(puff->GetComponent<ParticleSystem>()->IsPlaying());
  for (int i = 0; i < 3; ++i) runtime.Frame();
  // A few frames in, the whole burst has been emitted and none of it has reached the end of its
  // life.
  EXPECT_EQ(puff->GetComponent<ParticleSystem>()->ParticleCount(), 4u);
  for (int i = 0; i < 10; ++i) runtime.Frame();
  // The Ref turns false once its object is gone, so the removal can be tested without touching the
  // destroyed object.
  EXPECT_FALSE(puff);
}

TEST_F(DataTest, BrokenRenderDataIsReportedNotLoaded) {
  // The letters zz are not hex digits, so the colour cannot be parsed.
  Write("materials/Bad.json", R"({"type": "Material", "color": "#zz0000"})");
  Write("templates/BadRig.json", R"({"components": [{"type": "Animator", "rig": "Robot"}]})");
  EXPECT_EQ(Content::Load<Material>("materials/Bad"), nullptr);
  Template* t = Content::Load<Template>("templates/BadRig");
  // Either outcome counts as a refusal: no template at all, or one that reports itself invalid.
  EXPECT_TRUE(t == nullptr || !t->Valid());
}

}  // namespace
}  // namespace rt
