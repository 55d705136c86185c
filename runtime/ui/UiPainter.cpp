#include "runtime/ui/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include <imgui.h>

#include "runtime/core/SceneObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UiFonts.h"

namespace rt {
namespace {

ImU32 Color(Rgba c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

struct Box {
  ImVec2 min, max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
};

}  // namespace

UiPainter::UiPainter(ImDrawList& list, const UiFonts& fonts, float screenHeight, TextureId textureId,
                     double realTime)
    : list_(list),
      fonts_(fonts),
      screenHeight_(screenHeight),
      textureId_(std::move(textureId)),
      realTime_(realTime) {}

ImU32 UiPainter::Ink(Rgba c) const {
  c.a *= alpha_;
  return Color(c);
}

ImVec2 UiPainter::Point(Vec2 p) const {
  return ImVec2(p.x, screenHeight_ - p.y);
}

void UiPainter::Paint(const UiOrder::Node& node, std::size_t order) {
  const SceneObject& o = *node.object;
  const RectTransform& rect = *node.rect;
  alpha_ = node.alpha;
  order_ = order;
  auto live = [](const Component* c) { return c && c->IsActiveAndEnabled(); };
  if (auto* image = o.GetComponent<Image>(); live(image)) PaintImage(*image, rect);
  if (auto* slider = o.GetComponent<Slider>(); live(slider)) PaintSlider(*slider, rect);
  if (auto* toggle = o.GetComponent<Toggle>(); live(toggle)) PaintToggle(*toggle, rect);
  if (auto* field = o.GetComponent<InputField>(); live(field)) PaintInputField(*field, rect);
  if (auto* text = o.GetComponent<Text>(); live(text)) PaintText(*text, rect);
}

void UiPainter::PaintImage(const Image& image, const RectTransform& rect) {
  Rgba color = image.DrawColor();
  if (color.a <= 0) return;
  Vec4 box = image.FillBox();
  if (box.z <= box.x || box.w <= box.y) return;
  // Corners counter-clockwise on the screen from the bottom-left; texture rows run from the top.
  std::array<Vec2, 4> quad = image.ScreenQuad(rect);
  ImVec2 p[4] = {Point(quad[0]), Point(quad[1]), Point(quad[2]), Point(quad[3])};
  void* texture = image.texture ? textureId_(image.texture) : nullptr;
  auto draw = [&] {
    if (texture)
      list_.AddImageQuad(texture, p[0], p[1], p[2], p[3], ImVec2(box.x, 1 - box.y), ImVec2(box.z, 1 - box.y),
                         ImVec2(box.z, 1 - box.w), ImVec2(box.x, 1 - box.w), Ink(color));
    else
      list_.AddQuadFilled(p[0], p[1], p[2], p[3], Ink(color));
  };
  if (!areas_ || !areas_->Any()) return draw();
  // The pixels the quad touches, its anti-aliased rim included.
  ImVec2 lo = p[0], hi = p[0];
  for (const ImVec2& c : p) {
    lo = ImVec2(std::min(lo.x, c.x), std::min(lo.y, c.y));
    hi = ImVec2(std::max(hi.x, c.x), std::max(hi.y, c.y));
  }
  UiOpaqueAreas::PixelRect bounds{int(std::floor(lo.x)) - 1, int(std::floor(lo.y)) - 1,
                                  int(std::ceil(hi.x)) + 1, int(std::ceil(hi.y)) + 1};
  if (!areas_->VisiblePieces(order_, bounds, pieces_)) return draw();
  // The same quad once per piece left in sight, each cut to its piece, so no edge is drawn twice. An
  // upright quad is cut on the spot, its texture coordinates with it; a turned one is clipped by the
  // GPU, which a software rasteriser pays for with memory for every rectangle of the frame.
  bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  for (const auto& piece : pieces_) {
    ImVec2 from(std::max(lo.x, float(piece.x0)), std::max(lo.y, float(piece.y0)));
    ImVec2 to(std::min(hi.x, float(piece.x1)), std::min(hi.y, float(piece.y1)));
    if (!upright) {
      list_.PushClipRect(ImVec2(float(piece.x0), float(piece.y0)), ImVec2(float(piece.x1), float(piece.y1)),
                         true);
      draw();
      list_.PopClipRect();
    } else if (to.x > from.x && to.y > from.y) {
      if (!texture) {
        // Wider on the quad's own edges by the anti-aliased rim the whole quad has there (half a pixel),
        // less a hair: a pixel the rim covers in part is filled, one it only touches is not.
        constexpr float rim = 0.49f;
        ImVec2 rimFrom(std::max(lo.x - rim, float(piece.x0)), std::max(lo.y - rim, float(piece.y0)));
        ImVec2 rimTo(std::min(hi.x + rim, float(piece.x1)), std::min(hi.y + rim, float(piece.y1)));
        list_.AddRectFilled(rimFrom, rimTo, Ink(color));
        continue;
      }
      // Texture coordinates run linearly from the quad's left to right and bottom to top.
      auto uv = [&](float x, float y) {
        return ImVec2(box.x + (x - p[0].x) / (p[1].x - p[0].x) * (box.z - box.x),
                      1 - box.y - (y - p[0].y) / (p[3].y - p[0].y) * (box.w - box.y));
      };
      list_.AddImageQuad(texture, ImVec2(from.x, to.y), ImVec2(to.x, to.y), ImVec2(to.x, from.y),
                         ImVec2(from.x, from.y), uv(from.x, to.y), uv(to.x, to.y), uv(to.x, from.y),
                         uv(from.x, from.y), Ink(color));
    }
  }
}

void UiPainter::PaintLines(const std::string& text, float pixelSize, bool bold, bool wrap, Rgba color,
                           ImVec2 boxMin, ImVec2 boxMax, Vec2 align) {
  if (text.empty() || pixelSize <= 0.5f || color.a <= 0) return;
  ImFont* font = fonts_.Pick(pixelSize, bold, text);
  if (!font) return;
  float width = boxMax.x - boxMin.x;
  float scale = pixelSize / font->FontSize;
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* s = text.c_str();
  const char* end = s + text.size();
  for (;;) {
    const char* nl = std::find(s, end, '\n');
    const char* b = s;
    while (wrap && width > 0 && b < nl) {
      const char* brk = font->CalcWordWrapPositionA(scale, b, nl, width);
      if (brk >= nl) break;
      if (brk == b) ++brk;  // a word wider than the box still moves on
      lines.push_back({b, brk});
      b = brk;
      while (b < nl && *b == ' ') ++b;
    }
    lines.push_back({b, nl});
    if (nl == end) break;
    s = nl + 1;
  }
  float height = pixelSize * float(lines.size());
  float y = boxMin.y + (boxMax.y - boxMin.y - height) * align.y;
  ImU32 c = Ink(color);
  for (auto& l : lines) {
    float w = font->CalcTextSizeA(pixelSize, FLT_MAX, 0, l.begin, l.end).x;
    float x = boxMin.x + (width - w) * align.x;
    list_.AddText(font, pixelSize, ImVec2(std::round(x), std::round(y)), c, l.begin, l.end);
    y += pixelSize;
  }
}

namespace {
Box ScreenBox(const RectTransform& rect, float screenHeight) {
  auto corners = rect.ScreenCorners();
  Box b{{FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
  for (Vec2 c : corners) {
    ImVec2 p(c.x, screenHeight - c.y);
    b.min = ImVec2(std::min(b.min.x, p.x), std::min(b.min.y, p.y));
    b.max = ImVec2(std::max(b.max.x, p.x), std::max(b.max.y, p.y));
  }
  return b;
}
}  // namespace

void UiPainter::PaintText(const Text& text, const RectTransform& rect) {
  // Labels are laid out upright in the box that holds their rect.
  Box b = ScreenBox(rect, screenHeight_);
  PaintLines(text.text, float(text.fontSize) * rect.ScreenScale(), text.bold, text.wrap, text.DrawColor(),
             b.min, b.max, text.AlignmentFactors());
}

void UiPainter::PaintSlider(const Slider& slider, const RectTransform& rect) {
  Box b = ScreenBox(rect, screenHeight_);
  float h = b.Height();
  float radius = h * 0.5f;
  Rgba tint = slider.CurrentTint();
  float left = b.min.x + radius, right = b.max.x - radius;
  float cy = (b.min.y + b.max.y) * 0.5f;
  float track = std::max(2.0f, h * 0.3f);
  float x = left + (right - left) * slider.NormalizedValue();
  list_.AddRectFilled(ImVec2(left, cy - track / 2), ImVec2(right, cy + track / 2),
                      Ink(slider.backgroundColor * tint), track / 2);
  list_.AddRectFilled(ImVec2(left, cy - track / 2), ImVec2(x, cy + track / 2), Ink(slider.fillColor * tint),
                      track / 2);
  list_.AddCircleFilled(ImVec2(x, cy), radius * 0.9f, Ink(slider.handleColor * tint), 32);
}

void UiPainter::PaintToggle(const Toggle& toggle, const RectTransform& rect) {
  Box b = ScreenBox(rect, screenHeight_);
  float side = std::min(b.Height(), b.Width());
  ImVec2 min(b.min.x, b.min.y + (b.Height() - side) * 0.5f);
  ImVec2 max(min.x + side, min.y + side);
  Rgba tint = toggle.CurrentTint();
  list_.AddRectFilled(min, max, Ink(toggle.boxColor * tint), side * 0.12f);
  if (!toggle.isOn) return;
  // A tick: from the left middle down to the bottom third, then up to the top right.
  ImVec2 pts[3] = {ImVec2(min.x + side * 0.22f, min.y + side * 0.52f),
                   ImVec2(min.x + side * 0.42f, min.y + side * 0.72f),
                   ImVec2(min.x + side * 0.78f, min.y + side * 0.28f)};
  list_.AddPolyline(pts, 3, Ink(toggle.checkColor * tint), 0, std::max(2.0f, side * 0.14f));
}

void UiPainter::PaintInputField(const InputField& field, const RectTransform& rect) {
  Box b = ScreenBox(rect, screenHeight_);
  float px = float(field.fontSize) * rect.ScreenScale();
  float pad = px * 0.3f;
  ImVec2 min(b.min.x + pad, b.min.y), max(b.max.x - pad, b.max.y);
  bool empty = field.text.empty();
  Rgba color = field.textColor * field.CurrentTint();
  if (empty) color.a *= 0.5f;
  PaintLines(empty ? field.placeholder : field.text, px, false, false, color, min, max, {0, 0.5f});
  bool caretOn = std::fmod(realTime_, 1.0) < 0.5;
  if (field.IsFocused() && caretOn) {
    float w = 0;
    if (ImFont* font = fonts_.Pick(px, false, field.text); font && !empty)
      w = font->CalcTextSizeA(px, FLT_MAX, 0, field.text.c_str()).x;
    float cy = (b.min.y + b.max.y) * 0.5f;
    list_.AddLine(ImVec2(min.x + w + 1, cy - px * 0.5f), ImVec2(min.x + w + 1, cy + px * 0.5f),
                  Ink(field.textColor), std::max(1.0f, px * 0.06f));
  }
}

}  // namespace rt
