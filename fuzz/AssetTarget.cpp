// Template and asset files as the content loader reads them: a JSON object with a "type" is an asset
// (settings, materials) whose fields are read and checked, one without is a template whose whole tree
// is checked. Every input is also read as a content folder's layers.json. Seeds: the shipped
// templates, settings, materials and layer names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/JsonAssetReader.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/LayerTable.h"
#include "runtime/content/ObjectBuilder.h"
#include "runtime/content/Template.h"

namespace {

void ExpectLines(const std::vector<std::string>& lines, bool refused) {
  if (refused && lines.empty()) fuzz::Broken("a refused file gave no error line");
  for (auto& line : lines)
    if (line.empty() || line.find('\n') != std::string::npos)
      fuzz::Broken("an error is not one line: '" + line + "'");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto layersRoot = fuzz::ScratchDir() / "layers";
  std::filesystem::create_directories(layersRoot);
  fuzz::WriteFile(layersRoot / rt::LayerTable::kFile, data, size);
  rt::LayerTable layers = rt::LayerTable::Read(layersRoot.string());
  ExpectLines(layers.Errors(), false);
  if (layers.Names().size() > rt::LayerTable::kMaxLayers)
    fuzz::Broken("a layer table of " + std::to_string(layers.Names().size()) + " names");

  auto file = fuzz::ScratchDir() / "Fuzz.json";
  fuzz::WriteFile(file, data, size);
  const std::string shown = "Settings/Fuzz.json";
  rt::Json json;
  std::string error;
  if (!rt::ReadJsonFile(file.string(), shown, json, error)) {
    ExpectLines({error}, true);
    return 0;
  }
  if (json.is_object() && !json.contains("type")) {
    rt::Template t(std::move(json), shown, "Fuzz");
    ExpectLines(rt::CheckTemplate(t), false);
    return 0;
  }
  rt::ErrorList errors;
  rt::JsonAssetReader reader(shown, errors);
  std::unique_ptr<rt::Asset> asset = reader.Create(json);
  if (!asset) {
    ExpectLines(errors.Lines(), true);
    return 0;
  }
  bool ok = reader.ReadFields(*asset, json);
  ExpectLines(errors.Lines(), !ok);
  return 0;
}
