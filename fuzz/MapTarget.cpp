// ASCII level maps: the input's lines are the "map" rows of a level that uses the shared rig and every
// legend character of the shipped levels, checked and played for a moment when the check passes.
// Seeds: the shipped levels' maps.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/PlayScene.h"
#include "runtime/content/Content.h"
#include "runtime/content/JsonFile.h"

namespace {

rt::Json& Frame() {
  static rt::Json scene;
  return scene;
}

// The rig of the first level and the legend of all of them (a character keeps the meaning of the
// first level that uses it).
rt::Json MakeFrame() {
  rt::Json scene = rt::Json::object();
  rt::Json legend = rt::Json::object();
  for (int n = 1;; ++n) {
    auto file =
        std::filesystem::path(rt::Content::Root()) / "scenes" / ("Level" + std::to_string(n) + ".json");
    if (!std::filesystem::exists(file)) break;
    rt::Json level;
    std::string error;
    if (!rt::ReadJsonFile(file.string(), file.string(), level, error)) fuzz::Broken(error);
    if (!scene.contains("include")) scene["include"] = level.at("include");
    for (auto& [symbol, entry] : level.at("legend").items())
      if (!legend.contains(symbol)) legend[symbol] = entry;
  }
  if (legend.empty()) fuzz::Broken("no shipped levels under " + rt::Content::Root());
  scene["legend"] = legend;
  return scene;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  Frame() = MakeFrame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::Json rows = rt::Json::array();
  std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(row);
    start = end + 1;
  }
  rt::Json scene = Frame();
  scene["map"] = rows;
  auto file = fuzz::ScratchDir() / "Map.json";
  // Bytes that are not UTF-8 become U+FFFD, as an editor saving the file would write them.
  fuzz::WriteFile(file, scene.dump(1, ' ', false, rt::Json::error_handler_t::replace));
  fuzz::CheckAndPlay(file, 30);
  return 0;
}
