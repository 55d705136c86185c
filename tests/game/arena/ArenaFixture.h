#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/arena/BoxRegistry.h"
#include "game/arena/EnemyRegistry.h"
#include "game/arena/FloorColorer.h"
#include "game/foundation/Scriptables.h"
#include "game/health/Health.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast::testing {

// Notes, every frame, the velocity that the frame's updates asked of the character on its object. Put
// it on the object before the character's motion: its late step then runs before that motion applies
// the sum and clears it.
class VelocityLog : public rt::Component {
 public:
  std::vector<rt::Vec3> requested;

 protected:
  void OnLateUpdate() override {
    if (auto* c = GetComponent<SmartCharacterController>()) requested.push_back(c->simpleVectors);
  }
};

// The settings registry of a tiny level. Every level of these tests makes one, also with no assets:
// the registry's map outlives the level, and a new registry is what empties it.
inline void MakeRig(rt::Runtime& r, std::vector<rt::SettingsAsset*> assets = {}) {
  rt::SceneObject& rig = r.CreateObject("Rig");
  auto scriptables = std::make_unique<Scriptables>();
  scriptables->_scriptablesList = std::move(assets);
  rig.AttachComponent(std::move(scriptables));
  r.Awaken(rig);
}

// Loads a level built by `build` under `name`: the change of scene also starts every scene-scoped
// list and flag afresh, whatever an earlier test left in them.
inline void LoadLevel(rt::Runtime& r, const std::string& name, std::function<void(rt::Runtime&)> build) {
  r.RegisterScene(name, std::move(build));
  std::string error;
  if (!r.LoadSceneNow(name, &error)) ADD_FAILURE() << "scene " << name << ": " << error;
}

// An enemy stand-in: hit points and the registry, nothing else.
inline Health& MakeEnemy(rt::Runtime& r, const std::string& name) {
  rt::SceneObject& o = r.CreateObject(name);
  Health& health = o.AddComponent<Health>();
  o.AddComponent<EnemyRegistry>();
  return health;
}

// A destructible box with the usual single hit point, drawn with `material`.
inline Health& MakeBox(rt::Runtime& r, const std::string& name, rt::Material* material = nullptr) {
  rt::SceneObject& o = r.CreateObject(name);
  o.AddComponent<rt::MeshRenderer>().material = material;
  Health& health = o.AddComponent<Health>();
  o.AddComponent<BoxRegistry>();
  return health;
}

inline rt::SceneObject& MakeFloor(rt::Runtime& r, const std::string& name, rt::Material* material) {
  rt::SceneObject& o = r.CreateObject(name);
  o.AddComponent<rt::MeshRenderer>().material = material;
  o.AddComponent<FloorColorer>();
  return o;
}

inline void Kill(Health& health) {
  health.SetHP(0);
}

}  // namespace gridblast::testing
