/*
 * Applies tuning input to the shared settings assets, the stored settings, the wallet and the
 * level list; a setter whose asset is not set does nothing. At start the current values go out
 * through the bound events and the stored sound switch is applied to the listener. After that the
 * operations stand alone, but the order of steps inside ChangeVolume, ClearAllData and LoadLevel
 * matters.
 */
#include "game/tuning/GDPanel.h"

#include <charconv>
#include <cmath>

#include "game/foundation/BombSettings.h"
#include "game/foundation/CameraSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/VectorExtensions.h"
#include "game/player/OneKeyController.h"
#include "game/progression/Levels.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/content/Reflect.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

void ApplyVolume() {
  rt::AudioListener::SetVolume(CameraSettings::Volume() ? 1.0f : 0.0f);
}

// A decimal integer with white space around it and an optional sign; nothing otherwise.
std::optional<int> ParseWhole(const std::string& text) {
  std::size_t a = text.find_first_not_of(" \t\r\n\f\v");
  if (a == std::string::npos) return std::nullopt;
  std::size_t b = text.find_last_not_of(" \t\r\n\f\v") + 1;
  // A view into `text`, with b one past the last kept character: " 12 " gives a = 1, b = 3 and the
  // digits "12".
  std::string_view digits(text.data() + a, b - a);
  // One sign at most: from_chars reads a '-' itself, so "+-2" must be refused here.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole trimmed text must be used up: "12a" stops at the 'a' and "99999999999" is out of
  // range for an int, so both are refused.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

}  // namespace

void GDPanel::OnStart() {
  // The bomb and player values are not reported.
  if (cameraSettings) {
    onStartGetCameraSpeed.Invoke(cameraSettings->moveSpeed);
    onStartGetCameraDistance.Invoke(cameraSettings->distance);
    onStartGetCameraHeight.Invoke(cameraSettings->height);
    onStartGetCameraShiftModifier.Invoke(cameraSettings->shiftModifier);
  }
  // The sound switch is read through a static call, so it is reported even when no camera asset is
  // set.
  onStartGetCameraVolume.Invoke(CameraSettings::Volume());
  ApplyVolume();
  // Reports the last index, not the count: 10 levels give 9. The size becomes a float before the
  // subtraction, so an empty list gives -1 instead of wrapping around as an unsigned number.
  if (auto* levels = Scriptables::GetScriptable<Levels>())
    onStartGetLevelValue.Invoke(static_cast<float>(levels->levels.size()) - 1);
}

void GDPanel::SetTimeToExplosion(float timeToExplosion) {
  if (bombSettings) bombSettings->timeToExplosion = timeToExplosion;
}
void GDPanel::SetMaxBombCount(float maxBombCount) {
  // 2.5 becomes 2 and 3.5 becomes 4.
  if (bombSettings) bombSettings->maxBombCount = static_cast<int>(VectorExtensions::Round(maxBombCount));
}
void GDPanel::SetPlayerSpeed(float speed) {
  if (playerSettings) playerSettings->speed = speed;
}
void GDPanel::SetCameraSpeed(float speed) {
  if (cameraSettings) cameraSettings->moveSpeed = speed;
}
void GDPanel::SetCameraDistance(float distance) {
  if (cameraSettings) cameraSettings->distance = distance;
}
void GDPanel::SetCameraHeight(float height) {
  if (cameraSettings) cameraSettings->height = height;
}
void GDPanel::SetCameraShiftModifier(float shiftModifier) {
  if (cameraSettings) cameraSettings->shiftModifier = shiftModifier;
}

void GDPanel::ChangeVolume() {
  // The flip must be stored first, because ApplyVolume reads the switch back instead of taking it
  // as an argument.
  CameraSettings::SetVolume(!CameraSettings::Volume());
  ApplyVolume();
}

void GDPanel::AddMoney() {
  // Announced like any change, so a round in progress counts it as earned.
  if (PlayerData* wallet = PlayerData::Instance()) wallet->SetCoins(wallet->Coins() + kMoneyGift);
}

void GDPanel::ClearAllData() {
  // The wallet changes before the wipe, so that a key written in response to it is deleted too.
  // The upgrade reset comes last because it writes the four level keys again, and its events then
  // carry the level-0 values.
  if (PlayerData* wallet = PlayerData::Instance()) wallet->SetCoins(0);
  rt::StoredSettings::DeleteAll();
  UpgradeConfig::SetAllDirty();
}

void GDPanel::LoadLevel(std::string levelNumber) {
  std::optional<int> n = ParseWhole(levelNumber);
  auto* levels = Scriptables::GetScriptable<Levels>();
  // Both checks come before anything is stored, so unreadable text leaves the last level as it
  // was.
  if (!n || !levels) return;
  // Numbers count from 1; the store clamps the index into the list.
  levels->SetLastLevel(*n - 1);
  levels->LoadLastLevel();
}

RT_COMPONENT(GDPanel) {
  // The strings are the names by which data reaches these members, so renaming one breaks the
  // bindings that use it.
  f.Field("bombSettings", &GDPanel::bombSettings);
  f.Field("playerSettings", &GDPanel::playerSettings);
  f.Field("cameraSettings", &GDPanel::cameraSettings);
  f.Field("keyController", &GDPanel::keyController);
  f.Field("onStartGetCameraSpeed", &GDPanel::onStartGetCameraSpeed);
  f.Field("onStartGetCameraDistance", &GDPanel::onStartGetCameraDistance);
  f.Field("onStartGetCameraHeight", &GDPanel::onStartGetCameraHeight);
  f.Field("onStartGetCameraShiftModifier", &GDPanel::onStartGetCameraShiftModifier);
  f.Field("onStartGetCameraVolume", &GDPanel::onStartGetCameraVolume);
  f.Field("onStartGetLevelValue", &GDPanel::onStartGetLevelValue);
  f.Operation("SetTimeToExplosion", &GDPanel::SetTimeToExplosion);
  f.Operation("SetMaxBombCount", &GDPanel::SetMaxBombCount);
  f.Operation("SetPlayerSpeed", &GDPanel::SetPlayerSpeed);
  f.Operation("SetCameraSpeed", &GDPanel::SetCameraSpeed);
  f.Operation("SetCameraDistance", &GDPanel::SetCameraDistance);
  f.Operation("SetCameraHeight", &GDPanel::SetCameraHeight);
  f.Operation("SetCameraShiftModifier", &GDPanel::SetCameraShiftModifier);
  f.Operation("ChangeVolume", &GDPanel::ChangeVolume);
  f.Operation("AddMoney", &GDPanel::AddMoney);
  f.Operation("ClearAllData", &GDPanel::ClearAllData);
  f.Operation("LoadLevel", &GDPanel::LoadLevel);
}

}  // namespace gridblast
