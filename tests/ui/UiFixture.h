/*
 * Provides a runtime with input, an event system and one canvas that tests drive frame by frame. A
 * test builds rects with AddRect, passes input text to Script and then calls Frames. A PointerLog
 * added to an object turns the handler calls it gets into strings such as "area drag 0 10,0",
 * stored in a vector the test owns.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "runtime/core/Runtime.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/PointerHandlers.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace rt::test {

// Writes down every pointer event its object receives, with the touch count at the release.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  explicit PointerLog(std::vector<std::string>* out) : out_(out) {}
  void OnPointerDown(const PointerEventData& d) override { Write(fmt::format("down {}", d.finger)); }
  void OnPointerUp(const PointerEventData& d) override {
    // The lifted finger still counts here: a lone tap logs "touches 1", and lifting one of two
    // fingers logs "touches 2".
    Write(fmt::format("up {} touches {}", d.finger, InputSystem::Current()->TouchCount()));
  }
  void OnPointerClick(const PointerEventData& d) override { Write(fmt::format("click {}", d.finger)); }
  void OnBeginDrag(const PointerEventData& d) override { Write(fmt::format("begin {}", d.finger)); }
  void OnDrag(const PointerEventData& d) override {
    // Whole-pixel deltas print without decimals, as in "30,0", and the expected strings depend on
    // that.
    Write(fmt::format("drag {} {},{}", d.finger, d.delta.x, d.delta.y));
  }
  void OnEndDrag(const PointerEventData& d) override { Write(fmt::format("end {}", d.finger)); }

 private:
  // The object's name in front lets several logs share one vector and still be told apart.
  void Write(const std::string& s) { out_->push_back(Object().Name() + " " + s); }
  std::vector<std::string>* out_;
};

// A 1080 x 1920 screen with a canvas at one unit per pixel.
struct UiFixture {
  // Members are built in this order and destroyed in reverse. The input system needs the runtime,
  // and the event system needs both, so the order must stay.
  Runtime runtime;
  InputSystem input{runtime};
  EventSystem events{runtime, &input};
  SceneObject* canvas = nullptr;

  UiFixture() {
    // The screen size is shared between tests, so setting it here clears whatever an earlier one
    // left.
    Screen::SetSize(1080, 1920);
    canvas = &runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceResolution = {0, 0};
  }

  // A child rect of `parent` (the canvas if null): anchored at the parent's centre unless stretched.
  RectTransform& AddRect(const std::string& name, Vec2 size, Vec2 position = {0, 0},
                         SceneObject* parent = nullptr, bool stretch = false) {
    SceneObject& o = runtime.CreateObject(name, parent ? parent : canvas);
    auto& r = o.AddComponent<RectTransform>();
    if (stretch) {
      // Anchors on opposite corners with no extra size match the parent's rect exactly; size and
      // position are ignored.
      r.anchorMin = {0, 0};
      r.anchorMax = {1, 1};
      r.sizeDelta = {0, 0};
    } else {
      r.sizeDelta = size;
      r.anchoredPosition = position;
    }
    return r;
  }

  void Script(const std::string& text) {
    InputScript s;
    std::string error;
    // Throwing makes a malformed script fail the test instead of running it without input.
    if (!s.Parse(text, "test", error)) throw std::runtime_error(error);
    input.SetScript(std::move(s));
  }
  void Frames(int n) {
    // Frame numbers carry on between calls: Frames(2) plays script frames 0 and 1, and a following
    // Frames(3) starts at 2.
    for (int i = 0; i < n; ++i) runtime.Frame();
  }
};

}  // namespace rt::test
