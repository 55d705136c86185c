#pragma once
#include <deque>
#include <optional>
#include <string>

#include "app/bot/BotBrain.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Types.h"
#include "runtime/input/InputEvent.h"

namespace gridblast {

// The built-in player (--autoplay). It acts only through the touches a person makes (drags on the
// input area, taps, button presses, all injected as input events) and reads the scene to plan: it
// buys what it can afford in the shop, then walks the grid towards the portal, bombs the boxes in the
// way, steps out of every blast line until the bombs have gone off, picks up bonuses, and presses
// "next" or "retry" on the result panel.
class Bot {
 public:
  explicit Bot(rt::Runtime& runtime);

  // Decides this frame's touches; they reach the game at the frame's input step.
  void BeforeFrame();

 private:
  bool HandlePanels();
  void Play();
  // Whether the bot is stuck and should be bold this frame.
  bool Stalled(const bot::Snapshot& s);
  void Steer(rt::Vec2 worldDirection);
  void LogChange(const bot::Intent& intent, bot::CellPos at);
  void ReleaseFinger();
  void Press(rt::Vec2 screenPoint);  // a tap: down now, up next frame (screen points: bottom-left origin)
  void Send(rt::PointerPhase phase, rt::Vec2 screenPoint, int delayFrames = 0);
  rt::Vec2 TouchAreaPoint() const;

  struct Pending {
    int frames;
    rt::InputEvent event;
  };
  rt::Runtime& runtime_;
  std::deque<Pending> pending_;
  bool fingerDown_ = false;
  rt::Vec2 finger_{0};  // bottom-left origin
  rt::Vec2 anchor_{0};
  int wait_ = 0;  // frames to let the game react before the next decision
  std::string lastPlan_;
  // Hunting gives way to the portal when no enemy has died for a while (a tower out of reach).
  std::size_t enemiesSeen_ = 0;
  double lastKill_ = 0;
  std::deque<std::pair<double, bot::CellPos>> visited_;  // cells entered, with the time, oldest first
  double boldUntil_ = 0;
  std::size_t thingsLeft_ = 0;  // enemies, bonuses and boxes in the level, when last counted
  double lastProgress_ = 0;     // when that count last changed
  // The last plan and what it was made from: a round that looks the same as last frame (the player
  // still in its cell, nothing else moved to another) gets the same plan without planning again.
  std::optional<bot::Snapshot> plannedFor_;
  bot::Intent plan_;
};

}  // namespace gridblast
