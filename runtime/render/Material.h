#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/core/Asset.h"
#include "runtime/core/Types.h"

namespace rt {

class Texture;

// How a surface looks: a main colour times the texture in the slot "_BaseMap", plus an emission that
// light and shadow do not touch. A material is shared: every renderer that uses it shows a change at
// once. A per-object copy (MeshRenderer::OwnMaterial) is made with Instantiate.
class Material : public Asset, public std::enable_shared_from_this<Material> {
 public:
  static constexpr const char* kBaseMap = "_BaseMap";

  Rgba color{1, 1, 1, 1};
  Texture* baseMap = nullptr;
  Rgba emission{0, 0, 0, 0};
  // Scale and offset of the texture coordinates of the base map.
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  // Drawn with alpha blending after the opaque objects, without casting shadows.
  bool transparent = false;

  // Named slots, for code that addresses textures by name; "_BaseMap" is the base map.
  void SetTexture(const std::string& slot, Texture* texture);
  Texture* GetTexture(const std::string& slot) const;

  // A copy owned by whoever holds it; a copy of a copy is a copy too.
  std::shared_ptr<Material> Instantiate() const;
  bool IsCopy() const { return isCopy_; }

  // The white, untextured material of renderers that name none.
  static Material* Default();

 private:
  std::map<std::string, Texture*> otherSlots_;
  bool isCopy_ = false;
};

}  // namespace rt
