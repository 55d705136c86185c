#include "app/DebugOverlay.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/FrameStats.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

// The readout changes a few times a second, slowly enough to read.
constexpr int kReadoutPeriod = 15;

// The edges of a shape's rotated box (boxes exactly; spheres and capsules by their bounds).
void Outline(const rt::WorldShape& shape, rt::Rgba colour) {
  rt::Vec3 half = shape.halfExtents;
  if (shape.kind != rt::ShapeKind::Box) {
    rt::Vec3 mn, mx;
    shape.Bounds(mn, mx);
    half = (mx - mn) * 0.5f;
  }
  glm::quat rotation = shape.kind == rt::ShapeKind::Box ? shape.rotation : glm::quat(1, 0, 0, 0);
  auto corner = [&](int i) {
    rt::Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return shape.center + rotation * (s * half);
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) rt::Debug::DrawLine(corner(i), corner(i | bit), colour);
}

}  // namespace

void DebugOverlay::BeforeFrame(bool togglePressed) {
  if (togglePressed) {
    shown_ = !shown_;
    renderer_.drawDebugLines = shown_;
    ShowReadout(shown_);
  }
  if (!shown_) return;
  UpdateReadout();
  rt::Physics::ForEachCollider([](rt::Collider& c, const rt::WorldShape& shape) {
    Outline(shape, c.isTrigger ? rt::Rgba(0.3f, 1.0f, 0.4f, 1.0f) : rt::Rgba(1.0f));
  });
  runtime_.DrawDebugShapes();
}

void DebugOverlay::ShowReadout(bool shown) {
  if (!readout_ && shown) BuildReadout();
  if (rt::RectTransform* strip = strip_.Get()) strip->Object().SetActive(shown);
  framesSinceUpdate_ = kReadoutPeriod;  // the figures show at once
}

void DebugOverlay::BuildReadout() {
  rt::SceneObject& root = runtime_.CreateObject("Frame Readout");
  root.SetSurvivesLoads(true);
  auto& canvas = root.AddComponent<rt::Canvas>();
  canvas.referenceResolution = {0, 0};  // one unit, one pixel
  canvas.sortOrder = 1000;              // over every panel
  // A dark strip keeps the figures readable over the sky and the floor alike.
  rt::SceneObject& strip = runtime_.CreateObject("Strip", &root);
  auto& rect = strip.AddComponent<rt::RectTransform>();
  rect.safeArea = true;
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
  auto& shade = strip.AddComponent<rt::Image>();
  shade.color = rt::Rgba(0, 0, 0, 0.55f);
  shade.raycastTarget = false;
  rt::SceneObject& label = runtime_.CreateObject("Text", &strip);
  auto& fill = label.AddComponent<rt::RectTransform>();
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  auto& text = label.AddComponent<rt::Text>();
  text.alignment = rt::TextAlignment::MiddleCenter;
  text.wrap = false;
  text.bold = true;
  text.color = rt::Rgba(1.0f, 0.95f, 0.3f, 1.0f);
  readout_ = text.SelfAs<rt::Text>();
  strip_ = rect.SelfAs<rt::RectTransform>();
  runtime_.Awaken(root);
}

void DebugOverlay::UpdateReadout() {
  rt::Text* text = readout_.Get();
  if (!text || ++framesSinceUpdate_ < kReadoutPeriod) return;
  framesSinceUpdate_ = 0;
  // About 2 % of the screen's height, just under the coin counter's row: readable on a phone and clear
  // of the HUD.
  int size = std::max(18, rt::Screen::Height() / 50);
  text->fontSize = size;
  if (rt::RectTransform* strip = strip_.Get()) {
    strip->sizeDelta = {static_cast<float>(size) * 15.0f, static_cast<float>(size) * 1.5f};
    strip->anchoredPosition = {0, -0.095f * static_cast<float>(rt::Screen::Height())};
  }
  FrameSummary recent = stats_.Recent();
  text->SetText(fmt::format("{:.0f} fps  {:.1f} ms  p95 {:.1f} ms", recent.fps, recent.meanMs, recent.p95Ms));
}

}  // namespace gridblast
