#pragma once
#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The player's bombs: fuse and bomb limit, shared by every level.
class BombSettings : public rt::SettingsAsset {
 public:
  float plantTime = 0;          // declared planting time; nothing reads it
  float timeToExplosion = 2;    // the fuse, from a bomb's first frame to its blast
  float explosionDistance = 2;  // declared blast reach; the blast itself reaches a fixed distance
  int maxBombCount = 3;         // bombs the player may have on the field at once
  int damage = 10;              // declared damage; bombs take theirs from the power upgrade
};

}  // namespace gridblast
