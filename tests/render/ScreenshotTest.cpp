#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/ProgramCache.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Window.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TempDirectory.h"

namespace rt {
namespace {

// A grey floor with a red, a green and a blue cube, seen from a high camera as the game's is, under a
// sun shining towards +x.
class ScreenshotTest : public gbtest::GlFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GlFixture::SetUp());

    SceneObject& cam = runtime.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 9, -7});
    cam.GetTransform().SetLookRotation(Vec3(0, 0, 0) - Vec3(0, 9, -7));
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};

    SceneObject& sun = runtime.CreateObject("Sun");
    sun.GetTransform().SetLookRotation({1, -2, 0});
    Light& light = sun.AddComponent<Light>();
    light.color = {1, 1, 1, 1};
    light.ambient = {0.35f, 0.35f, 0.35f, 1};
    light.shadowStrength = 0.8f;

    floorMat.color = {0.6f, 0.6f, 0.6f, 1};
    Add("Floor", "plane", {0, 0, 0}, &floorMat);
    red.color = {0.9f, 0.1f, 0.1f, 1};
    green.color = {0.1f, 0.8f, 0.1f, 1};
    blue.color = {0.1f, 0.2f, 0.9f, 1};
    Add("Red", "cube", {-2.5f, 0.5f, 0}, &red);
    Add("Green", "cube", {0, 0.5f, 0}, &green);
    Add("Blue", "cube", {2.5f, 0.5f, 0}, &blue);
  }

  MeshRenderer& Add(const std::string& name, const std::string& mesh, Vec3 at, Material* m) {
    SceneObject& o = runtime.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = m;
    return r;
  }

  // The colour at a world point as the picture shows it (rows from the top).
  Rgba At(const std::vector<unsigned char>& png, int w, int h, Vec3 world) {
    Vec3 s = camera->WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h);
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const unsigned char* p =
        &png[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    return Rgba(p[0], p[1], p[2], p[3]) / 255.0f;
  }

  Camera* camera = nullptr;
  Material floorMat, red, green, blue;
};

