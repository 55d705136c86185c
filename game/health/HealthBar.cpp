/*
 * Turns pushed hit-point values into a number and a fill share, and keeps the bar on the screen
 * over its target. The values arrive through SetHealthInfo, while the position is worked out again
 * in each late update from the target and the main camera.
 */
#include "game/health/HealthBar.h"

#include <string>

#include "game/foundation/SingletonCanvas.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace gridblast {

void HealthBar::SetHealthInfo(int healthValue) {
  if (rt::Text* label = currentHealth.Get()) label->SetText(std::to_string(healthValue));
  if (rt::Image* image = innerImage.Get()) {
    // The casts keep the fraction: 3 of 4 hit points fill 0.75 of the bar, where integer division
    // would give 0.
    float fill = maxValue == 0 ? 0.0f : static_cast<float>(healthValue) / static_cast<float>(maxValue);
    image->SetFillAmount(fill);
  }
}

void HealthBar::OnStart() {
  // Bars are made without a parent; they belong to the level's canvas to be drawn as UI.
  if (rt::Canvas* canvas = SingletonCanvas::Instance()) Object().SetParent(&canvas->Object(), true);
  SetHealthInfo(maxValue);
}

void HealthBar::OnLateUpdate() {
  rt::SceneObject* followed = target.Get();
  rt::Camera* camera = rt::Camera::Main();
  auto* rect = GetComponent<rt::RectTransform>();
  // Without a target, a camera or a rect the bar keeps its last screen position.
  if (!followed || !camera || !rect) return;
  rt::Vec3 above = followed->GetTransform().Position() + rt::Vec3(0, kHeightAboveTarget, 0);
  rect->SetScreenPosition(camera->WorldToScreenPoint(above));
}

RT_COMPONENT(HealthBar) {
  f.Field("innerImage", &HealthBar::innerImage);
  f.Field("currentHealth", &HealthBar::currentHealth);
  f.Operation("SetHealthInfo", &HealthBar::SetHealthInfo);
}

}  // namespace gridblast
