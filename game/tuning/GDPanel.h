#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace gridblast {

class BombSettings;
class CameraSettings;
class CharacterSettings;
class OneKeyController;

// The designer's tuning panel: its controls are bound in data to these operations. It writes straight
// into the shared settings assets (a change holds for every later level until the program ends, and is
// not saved), switches the sound (saved), adds coins, clears all saved data and jumps to any level. At
// its first frame it reports the values in force, so the bound controls start there.
class GDPanel : public rt::Component {
 public:
  static constexpr int kMoneyGift = 5000;

  BombSettings* bombSettings = nullptr;
  CharacterSettings* playerSettings = nullptr;
  CameraSettings* cameraSettings = nullptr;
  rt::Ref<OneKeyController> keyController;  // kept for the panel's data; no operation uses it

  rt::BoundEvent<float> onStartGetCameraSpeed;
  rt::BoundEvent<float> onStartGetCameraDistance;
  rt::BoundEvent<float> onStartGetCameraHeight;
  rt::BoundEvent<float> onStartGetCameraShiftModifier;
  rt::BoundEvent<bool> onStartGetCameraVolume;
  rt::BoundEvent<float> onStartGetLevelValue;

  void SetTimeToExplosion(float timeToExplosion);
  // The slider delivers a float: rounded to the nearest whole number, an exact half to the even one.
  void SetMaxBombCount(float maxBombCount);
  void SetPlayerSpeed(float speed);
  void SetCameraSpeed(float speed);
  void SetCameraDistance(float distance);
  void SetCameraHeight(float height);
  void SetCameraShiftModifier(float shiftModifier);
  // Flips the stored sound switch and applies it to the listener.
  void ChangeVolume();
  void AddMoney();
  // The wallet to 0, every stored key deleted, the upgrades back to level 0 (the sound switch then
  // reads as on, but the listener is left as it is).
  void ClearAllData();
  // A level by its number from 1 (white space and a sign allowed); nothing when it is not a number.
  void LoadLevel(std::string levelNumber);

 protected:
  void OnStart() override;
};

}  // namespace gridblast
