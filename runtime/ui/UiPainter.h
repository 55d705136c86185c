#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Types.h"
#include "runtime/ui/UiOpaqueAreas.h"
#include "runtime/ui/UiOrder.h"

struct ImDrawList;
struct ImVec2;

namespace rt {

class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class Texture;
class Toggle;
class UiFonts;

// Turns user-interface objects into Dear ImGui draw commands: images (with texture and fill), labels,
// and the controls that draw themselves (slider, toggle, text field). Screen points come in from the
// bottom-left; ImGui counts from the top-left.
class UiPainter {
 public:
  using TextureId = std::function<void*(const Texture*)>;
  UiPainter(ImDrawList& list, const UiFonts& fonts, float screenHeight, TextureId textureId, double realTime);

  // Draws what the object shows: its image, then its control, then its label. `order` is the node's
  // place in the drawing order.
  void Paint(const UiOrder::Node& node, std::size_t order);
  // Parts of images that opaque areas painted later would cover are left out (nullptr: none are).
  void SetOpaqueAreas(const UiOpaqueAreas* areas) { areas_ = areas; }

 private:
  ImVec2 Point(Vec2 screenPoint) const;
  // A colour as ImGui packs it, faded by the node's group alpha.
  unsigned Ink(Rgba color) const;
  void PaintImage(const Image& image, const RectTransform& rect);
  void PaintText(const Text& text, const RectTransform& rect);
  void PaintSlider(const Slider& slider, const RectTransform& rect);
  void PaintToggle(const Toggle& toggle, const RectTransform& rect);
  void PaintInputField(const InputField& field, const RectTransform& rect);
  // Lines of text laid out in a screen box (ImGui coordinates) with alignment factors.
  void PaintLines(const std::string& text, float pixelSize, bool bold, bool wrap, Rgba color, ImVec2 boxMin,
                  ImVec2 boxMax, Vec2 align);

  ImDrawList& list_;
  const UiFonts& fonts_;
  float screenHeight_;
  TextureId textureId_;
  double realTime_;
  float alpha_ = 1;
  std::size_t order_ = 0;
  const UiOpaqueAreas* areas_ = nullptr;
  std::vector<UiOpaqueAreas::PixelRect> pieces_;
};

}  // namespace rt
