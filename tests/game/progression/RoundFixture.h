#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/PlayerData.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/progression/GameEnd.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Levels.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/analytics/MemoryAnalyticsSink.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/storage/StoredSettings.h"
#include "runtime/ui/Text.h"

namespace gridblast::testing {

constexpr int kPlayerLayer = 5;
constexpr int kEnemyLayer = 6;
constexpr int kBombLayer = 7;
constexpr int kPortalLayer = 10;

// Five code-built levels, each a tiny round: the settings registry with the level list, a player with
// hit points, a portal two cells away, hidden win, lose and shop panels with their labels, and the
// round controller. Real physics reports the portal entry; analytics lands in a list.
class RoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    rt::Analytics::Instance().ClearSinks();
    rt::Analytics::Instance().AddSink(sink);
    wallet = PlayerData::Instance();
    ASSERT_NE(wallet, nullptr);
    levels.levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    for (const std::string& name : levels.levels)
      runtime.RegisterScene(name, [this](rt::Runtime& r) { BuildLevel(r); });
  }
  void TearDown() override {
    rt::Analytics::Instance().ClearSinks();
    rt::StoredSettings::UseInMemory();
  }

  void BuildLevel(rt::Runtime& r) {
    rt::SceneObject& registryObject = r.CreateObject("Scriptables");
    auto& registry =
        static_cast<Scriptables&>(registryObject.AttachComponent(std::make_unique<Scriptables>()));
    registry._scriptablesList = {&levels};
    r.Awaken(registryObject);

    rt::SceneObject& player = Solid(r, "Player", kPlayerLayer, {0, 0.5f, 0});
    player.AddComponent<SingletonPlayer>();
    player.AddComponent<Health>().SetMaxHp(100);

    rt::SceneObject& portal = r.CreateObject("Portal");
    portal.SetLayer(kPortalLayer);
    portal.GetTransform().SetPosition(PortalPosition());
    auto& volume = portal.AddComponent<rt::BoxCollider>();
    volume.isTrigger = true;  // reports every layer: the portal itself must tell the player apart
    portal.AddComponent<GameEnd>();

    rt::SceneObject& canvas = r.CreateObject("Canvas");
    rt::SceneObject& win = Panel(r, canvas, "Win");
    rt::SceneObject& lose = Panel(r, canvas, "Lose");
    rt::SceneObject& shop = Panel(r, canvas, "Shop");
    auto& manager = r.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager.upgradePanel = shop.Self();
    manager.win = win.Self();
    manager.lose = lose.Self();
    manager.earnedTextWin = Label(r, win, "Earned");
    manager.earnMoreText = Label(r, win, "EarnMore");
    manager.earnedTextLose = Label(r, lose, "Earned");
  }

  // Loads a level and runs its first frame, where the round starts.
  void StartRound(const std::string& level = "Level1") {
    std::string error;
    ASSERT_TRUE(runtime.LoadSceneNow(level, &error)) << error;
    runtime.Frame();
  }
  // Picks up coins the way coin bonuses do: each raises the wallet by its value.
  void PickUp(int coins, int perBonus = 5) {
    for (; coins > 0; coins -= perBonus) wallet->SetCoins(wallet->Coins() + std::min(coins, perBonus));
  }
  // Puts an object into the portal; the next frame's physics step reports it.
  void WalkIntoPortal(const std::string& who = "Player") {
    runtime.Find(who)->GetTransform().SetPosition(PortalPosition());
    runtime.Frame();
  }
  void Die() { Find<Health>("Player")->SetHP(0); }

  template <class T>
  T* Find(const std::string& path) const {
    rt::SceneObject* o = runtime.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  LevelManager& Manager() const { return *Find<LevelManager>("LevelManager"); }
  std::string Text(const std::string& path) const { return Find<rt::Text>(path)->text; }
  bool Shown(const std::string& path) const { return runtime.Find(path)->ActiveSelf(); }
  std::vector<std::string> Reports(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : sink->Events())
      if (e.name == name) out.push_back(e.params ? e.params->dump() : "");
    return out;
  }

  // Enemies and bombs, for the portal's identity check.
  rt::SceneObject& Stranger(const std::string& name, int layer) {
    return Solid(runtime, name, layer, {-3, 0.5f, 0});
  }

  static rt::Vec3 PortalPosition() { return {2.5f, 0.5f, 0.5f}; }

  rt::Runtime runtime;
  rt::PhysicsWorld physics{runtime};
  Levels levels;
  PlayerData* wallet = nullptr;
  std::shared_ptr<rt::MemoryAnalyticsSink> sink = std::make_shared<rt::MemoryAnalyticsSink>();

 private:
  static rt::SceneObject& Solid(rt::Runtime& r, const std::string& name, int layer, rt::Vec3 position) {
    rt::SceneObject& o = r.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<rt::BoxCollider>().size = rt::Vec3(0.7f);
    return o;
  }
  static rt::SceneObject& Panel(rt::Runtime& r, rt::SceneObject& canvas, const std::string& name) {
    rt::SceneObject& o = r.CreateObject(name, &canvas);
    o.SetActive(false);
    return o;
  }
  static rt::Ref<rt::Text> Label(rt::Runtime& r, rt::SceneObject& panel, const std::string& name) {
    return r.CreateObject(name, &panel).AddComponent<rt::Text>().SelfAs<rt::Text>();
  }
};

}  // namespace gridblast::testing
