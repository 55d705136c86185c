#pragma once
#include <memory>
#include <string>

#include "runtime/content/FileContext.h"

namespace rt {

// Reads an asset written as JSON: {"type": "BombSettings", "timeToExplosion": 2, "maxBombCount": 3}.
// Fields not given keep the defaults of the type.
class JsonAssetReader : public FileContext {
 public:
  JsonAssetReader(std::string file, ErrorList& errors) : FileContext(errors) { file_ = std::move(file); }

  // The asset of the type that `data` names, with default fields; nullptr (and an error) if it names
  // no asset type.
  std::unique_ptr<Asset> Create(const Json& data);
  // Sets the fields from `data`, then lets the asset check itself. False if anything was wrong.
  bool ReadFields(Asset& asset, const Json& data);

  void Defer(std::function<void(LoadContext&)> fixup) override { fixup(*this); }
  SceneObject* ResolveObject(const std::string& path) override;
  std::function<void(const Json&)> ResolveCall(const Json& listener) override;
};

}  // namespace rt