float Luma(Rgba c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST_F(ScreenshotTest, ColouredCubesShowWhereTheCameraProjectsThem) {
  EXPECT_EQ(Screen::Width(), window.PixelWidth());
  for (int i = 0; i < 3; ++i) runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(renderer->FramesDrawn(), 3);
  EXPECT_EQ(renderer->LastStats().meshesDrawn, 4);

  std::string path =
      (std::filesystem::temp_directory_path() / ("gb_shot_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(renderer->Screenshot(path));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> png(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  std::remove(path.c_str());
  EXPECT_EQ(w, window.PixelWidth());
  EXPECT_EQ(h, window.PixelHeight());

  // Not blank: more than the background and the floor.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < png.size(); i += 4) colours.insert(png[i] << 16 | png[i + 1] << 8 | png[i + 2]);
  EXPECT_GT(colours.size(), 20u);

  // The tops of the cubes: each one's own colour is by far the strongest.
  Rgba r = At(png, w, h, {-2.5f, 1, 0}), g = At(png, w, h, {0, 1, 0}), b = At(png, w, h, {2.5f, 1, 0});
  EXPECT_GT(r.r, 0.45f);
  EXPECT_GT(r.r, 3 * std::max(r.g, r.b));
  EXPECT_GT(g.g, 0.4f);
  EXPECT_GT(g.g, 3 * std::max(g.r, g.b));
  EXPECT_GT(b.b, 0.45f);
  EXPECT_GT(b.b, 2 * std::max(b.r, b.g));
  // The red cube stands on the left of the picture, the blue one on the right.
  EXPECT_LT(camera->WorldToScreenPoint({-2.5f, 1, 0}).x, w / 2.0f);

  // Far above the floor's far edge: the camera's background colour.
  Rgba sky = Rgba(png[0], png[1], png[2], 255) / 255.0f;
  EXPECT_NEAR(sky.r, 0.2f, 0.01f);
  EXPECT_NEAR(sky.g, 0.3f, 0.01f);
  EXPECT_NEAR(sky.b, 0.5f, 0.01f);

  // The green cube's shadow falls towards +x: the floor just there is darker than open floor.
  Rgba shaded = At(png, w, h, {0.75f, 0, 0}), open = At(png, w, h, {0.75f, 0, -2.5f});
  EXPECT_NEAR(open.r, open.g, 0.02f);  // grey floor
  EXPECT_LT(Luma(shaded), 0.8f * Luma(open));
}

// A renderer whose programs come from the kept binaries of the one before draws the same picture.
TEST_F(ScreenshotTest, KeptProgramsDrawTheSamePictureAsCompiledOnes) {
  gbtest::TempDirectory kept;
  ProgramCache::SetFolder(kept.Path());
  auto frame = [&] {
    renderer.reset();  // the renderer's systems go before the new one comes
    renderer = std::make_unique<Renderer>(runtime, &window);
    EXPECT_TRUE(renderer->Ready()) << renderer->Error();
    runtime.Frame(Time::kHeadlessStep);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadLastFrame(rgba, w, h));
    return rgba;
  };
  std::vector<std::uint8_t> compiled = frame();
  bool anyKept = !std::filesystem::is_empty(kept.Path());
  std::vector<std::uint8_t> loaded = frame();
  ProgramCache::SetFolder({});
  if (!anyKept) GTEST_SKIP() << "this GL driver offers no program binaries";
  ASSERT_FALSE(compiled.empty());
  EXPECT_TRUE(compiled == loaded);
}

TEST_F(ScreenshotTest, ShadowsFollowCastersThatMoveStopAndMoveAgain) {
  // A cube that slides, stands long enough to join the shadows that are kept from frame to frame,
  // then jumps away and stands again: its shadow is wherever it is and nowhere it was.
  MeshRenderer& mover = Add("Mover", "cube", {0, 0.5f, -3.4f}, &red);
  Transform& t = mover.Object().GetTransform();
  std::vector<std::uint8_t> png;
  int w = 0, h = 0;
  // The floor just on the sun's far side of z, against open floor between the cubes.
  auto shaded = [&](float z) {
    EXPECT_TRUE(renderer->ReadLastFrame(png, w, h));
    return Luma(At(png, w, h, {0.75f, 0, z})) < 0.8f * Luma(At(png, w, h, {0.75f, 0, -1.5f}));
  };
  for (int i = 0; i < 10; ++i) {
    t.SetPosition({0, 0.5f, -3.4f + 0.04f * float(i + 1)});
    runtime.Frame(Time::kHeadlessStep);
  }
  EXPECT_TRUE(shaded(-3)) << "moving";
  for (int i = 0; i < 45; ++i) runtime.Frame(Time::kHeadlessStep);
  EXPECT_TRUE(renderer->LastStats().shadowMapKept) << "nothing has moved for a while";
  EXPECT_TRUE(shaded(-3)) << "standing";

  t.SetPosition({0, 0.5f, 2.5f});
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_FALSE(renderer->LastStats().shadowMapKept);
  EXPECT_TRUE(shaded(2.5f)) << "just moved";
  EXPECT_FALSE(shaded(-3)) << "just moved";
  for (int i = 0; i < 45; ++i) runtime.Frame(Time::kHeadlessStep);
  EXPECT_TRUE(shaded(2.5f)) << "standing again";
  EXPECT_FALSE(shaded(-3)) << "standing again";

  // A camera drifting a little keeps the map where it is; one moved far fits it anew.
  Transform& c = camera->Object().GetTransform();
  for (int i = 1; i <= 10; ++i) {
    c.SetPosition({0.03f * float(i), 9, -7});
    runtime.Frame(Time::kHeadlessStep);
    EXPECT_TRUE(renderer->LastStats().shadowMapKept) << "camera drifted " << 0.03f * float(i);
  }
  c.SetPosition({40, 9, -7});
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_FALSE(renderer->LastStats().shadowMapKept);
}

TEST_F(ScreenshotTest, ParticlesAndOverlaysAreDrawnIntoTheFrame) {
  SceneObject& fx = runtime.CreateObject("Sparks");
  fx.GetTransform().SetPosition({0, 3, 0});
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.rateOverTime = 0;
  ps.bursts = {{0, 50}};
  ps.startSpeed = 0.5f;
  ps.startSize = 0.6f;
  ps.startColor = ps.endColor = {1, 1, 0, 1};
  ps.startLifetime = 5;
  int overlayCalls = 0;
  int token = renderer->AddOverlay([&] { ++overlayCalls; });
  runtime.Frame(Time::kHeadlessStep);
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(renderer->LastStats().particlesDrawn, 50);
  EXPECT_EQ(overlayCalls, 2);
  renderer->RemoveOverlay(token);
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(overlayCalls, 2);

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadLastFrame(rgba, w, h));
  Vec3 s = camera->WorldToScreenPoint({0, 3, 0});
  std::size_t i = (static_cast<std::size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(s.x)) *
                  4;
  EXPECT_GT(rgba[i], 200);  // yellow: red and green high
  EXPECT_GT(rgba[i + 1], 200);
  EXPECT_LT(rgba[i + 2], 120);
}

TEST_F(ScreenshotTest, MultisampledFrameReadsBackTheSame) {
  renderer->msaaSamples = 4;
  runtime.Frame(Time::kHeadlessStep);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadLastFrame(rgba, w, h));
  Vec3 s = camera->WorldToScreenPoint({0, 1, 0});
  std::size_t i = (static_cast<std::size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(s.x)) *
                  4;
  EXPECT_GT(rgba[i + 1], 100);  // the green cube's top
  EXPECT_LT(rgba[i], 60);
  EXPECT_EQ(rgba[0], 51);  // the background (0.2 of 255) in the corner
}

