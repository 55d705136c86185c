#include "runtime/ui/UiOpaqueAreas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/SceneObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {

using PixelRect = UiOpaqueAreas::PixelRect;

// The least alpha that the painter's 8-bit colour turns into 255.
constexpr float kOpaqueAlpha = 254.5f / 255.0f;

std::optional<PixelRect> OpaqueRect(const UiOrder::Node& node, float screenHeight) {
  auto* image = node.object->GetComponent<Image>();
  if (!image || !image->IsActiveAndEnabled() || image->texture) return std::nullopt;
  if (std::clamp(image->DrawColor().a, 0.0f, 1.0f) * node.alpha < kOpaqueAlpha) return std::nullopt;
  Vec4 box = image->FillBox();
  if (box.z <= box.x || box.w <= box.y) return std::nullopt;
  std::array<Vec2, 4> q = image->ScreenQuad(*node.rect);
  // Upright: the bottom and top edges level, the sides plumb.
  constexpr float kSlack = 1e-3f;
  if (std::fabs(q[0].y - q[1].y) > kSlack || std::fabs(q[2].y - q[3].y) > kSlack ||
      std::fabs(q[1].x - q[2].x) > kSlack || std::fabs(q[3].x - q[0].x) > kSlack)
    return std::nullopt;
  float left = std::min(q[0].x, q[1].x), right = std::max(q[0].x, q[1].x);
  float bottom = std::min(q[0].y, q[3].y), top = std::max(q[0].y, q[3].y);
  // Whole pixels at least a pixel in from every edge, from the screen's top.
  PixelRect r{int(std::ceil(left)) + 1, int(std::ceil(screenHeight - top)) + 1, int(std::floor(right)) - 1,
              int(std::floor(screenHeight - bottom)) - 1};
  if (r.Empty()) return std::nullopt;
  return r;
}

}  // namespace

void UiOpaqueAreas::Find(const std::vector<UiOrder::Node>& nodes, float screenHeight) {
  areas_.clear();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (auto r = OpaqueRect(nodes[i], screenHeight)) areas_.push_back({i, *r});
}

std::vector<PixelRect> UiOpaqueAreas::Outermost() const {
  std::vector<PixelRect> out;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < areas_.size() && !inside; ++j)
      // Of two equal areas the first is kept.
      inside =
          j != i && areas_[j].rect.Contains(areas_[i].rect) && (areas_[j].rect != areas_[i].rect || j < i);
    if (!inside) out.push_back(areas_[i].rect);
  }
  return out;
}

void UiOpaqueAreas::Subtract(const PixelRect& box, const PixelRect& hole, std::vector<PixelRect>& out) {
  if (!box.Overlaps(hole)) {
    out.push_back(box);
    return;
  }
  int y0 = std::max(box.y0, hole.y0), y1 = std::min(box.y1, hole.y1);
  PixelRect parts[4] = {{box.x0, box.y0, box.x1, y0},
                        {box.x0, y1, box.x1, box.y1},
                        {box.x0, y0, std::max(box.x0, hole.x0), y1},
                        {std::min(box.x1, hole.x1), y0, box.x1, y1}};
  for (const PixelRect& p : parts)
    if (!p.Empty()) out.push_back(p);
}

bool UiOpaqueAreas::VisiblePieces(std::size_t index, const PixelRect& box,
                                  std::vector<PixelRect>& pieces) const {
  pieces.assign(1, box);
  bool covered = false;
  std::vector<PixelRect> next;
  for (const Area& a : areas_) {
    if (a.node <= index || !a.rect.Overlaps(box)) continue;
    next.clear();
    for (const PixelRect& p : pieces) Subtract(p, a.rect, next);
    covered = true;
    pieces.swap(next);
    if (pieces.empty()) return true;
    // Cut into too many bits, the image is cheaper drawn whole than in one call per bit.
    if (pieces.size() > kMaxPieces) {
      pieces.assign(1, box);
      return false;
    }
  }
  return covered;
}

}  // namespace rt
