#include "game/progression/ArrowToPortal.h"

#include <algorithm>
#include <cmath>

#include "game/progression/GameEnd.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/RectTransform.h"

namespace gridblast {
namespace {

// Lower bound first, so a screen narrower than both margins still gives a definite answer.
float ClampInside(float v, float size, float margin) {
  if (v < margin) return margin;
  if (v > size - margin) return size - margin;
  return v;
}

}  // namespace

void ArrowToPortal::OnStart() {
  rectTransform = GetComponentRef<rt::RectTransform>();
}

void ArrowToPortal::OnUpdate() {
  rt::RectTransform* rect = rectTransform.Get();
  GameEnd* portal = GameEnd::Instance();
  rt::Camera* camera = rt::Camera::Main();
  if (!rect || !portal || !camera) return;

  rt::Vec3 s = camera->WorldToScreenPoint(portal->Position());
  rt::Vec3 p = rect->ScreenPosition();
  rt::Vec3 d = rt::SafeNormalize(s - p);

  // The angle from screen up to the direction, turned clockwise when the portal lies to the right.
  float angle = std::acos(std::clamp(d.y, -1.0f, 1.0f));
  float sign = d.x >= 0 ? 1.0f : -1.0f;
  rect->rotation = angle * -57.29578f * sign;

  float t = std::clamp(rt::Time::DeltaTime(), 0.0f, 1.0f);
  rt::Vec3 next = p + (s - p) * t;
  next.x = ClampInside(next.x, static_cast<float>(rt::Screen::Width()), kEdgeMargin);
  next.y = ClampInside(next.y, static_cast<float>(rt::Screen::Height()), kEdgeMargin);
  rect->SetScreenPosition(next);
}

RT_COMPONENT(ArrowToPortal) {}

}  // namespace gridblast
