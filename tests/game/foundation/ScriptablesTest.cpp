#include "game/foundation/Scriptables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/foundation/BombSettings.h"
#include "game/foundation/CameraSettings.h"
#include "runtime/core/Runtime.h"

namespace gridblast {
namespace {

// Asks the registry on its own creation, as enemies do for their statistics.
class EarlyReader : public rt::Component {
 public:
  BombSettings* seen = nullptr;

 protected:
  void OnCreate() override { seen = Scriptables::GetScriptable<BombSettings>(); }
};

// A level whose reader comes first in file order and whose registry holds `assets`; everything is
// created together, as the scene loader does.
void BuildLevel(rt::Runtime& r, std::vector<rt::SettingsAsset*> assets) {
  rt::SceneObject& reader = r.CreateObject("Enemy");
  reader.AttachComponent(std::make_unique<EarlyReader>());
  rt::SceneObject& registry = r.CreateObject("Registry");
  auto scriptables = std::make_unique<Scriptables>();
  scriptables->_scriptablesList = std::move(assets);
  registry.AttachComponent(std::move(scriptables));
  r.Awaken(std::vector<rt::SceneObject*>{&reader, &registry});
}

TEST(Scriptables, TheRegistryOfTheNewLevelReplacesTheOldOneBeforeAnyoneAsks) {
  BombSettings first, second;
  CameraSettings camera;
  rt::Runtime runtime;
  runtime.RegisterScene("LevelA", [&](rt::Runtime& r) { BuildLevel(r, {&first, &camera}); });
  runtime.RegisterScene("LevelB", [&](rt::Runtime& r) { BuildLevel(r, {&second}); });

  ASSERT_TRUE(runtime.LoadSceneNow("LevelA"));
  EXPECT_EQ(runtime.FindObjectOfType<EarlyReader>()->seen, &first);
  EXPECT_EQ(Scriptables::GetScriptable<CameraSettings>(), &camera);

  ASSERT_TRUE(runtime.LoadSceneNow("LevelB"));
  EXPECT_EQ(runtime.FindObjectOfType<EarlyReader>()->seen, &second);
  EXPECT_EQ(Scriptables::GetScriptable<BombSettings>(), &second);
  // The whole map is replaced: what only the old registry held is gone.
  EXPECT_EQ(Scriptables::GetScriptable<CameraSettings>(), nullptr);
  EXPECT_EQ(Scriptables::Instance(), runtime.FindObjectOfType<Scriptables>());
}

}  // namespace
}  // namespace gridblast
