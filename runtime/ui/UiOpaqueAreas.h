#pragma once
#include <cstddef>
#include <vector>

#include "runtime/ui/UiOrder.h"

namespace rt {

// The parts of the screen that the interface paints over with opaque colour, found before anything
// is drawn: a panel's card, a row's face. Nothing under them shows, so the renderer leaves the scene
// unshaded there and the painter leaves out the parts of lower images they cover. A software
// renderer pays for every pixel of every layer, and a shop of stacked cards over the scene pays
// several times over for most of the screen.
//
// Only untextured images in full colour count (a texture may have holes), and only upright ones
// (a turned card covers no rectangle exactly). Rectangles are whole pixels a pixel inside the image,
// so its anti-aliased edge never counts as cover.
class UiOpaqueAreas {
 public:
  // Pixels from the screen's top-left corner, as the painter counts them; x1 and y1 are excluded.
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool Overlaps(const PixelRect& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
    bool operator==(const PixelRect&) const = default;
  };
  static constexpr std::size_t kMaxPieces = 16;

  // Finds the opaque areas of `nodes`, in their drawing order, on a screen `screenHeight` pixels high.
  void Find(const std::vector<UiOrder::Node>& nodes, float screenHeight);
  // Every area, leaving out those inside another.
  std::vector<PixelRect> Outermost() const;
  // The parts of `box` that no area painted after node `index` covers, as at most kMaxPieces
  // rectangles that do not overlap. Returns false when none of `box` is covered: draw it whole.
  // An empty `pieces` with true means all of it is hidden.
  bool VisiblePieces(std::size_t index, const PixelRect& box, std::vector<PixelRect>& pieces) const;
  bool Any() const { return !areas_.empty(); }

  // `box` without `hole`: the bands above and below the hole and the parts left and right of it.
  static void Subtract(const PixelRect& box, const PixelRect& hole, std::vector<PixelRect>& out);

 private:
  struct Area {
    std::size_t node;
    PixelRect rect;
  };
  std::vector<Area> areas_;
};

}  // namespace rt