TEST_F(ScreenshotTest, ResizedWindowResizesScreenAndFrame) {
  SDL_SetWindowSize(window.SdlWindow(), 200, 300);
  window.OnResized(200, 300);
  EXPECT_EQ(Screen::Width(), window.PixelWidth());
  EXPECT_EQ(Screen::Height(), window.PixelHeight());
  EXPECT_EQ(window.PixelWidth(), 200);
  runtime.Frame(Time::kHeadlessStep);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadLastFrame(rgba, w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 300);
  // The projection follows the new aspect: the green cube is still in the middle.
  Vec3 s = camera->WorldToScreenPoint({0, 1, 0});
  std::size_t i = (static_cast<std::size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(s.x)) *
                  4;
  EXPECT_GT(rgba[i + 1], 100);
}

TEST_F(ScreenshotTest, DebugRaysShowOnlyWhenAsked) {
  Debug::DrawLine({-4, 0.1f, -1}, {4, 0.1f, -1}, {1, 0, 1, 1}, 10);
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(renderer->LastStats().debugLinesDrawn, 0);
  renderer->drawDebugLines = true;
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(renderer->LastStats().debugLinesDrawn, 1);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadLastFrame(rgba, w, h));
  Vec3 s = camera->WorldToScreenPoint({1, 0.1f, -1});
  int magenta = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    std::size_t i =
        (static_cast<std::size_t>(h - 1 - static_cast<int>(s.y) + dy) * static_cast<std::size_t>(w) +
         static_cast<std::size_t>(s.x)) *
        4;
    magenta += rgba[i] > 200 && rgba[i + 1] < 60 && rgba[i + 2] > 200;
  }
  EXPECT_GE(magenta, 1);
  Debug::Clear();
}

TEST(HeadlessRendererTest, DrawsNothingAndRefusesScreenshots) {
  Runtime runtime;
  Renderer renderer(runtime, nullptr);
  EXPECT_TRUE(renderer.Headless());
  runtime.CreateObject("Cam").AddComponent<Camera>();
  runtime.CreateObject("Box").AddComponent<MeshRenderer>();
  runtime.Frame(Time::kHeadlessStep);
  EXPECT_EQ(renderer.FramesDrawn(), 0);
  EXPECT_FALSE(renderer.Screenshot("/tmp/never.png"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

}  // namespace
}  // namespace rt
