#pragma once
#include <string>

#include "runtime/core/Asset.h"

namespace rt {

// A data record shipped with the game ("Settings/BombSettings.json"): loaded once by resource path and
// shared by every scene for the whole run. Values written at run time last until the program ends.
class SettingsAsset : public Asset {
 public:
  // Called by the loader and the content checker once every field is set: false, with `error`
  // filled, rejects the asset (and whatever refers to it).
  virtual bool Validate(std::string& /*error*/) const { return true; }
};

}  // namespace rt
