#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/content/SettingsAsset.h"
#include "runtime/core/Types.h"

namespace rt {
class AudioClip;
class Texture;
}  // namespace rt

namespace gridblast {

// The look of each level: its box texture and its floor colour, by the level's position in the level
// list, and the music loop of its theme (LevelMusic). There is no wrap-around: a level needs an entry
// of its own.
class MapTextures : public rt::SettingsAsset {
 public:
  struct TextureAndColor {
    rt::Texture* texture = nullptr;  // the box texture of that level
    rt::Rgba color{1, 1, 1, 1};      // the floor colour of that level
    rt::AudioClip* music = nullptr;  // the background loop of that level; may be unset (silence)
  };

  std::vector<TextureAndColor> textures;  // entry n for level index n

  // The entry of the level being played; nullptr when the active scene is not in the level list, no
  // level list is registered, or the list of entries is too short.
  const TextureAndColor* GetByLevel() const;
  // The texture of that entry (nullptr without one).
  rt::Texture* GetTextureByLevel() const;
  // The colour of that entry (nothing without one).
  std::optional<rt::Rgba> GetColorByLevel() const;
  // The level list's index of the active scene, read afresh at each call; -1 when it is not a level.
  static int CurrentLevelIndex();

  // Refuses an entry that names no texture.
  bool Validate(std::string& error) const override;
};

}  // namespace gridblast
