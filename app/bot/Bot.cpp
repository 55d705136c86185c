#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "app/bot/SceneReader.h"
#include "game/arena/BoxRegistry.h"
#include "game/arena/TravelatorAffection.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/player/OneKeyController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PauseMenu.h"
#include "game/progression/UpgradeButton.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/RectTransform.h"

namespace gridblast {
namespace {

// Seconds of game time without a kill after which the bot stops hunting and makes for the portal.
constexpr double kHuntPatience = 30.0;
// A bot that has been in no more than kStalledCells cells for kStallWindow seconds is stuck (enemies
// that bar the way, or a dance to and fro between two plans), and so is one that has killed, broken
// and picked up nothing for kIdleWindow seconds (a chase after a frog that always hops away): it
// turns bold for kBoldSeconds.
constexpr double kStallWindow = 12.0;
constexpr std::size_t kStalledCells = 3;
constexpr double kIdleWindow = 40.0;
constexpr double kBoldSeconds = 3.0;

rt::Vec2 CellCentre(bot::CellPos c) {
  return {c.x + 0.5f, c.y + 0.5f};
}

rt::Vec2 ScreenCentreOf(const rt::SceneObject& o) {
  auto* rect = o.GetComponent<rt::RectTransform>();
  if (!rect) return {0, 0};
  auto corners = rect->ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

Bot::Bot(rt::Runtime& runtime) : runtime_(runtime) {}

void Bot::Send(rt::PointerPhase phase, rt::Vec2 screenPoint, int delayFrames) {
  // Input events count pixels from the top-left.
  rt::Vec2 topLeft{screenPoint.x, static_cast<float>(rt::Screen::Height()) - screenPoint.y};
  pending_.push_back({delayFrames, rt::InputEvent::Pointer(phase, topLeft, 0)});
}

void Bot::BeforeFrame() {
  bool sent = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frames <= 0) {
      rt::Input::Inject(it->event);
      it = pending_.erase(it);
      sent = true;
    } else {
      --it->frames;
      ++it;
    }
  }
  if (sent || !pending_.empty()) return;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (HandlePanels()) return;
  Play();
}

void Bot::ReleaseFinger() {
  if (!fingerDown_) return;
  Send(rt::PointerPhase::Up, finger_);
  fingerDown_ = false;
}

void Bot::Press(rt::Vec2 screenPoint) {
  // A finger still on the stick is lifted first, one frame before the tap.
  int delay = fingerDown_ ? 1 : 0;
  ReleaseFinger();
  Send(rt::PointerPhase::Down, screenPoint, delay);
  Send(rt::PointerPhase::Up, screenPoint, delay + 1);
}

// The pause menu, result panels and the shop: presses what a player would press.
bool Bot::HandlePanels() {
  // A pause (the window lost the focus, a stray key) is over the rest: the bot plays on at once.
  if (auto* pause = runtime_.FindObjectOfType<PauseMenu>(); pause && pause->IsOpen()) {
    if (rt::Button* resume = pause->resumeButton.Get(); resume && resume->IsInteractable()) {
      Press(ScreenCentreOf(resume->Object()));
      wait_ = 2;
    }
    return true;
  }
  auto* manager = runtime_.FindObjectOfType<LevelManager>();
  if (!manager) return false;
  for (const auto& panel : {manager->win, manager->lose}) {
    if (!panel || !panel->ActiveInHierarchy()) continue;
    for (auto* button : panel->GetComponentsInChildren<rt::Button>())
      if (button->IsInteractable()) {
        Press(ScreenCentreOf(button->Object()));
        wait_ = 30;
        return true;
      }
    return true;  // a result is showing: nothing else to do
  }
  if (manager->upgradePanel && manager->upgradePanel->ActiveInHierarchy()) {
    auto& panel = *manager->upgradePanel;
    for (auto* upgrade : panel.GetComponentsInChildren<UpgradeButton>()) {
      auto* button = upgrade->GetComponent<rt::Button>();
      if (button && button->IsInteractable()) {
        Press(ScreenCentreOf(button->Object()));
        wait_ = 6;
        return true;
      }
    }
    for (auto* button : panel.GetComponentsInChildren<rt::Button>())
      if (!button->GetComponent<UpgradeButton>() && button->IsInteractable()) {
        Press(ScreenCentreOf(button->Object()));
        wait_ = 6;
        return true;
      }
    return true;
  }
  return false;
}

rt::Vec2 Bot::TouchAreaPoint() const {
  auto* area = runtime_.FindObjectOfType<OneKeyController>();
  auto* events = rt::EventSystem::Current();
  float w = static_cast<float>(rt::Screen::Width()), h = static_cast<float>(rt::Screen::Height());
  const rt::Vec2 candidates[] = {
      {w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.35f}, {w * 0.3f, h * 0.5f}, {w * 0.7f, h * 0.6f}};
  for (auto p : candidates) {
    if (!area || !events) return p;
    if (auto* hit = events->Raycast(p); hit && bot::IsUnder(*hit, area->Object())) return p;
  }
  return candidates[0];
}

// Holds the finger on the input area so that the stick's deflection points along `worldDirection`
// (x right, y = world z up the screen), correcting from the deflection the controller reports.
void Bot::Steer(rt::Vec2 worldDirection) {
  auto* stick = runtime_.FindObjectOfType<OneKeyController>();
  if (!stick) return;
  // On a walkway, aim so that walking and being carried add up to the wanted direction.
  if (rt::SceneObject* player = SingletonPlayer::Instance())
    if (auto* carried = player->GetComponent<TravelatorAffection>();
        carried && carried->IsActiveAndEnabled()) {
      rt::Vec3 carry = carried->CarryVelocity();
      float speed = stick->characterSettings ? stick->characterSettings->speed : 4.0f;
      // Walking at full speed along `aim` plus the carry must point along the wanted direction w:
      // |k w - c| = speed, solved for the larger k.
      rt::Vec2 c{carry.x, carry.z};
      float wc = glm::dot(worldDirection, c);
      float disc = wc * wc - glm::dot(c, c) + speed * speed;
      rt::Vec2 aim = disc >= 0 ? (wc + std::sqrt(disc)) * worldDirection - c : worldDirection * speed - c;
      if (glm::dot(aim, aim) > 1e-6f) worldDirection = glm::normalize(aim);
    }
  float unit = static_cast<float>(rt::Screen::Width()) / 10.0f;  // pixels for a full deflection
  if (!fingerDown_) {
    anchor_ = TouchAreaPoint();
    finger_ = anchor_;
    Send(rt::PointerPhase::Down, finger_);
    fingerDown_ = true;
    finger_ += worldDirection * unit * 1.05f;
    Send(rt::PointerPhase::Move, finger_, 1);
    return;
  }
  rt::Vec2 delta = (worldDirection - stick->deltaNormal) * unit;
  if (glm::length(finger_ + delta - anchor_) > unit * 3) {
    ReleaseFinger();  // the finger wandered far: lift it and press again next time
    return;
  }
  if (glm::length(delta) < 0.25f) return;
  finger_ += delta;
  Send(rt::PointerPhase::Move, finger_);
}

// A development-log line whenever the plan changes, so a trace shows what the bot meant to do.
void Bot::LogChange(const bot::Intent& intent, bot::CellPos at) {
  std::string plan;
  switch (intent.kind) {
    case bot::Intent::Kind::Walk:
      plan = fmt::format("walk to ({}, {})", intent.path.back().x, intent.path.back().y);
      break;
    case bot::Intent::Kind::Stop:
      plan = "stop";
      break;
    case bot::Intent::Kind::PlantBomb:
      plan = "bomb";
      break;
  }
  if (plan == lastPlan_) return;
  lastPlan_ = plan;
  rt::log::Debug("bot at ({}, {}): {}", at.x, at.y, plan);
}

bool Bot::Stalled(const bot::Snapshot& s) {
  double now = rt::Time::SinceLevelLoad();
  if (now < lastProgress_) {  // a new level
    visited_.clear();
    boldUntil_ = 0;
    lastProgress_ = 0;
  }
  std::size_t left = s.enemies.size() + s.bonuses.size() + BoxRegistry::boxes.Value().size();
  if (left != thingsLeft_) {
    thingsLeft_ = left;
    lastProgress_ = now;
  }
  if (visited_.empty() || visited_.back().second != s.player) visited_.emplace_back(now, s.player);
  while (visited_.size() > 1 && now - visited_[1].first > kStallWindow) visited_.pop_front();
  if (now < boldUntil_) return true;
  bool idle = now - lastProgress_ > kIdleWindow;
  // The oldest entry is the cell the window opened in, entered before it.
  bool pacing = false;
  if (now - visited_.front().first >= kStallWindow) {
    std::vector<bot::CellPos> cells;
    for (const auto& [time, c] : visited_)
      if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    pacing = cells.size() <= kStalledCells;
  }
  if (!idle && !pacing) return false;
  boldUntil_ = now + kBoldSeconds;
  lastProgress_ = now;
  visited_.clear();
  rt::log::Debug("bot at ({}, {}): stuck, turns bold", s.player.x, s.player.y);
  return true;
}

void Bot::Play() {
  if (rt::Time::TimeScale() == 0) {
    ReleaseFinger();
    return;
  }
  auto snapshot = bot::ReadSnapshot(runtime_);
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!snapshot || !player) return;
  rt::Vec3 p3 = player->GetTransform().Position();
  rt::Vec2 pos{p3.x, p3.z};
  rt::Vec2 centre = CellCentre(snapshot->player);
  if (snapshot->enemies.size() != enemiesSeen_ || rt::Time::SinceLevelLoad() < lastKill_) {
    enemiesSeen_ = snapshot->enemies.size();
    lastKill_ = rt::Time::SinceLevelLoad();
  }
  snapshot->hunt = rt::Time::SinceLevelLoad() - lastKill_ < kHuntPatience;
  snapshot->bold = Stalled(*snapshot);
  if (!plannedFor_ || !(*plannedFor_ == *snapshot)) {
    plan_ = bot::Decide(*snapshot);
    // Steering needs the next cell of a walk: a walk with none (already where it leads) is a stop.
    if (plan_.kind == bot::Intent::Kind::Walk && plan_.path.empty()) plan_ = {};
    plannedFor_ = *snapshot;
  }
  const bot::Intent& intent = plan_;
  LogChange(intent, snapshot->player);
  switch (intent.kind) {
    case bot::Intent::Kind::Walk: {
      // The next step is a throw from the pad the player stands on: wait for it in the middle.
      bot::CellPos step = intent.path.front() - snapshot->player;
      if (std::abs(step.x) + std::abs(step.y) > 1) {
        if (glm::length(centre - pos) > 0.08f)
          Steer(glm::normalize(centre - pos));
        else
          ReleaseFinger();
        break;
      }
      rt::Vec2 next = CellCentre(intent.path.front());
      rt::Vec2 axis = next - centre;
      rt::Vec2 across{axis.y, axis.x};  // the axis perpendicular to the step
      float off = glm::dot(pos - centre, glm::abs(across));
      // Line up with the cell before turning, so corners do not catch the capsule.
      rt::Vec2 target = std::abs(off) > 0.12f ? centre + axis * 0.3f : next;
      Steer(glm::normalize(target - pos));
      break;
    }
    case bot::Intent::Kind::Stop:
      // Stand in the middle of the cell: its edges lie inside a neighbouring blast line.
      if (glm::length(centre - pos) > 0.08f)
        Steer(glm::normalize(centre - pos));
      else
        ReleaseFinger();
      break;
    case bot::Intent::Kind::PlantBomb:
      Press(TouchAreaPoint());
      wait_ = 2;
      break;
  }
}

}  // namespace gridblast
