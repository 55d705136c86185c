/*
 * Watches a run and describes it as JSON. A log listener gathers error lines for the object's
 * whole life, AfterFrame settles each round's result once, and Report joins both with the current
 * state of the game. The result stays until another round controller appears, whereas noted_ is
 * true only until the next AfterFrame, so whoever reacts to the end of a round must look after
 * each call. Report reads live objects, so it has to run while the scene it describes is still
 * loaded.
 */
#include "app/RunObserver.h"

#include <cstdio>
#include <fstream>

#include "app/ObjectJson.h"
#include "game/arena/BoxRegistry.h"
#include "game/arena/EnemyRegistry.h"
#include "game/bombs/BombPaster.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Levels.h"
#include "runtime/content/SceneReport.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

// Float parameters keep their number; the other kinds become true or false, so a stored 1 is
// written as true.
rt::Json AnimatorJson(const rt::Animator& animator) {
  rt::Json parameters = rt::Json::object();
  for (const auto& [name, p] : animator.Parameters()) {
    if (p.kind == rt::Animator::Kind::Float)
      parameters[name] = p.value;
    else
      parameters[name] = p.value != 0;
  }
  return {{"state", animator.CurrentState()}, {"parameters", std::move(parameters)}};
}

}  // namespace

RunObserver::RunObserver(rt::Runtime& runtime) : runtime_(runtime) {
  // The listener holds this object's address, so the object must stay where it is until the
  // destructor removes the listener; a later log line would otherwise reach a destroyed object.
  listener_ = rt::log::AddListener([this](rt::log::Level level, const std::string& line) {
    if (level == rt::log::Level::Error) errors_.push_back(line);
  });
}

RunObserver::~RunObserver() {
  rt::log::RemoveListener(listener_);
}

void RunObserver::AfterFrame() {
  // Cleared before the early returns, so a frame without a controller does not repeat the previous
  // note.
  noted_ = false;
  auto* manager = runtime_.FindObjectOfType<LevelManager>();
  if (!manager || manager->loadLastOnStart) return;
  // A handle, not an address: the controller of a reloaded level may take the place of the last one.
  if (round_.Get() != manager) {
    round_ = manager->SelfAs<LevelManager>();
    // Happens only once a new controller is found; until then a report still carries the last
    // round's result.
    result_.reset();
  }
  // A settled result is not looked at again, so panels that open or close later in the round
  // cannot change it.
  if (result_ || !manager->RoundEnded()) return;
  // A win shows its panel in the frame of the win; a loss shows its own only after the fall.
  if (manager->win && manager->win->ActiveInHierarchy())
    result_ = "Win";
  else
    result_ = "Lose";
  noted_ = true;
}

rt::Json RunObserver::Report(long frames) const {
  rt::Json r = rt::Json::object();
  r["scene"] = runtime_.ActiveSceneName();
  r["frames"] = frames;
  r["gameTime"] = runtime_.GameTime();
  // Null means that the round being followed has not ended.
  r["result"] = result_ ? rt::Json(*result_) : rt::Json(nullptr);
  r["coins"] = PlayerData::Instance() ? PlayerData::Instance()->Coins() : 0;
  if (auto* levels = Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr) {
    r["lastLevel"] = levels->LastLevel();
    r["levelsCount"] = levels->LevelsCount();
  } else {
    r["lastLevel"] = nullptr;
    r["levelsCount"] = nullptr;
  }
  if (auto* player = SingletonPlayer::Instance()) {
    auto* health = player->GetComponent<Health>();
    r["player"] = {{"hp", health ? rt::Json(health->HP()) : rt::Json(nullptr)},
                   {"maxHp", health ? rt::Json(health->MaxHp()) : rt::Json(nullptr)},
                   {"position", VecJson(player->GetTransform().Position())}};
    auto* paster = player->GetComponent<BombPaster>();
    // The count is 0 without a paster or a player, so this field is a number in every report,
    // while "player" itself may be null.
    r["bombsPlaced"] = paster ? paster->placedCount : 0;
  } else {
    r["player"] = nullptr;
    r["bombsPlaced"] = 0;
  }
  r["enemiesAlive"] = EnemyRegistry::enemies.Value().size();
  r["boxesAlive"] = BoxRegistry::boxes.Value().size();
  r["errors"] = errors_;

  // Every object with what a check from outside needs, and every declared field of its components.
  rt::Json scene = rt::ReportScene(runtime_);
  rt::Json objects = rt::Json::array();
  auto live = runtime_.Objects();
  // Refers into scene, which must outlive the loop. If the report had no "objects", this would be
  // a null value of size 0 and the entries would simply lack components.
  const rt::Json& described = scene["objects"];
  // The live list and the described list are walked by the same index.
  for (std::size_t i = 0; i < live.size(); ++i) {
    rt::SceneObject& o = *live[i];
    rt::Json entry = {{"name", o.Name()},
                      {"path", o.Path()},
                      {"active", o.ActiveInHierarchy()},
                      {"position", VecJson(o.GetTransform().Position())},
                      {"heading", Heading(o.GetTransform())},
                      {"scale", VecJson(o.GetTransform().LossyScale())}};
    if (auto* a = o.GetComponent<rt::Animator>()) entry["animator"] = AnimatorJson(*a);
    if (auto* h = o.GetComponent<Health>()) {
      entry["hp"] = h->HP();
      entry["maxHp"] = h->MaxHp();
    }
    if (auto* t = o.GetComponent<rt::Text>()) entry["text"] = t->text;
    if (auto* b = o.GetComponent<rt::Button>()) entry["interactable"] = b->interactable;
    // The paths must agree before components are taken over, so if the two lists ever differ in
    // order or length, an entry goes without components instead of receiving those of an object
    // elsewhere in the scene.
    if (i < described.size() && described[i].value("path", "") == o.Path() &&
        described[i].contains("components"))
      entry["components"] = described[i]["components"];
    objects.push_back(std::move(entry));
  }
  r["objects"] = std::move(objects);
  return r;
}

bool RunObserver::WriteReport(const std::string& target, long frames) const {
  // An error line may quote data that is not valid UTF-8; it must not cost the report.
  std::string text = Report(frames).dump(2, ' ', false, rt::Json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  // An earlier report at this path is replaced, not extended.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    rt::log::Error("{}: cannot write the run report", target);
    return false;
  }
  return true;
}

}  // namespace gridblast
