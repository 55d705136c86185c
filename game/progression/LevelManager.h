#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Template;
class Text;
}  // namespace rt

namespace gridblast {

class Health;

// The round controller, one per level. At its first frame it reports the level start, shows the shop
// and listens for the portal's win and the player's death; while enabled it adds every rise of the
// wallet to the round's earnings. A round ends once, by the first win or loss: time stops, the
// multiplier extra is paid, the result panel shows and the end is reported. A loss also plays the
// death effect at the player, and its panel waits losePanelDelay seconds of real time so that the fall
// is seen; everything else of the loss happens at the death. With loadLastOnStart set
// the scene plays no round and only loads the level the player has reached (the start-up scene).
class LevelManager : public rt::Component {
 public:
  rt::Ref<rt::SceneObject> upgradePanel;  // may be unset
  rt::Ref<rt::SceneObject> win;
  rt::Ref<rt::SceneObject> lose;
  bool loadLastOnStart = false;
  rt::Ref<rt::Text> earnedTextWin;
  rt::Ref<rt::Text> earnMoreText;
  rt::Ref<rt::Text> earnedTextLose;
  rt::Template* deathEffect = nullptr;  // may be unset; made at the player, which it gets as target
  float losePanelDelay = 0;             // real seconds from the death to the lose panel
  int moneyEarned = 0;

  // For the level's controls. Pause stops game time; UnPause gives back the time scale the pause
  // found (so a round that had ended stays stopped), or sets it to 1 when there was no pause.
  void Pause();
  void UnPause();
  bool Paused() const { return paused_; }
  void LoadLastLevel();

  // The wallet's change of total: rises count as earnings, purchases do not.
  void HandleEarnings(int value);
  void OpenUpgradeLevel();
  void OpenWin();
  void OpenLose();
  // Pays M x earnings (M from the coin-multiplier upgrade, in 32-bit floats, truncated) into the
  // wallet; the payout itself is then counted as earned too.
  void UseMoneyMultiplier();

  // Whether the round has been won or lost already.
  bool RoundEnded() const { return roundEnded_; }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The first end wins; a later death (a blast one frame after the player died, an attack caught
  // mid-swing) or a late win would pay and report the round a second time.
  bool EndRound();
  void StopTime();
  void PlayDeathEffect();
  void ShowLosePanel();
  rt::Routine ShowLosePanelLater(float seconds);

  bool roundEnded_ = false;
  bool paused_ = false;
  float scaleBeforePause_ = 1;
  rt::Ref<Health> playerHealth_;
  rt::Subscription wallet_;
  rt::Subscription win_;
  rt::Subscription dead_;
};

}  // namespace gridblast
