/*
 * Stores surface settings that renderers point at, and duplicates them when one renderer needs its
 * own. The copy lives in a shared_ptr, which lets a renderer later take a share in it through
 * shared_from_this.
 */
#include "runtime/render/Material.h"

#include "runtime/content/Reflect.h"
#include "runtime/render/Texture.h"

namespace rt {

void Material::SetTexture(const std::string& slot, Texture* texture) {
  if (slot == kBaseMap)
    baseMap = texture;
  else
    otherSlots_[slot] = texture;
}

Texture* Material::GetTexture(const std::string& slot) const {
  if (slot == kBaseMap) return baseMap;
  auto it = otherSlots_.find(slot);
  return it == otherSlots_.end() ? nullptr : it->second;
}

// Fields are copied one by one, so a new field must be added here too or copies fall back to its
// default. Textures stay shared, as just their pointers are copied.
std::shared_ptr<Material> Material::Instantiate() const {
  auto copy = std::make_shared<Material>();
  copy->color = color;
  copy->baseMap = baseMap;
  copy->emission = emission;
  copy->tiling = tiling;
  copy->offset = offset;
  copy->transparent = transparent;
  copy->otherSlots_ = otherSlots_;
  copy->isCopy_ = true;
  copy->SetPath(Path().empty() ? "(copy)" : Path() + " (copy)");
  return copy;
}

Material* Material::Default() {
  static Material material;
  return &material;
}

RT_ASSET(Material) {
  f.Field("color", &Material::color);
  f.Field("_BaseMap", &Material::baseMap);
  f.Field("emission", &Material::emission);
  f.Field("tiling", &Material::tiling);
  f.Field("offset", &Material::offset);
  f.Field("transparent", &Material::transparent);
}

}  // namespace rt
