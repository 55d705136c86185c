/*
 * Looks up the entry for the current level, with the texture and colour getters both going through
 * GetByLevel so that they share its range check. The index is asked for at each call and nothing
 * is cached.
 */
#include "game/arena/MapTextures.h"

#include <fmt/format.h>

#include "game/progression/Levels.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/Texture.h"

namespace gridblast {

RT_RECORD(MapTextures::TextureAndColor) {
  f.Field("texture", &MapTextures::TextureAndColor::texture);
  f.Field("color", &MapTextures::TextureAndColor::color);
  f.Field("music", &MapTextures::TextureAndColor::music);
}

int MapTextures::CurrentLevelIndex() {
  return Levels::RegisteredCurrentLevelIndex();
}

const MapTextures::TextureAndColor* MapTextures::GetByLevel() const {
  int index = CurrentLevelIndex();
  // The index is -1 outside the level list; with three entries, index 3 is refused as well.
  if (index < 0 || index >= static_cast<int>(textures.size())) return nullptr;
  // Points into the vector, so it must not be kept across a change to the list.
  return &textures[static_cast<std::size_t>(index)];
}

rt::Texture* MapTextures::GetTextureByLevel() const {
  const TextureAndColor* entry = GetByLevel();
  return entry ? entry->texture : nullptr;
}

// An empty result lets the caller tell a missing entry from one whose colour is the default white.
std::optional<rt::Rgba> MapTextures::GetColorByLevel() const {
  const TextureAndColor* entry = GetByLevel();
  if (!entry) return std::nullopt;
  return entry->color;
}

// Stops at the first entry without a texture; an empty list passes, and unset music is accepted.
bool MapTextures::Validate(std::string& error) const {
  for (std::size_t i = 0; i < textures.size(); ++i)
    if (!textures[i].texture) {
      error = fmt::format("textures[{}].texture: names no texture; every level needs its box texture", i);
      return false;
    }
  return true;
}

RT_ASSET(MapTextures) {
  f.Field("textures", &MapTextures::textures);
}

}  // namespace gridblast
