#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/foundation/CameraSettings.h"
#include "game/player/LerpCameraController.h"
#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"

// The shipped follow camera (templates/FollowCamera and Settings/CameraSettings) as a phone shows it:
// the framing a designer can spoil by editing the angle, the field of view, the height or the distance,
// which the game would play without complaint.
namespace gridblast {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name << " (" << c.width << " x " << c.height << ")";
}

class ShippedCamera : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    rt::Screen::SetSize(GetParam().width, GetParam().height);
    const rt::Template* rig = rt::Content::Load<rt::Template>("templates/FollowCamera");
    ASSERT_NE(rig, nullptr);
    rt::SceneObject& object = rt::Instantiate(*rig);
    camera = object.GetComponent<rt::Camera>();
    follow = object.GetComponent<LerpCameraController>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->cameraSettings, nullptr);
    // Settled on a player in the start row: the row right behind the arena's near wall.
    object.GetTransform().SetPosition(follow->Goal(player));
  }
  void TearDown() override { rt::Screen::SetSize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight); }

  rt::Vec3 Screen(rt::Vec3 world) const { return camera->WorldToScreenPoint(world); }
  float Height() const { return static_cast<float>(GetParam().height); }

  rt::Runtime runtime;
  rt::Camera* camera = nullptr;
  LerpCameraController* follow = nullptr;
  const rt::Vec3 player{7.5f, 0.5f, 1.5f};  // a cell centre at the character's origin height
};

// A one-unit wall in the row in front (nearer the camera) must not cover the middle of the cell behind
// it: not where the player stands, nor along a blast line as far as a bomb reaches ahead of it.
TEST_P(ShippedCamera, AWallInFrontNeverCoversTheMiddleOfTheCellBehindIt) {
  for (int ahead = 0; ahead <= 3; ++ahead) {
    float z = player.z + static_cast<float>(ahead);
    float floorMiddle = Screen({player.x, 0, z}).y;
    float wallTopFarEdge = Screen({player.x, 1, z - 0.5f}).y;
    EXPECT_GT(floorMiddle, wallTopFarEdge) << ahead << " rows ahead of the player";
  }
}

// The player sits low on the screen so that what lies ahead fills it, with the near wall of the start
// row still in view.
TEST_P(ShippedCamera, FramesWhatLiesAheadOfThePlayer) {
  float at = Screen(player).y / Height();
  EXPECT_GT(at, 0.15f) << "player, as a share of the screen height from the bottom";
  EXPECT_LT(at, 0.40f) << "player, as a share of the screen height from the bottom";
  EXPECT_GT(Screen({player.x, 0, player.z - 1.5f}).y, 0) << "the near edge of the start row's wall";

  rt::Camera::Ray top = camera->ScreenPointToRay({GetParam().width * 0.5f, Height(), 0});
  ASSERT_LT(top.direction.y, 0) << "the top of the screen looks at the floor, not at the sky";
  float reach = top.origin.z + top.direction.z * (top.origin.y / -top.direction.y) - player.z;
  EXPECT_GT(reach, 12) << "units of arena ahead of the player up to the top of the screen";
}

// The health bar hangs three units above the character's origin: seen by this camera that point must
// stay within about a cell of the character, or the bar reads as the next object's.
TEST_P(ShippedCamera, TheBarPointStaysWithinACellAboveTheCharacter) {
  float cell =
      Screen({player.x + 0.5f, player.y, player.z}).x - Screen({player.x - 0.5f, player.y, player.z}).x;
  float rise = Screen(player + rt::Vec3(0, 3, 0)).y - Screen(player).y;
  EXPECT_GT(rise, 0);
  EXPECT_LT(rise, 1.2f * cell) << "a cell is " << cell << " px here";
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedCamera,
                         ::testing::Values(ScreenCase{"Phone540x960", 540, 960},
                                           ScreenCase{"Phone1080x1920", 1080, 1920},
                                           ScreenCase{"Landscape960x540", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

rt::Json Read(const std::string& path) {
  std::ifstream file(rt::Content::FullPath(path));
  EXPECT_TRUE(file) << path;
  return file ? rt::Json::parse(file) : rt::Json();
}

// Each level puts its camera, for the first frame, where the follow camera settles on its player's
// start cell; otherwise every level opens with a glide.
TEST(ShippedLevelCamera, StartsWhereTheFollowCameraSettlesOnThePlayer) {
  auto* settings = rt::Content::Load<CameraSettings>("Settings/CameraSettings");
  ASSERT_NE(settings, nullptr);
  rt::Json list = Read("Settings/Levels.json");
  for (const std::string& level : list.value("levels", std::vector<std::string>{})) {
    const std::string scene = "scenes/" + level + ".json";
    rt::Json data = Read(scene);
    std::vector<std::string> map = data.value("map", std::vector<std::string>{});
    rt::Vec3 start{0};
    bool found = false;
    for (std::size_t r = 0; r < map.size(); ++r)
      if (std::size_t c = map[r].find('P'); c != std::string::npos) {
        start = {static_cast<float>(c) + 0.5f, 0.5f, static_cast<float>(map.size() - 1 - r) + 0.5f};
        found = true;
      }
    ASSERT_TRUE(found) << scene << ": no player start";
    rt::Json position;
    for (const rt::Json& include : data.value("include", rt::Json::array()))
      if (include.contains("overrides") && include["overrides"].contains("Main Camera"))
        position = include["overrides"]["Main Camera"].value("position", rt::Json());
    ASSERT_TRUE(position.is_array() && position.size() == 3)
        << scene << ": no start position for the Main Camera";
    rt::Vec3 goal{start.x, settings->height, start.z - settings->distance};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(position[i].get<float>(), goal[i], 1e-3f) << scene << ": Main Camera position[" << i << "]";
  }
}

}  // namespace
}  // namespace gridblast
