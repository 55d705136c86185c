/*
 * Runs once per frame after the observer. It follows the current round controller to learn when
 * play began, and acts further only in the frame in which the observer notes a result: it counts
 * tries, decides whether the campaign is won and, if a file is open, appends a line. Open is
 * needed only for the file; the counting works without it. A write failure is logged once and
 * remembered for Close.
 */
#include "app/RoundLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/RunObserver.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Levels.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"

namespace gridblast {

RoundLog::RoundLog(rt::Runtime& runtime) : runtime_(runtime) {}

bool RoundLog::Open(const std::string& path, std::string& error) {
  path_ = path;
  // Cleared so that an error left by an earlier call is not given as the cause.
  errno = 0;
  out_.open(path, std::ios::binary | std::ios::app);
  if (!out_) {
    error = errno
                ? fmt::format("{}: cannot open the rounds file for writing ({})", path, std::strerror(errno))
                : fmt::format("{}: cannot open the rounds file for writing", path);
    return false;
  }
  return true;
}

void RoundLog::AfterFrame(const RunObserver& observer) {
  auto* manager = runtime_.FindObjectOfType<LevelManager>();
  if (!manager || manager->loadLastOnStart) return;
  // A handle, not an address: the controller of a reloaded level may take the place of the last one.
  if (round_.Get() != manager) {
    round_ = manager->SelfAs<LevelManager>();
    playStart_ = runtime_.LevelLoadTime();
  }
  // While the shop is open the round has not begun; the frame that closes it is the first one played.
  if (!manager->RoundEnded() && manager->upgradePanel && manager->upgradePanel->ActiveInHierarchy())
    playStart_ = runtime_.GameTime();
  // ResultNoted holds for one frame, which gives one line per round.
  if (!observer.ResultNoted() || !observer.Result()) return;

  const std::string& result = *observer.Result();
  std::string level = runtime_.ActiveSceneName();
  // Two losses and a win on one level count as 1, 2 and 3; the win empties lastLevel_, so playing
  // that level again starts at 1.
  tries_ = level == lastLevel_ ? tries_ + 1 : 1;
  Levels* levels = Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr;
  int index = levels ? levels->CurrentLevelIndex() : -1;
  bool won = result == "Win";
  // In a list of 5 levels only a win at index 4 counts. Each finished round sets this anew, so a
  // later loss clears it.
  campaignWon_ = won && levels && index >= 0 && index == static_cast<int>(levels->levels.size()) - 1;
  lastLevel_ = won ? std::string() : level;

  if (!out_.is_open()) return;
  Health* health =
      SingletonPlayer::Instance() ? SingletonPlayer::Instance()->GetComponent<Health>() : nullptr;
  rt::Json line = {{"level", level},
                   {"index", index},
                   {"try", tries_},
                   {"result", result},
                   {"time", std::round((runtime_.GameTime() - playStart_) * 1000) / 1000},
                   {"hp", health ? rt::Json(health->HP()) : rt::Json(nullptr)},
                   {"maxHp", health ? rt::Json(health->MaxHp()) : rt::Json(nullptr)},
                   {"coins", manager->moneyEarned}};
  out_ << line.dump(-1, ' ', false, rt::Json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_ && !failed_) {
    failed_ = true;
    rt::log::Error("{}: cannot write the rounds file", path_);
  }
}

bool RoundLog::Close() {
  if (!out_.is_open()) return !failed_;
  out_.close();
  // Closing writes out what is still buffered, so an error can first appear here.
  if (!out_ && !failed_) {
    failed_ = true;
    rt::log::Error("{}: cannot write the rounds file", path_);
  }
  return !failed_;
}

}  // namespace gridblast
