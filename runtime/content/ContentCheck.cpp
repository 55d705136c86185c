/*
 * Walks a content folder and runs every file through the loading path that fits it, gathering the
 * errors in one list. The loaders read from the global content root, so CheckContent points that
 * root at the folder for the length of the check and then puts the old one back. CheckFile chooses
 * the path by place and extension: the layer table, scenes, other JSON, or files with a registered
 * loader.
 */
#include "runtime/content/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "runtime/content/Content.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/SceneLoader.h"

namespace fs = std::filesystem;

namespace rt {
namespace {

void CheckFile(const std::string& rel, ErrorList& errors) {
  std::string ext = fs::path(rel).extension().string();
  // The top folder: "scenes/a.json" gives "scenes", while a file directly in the root gives its
  // own name.
  std::string first = rel.substr(0, rel.find('/'));
  if (rel == LayerTable::kFile) {
    errors.Append(Content::Layers().Errors());
    return;
  }
  if (ext == ".json" && first == SceneLoader::kFolder) {
    SceneLoader::PrepareFile(rel, errors);
    return;
  }
  if (ext == ".json" && first != "templates") {
    // Outside templates/ a file without "type" is most likely a settings asset that forgot it.
    Json data;
    std::string error;
    if (!ReadJsonFile(Content::FullPath(rel), rel, data, error)) {
      errors.Add(error);
      return;
    }
    if (data.is_object() && !data.contains("type")) {
      errors.Add(rel +
                 ": no \"type\": an asset names its type, as in {\"type\": \"BombSettings\", ...} "
                 "(templates live under templates/)");
      return;
    }
  }
  if (ext != ".json" && !AssetLoaders::FindByExtension(ext)) return;
  std::string problem;
  std::vector<std::string> fileErrors;
  // Asking for the base type Asset accepts whatever the file turns out to hold.
  Asset* a = Content::LoadAsset(typeid(Asset), rel, problem, fileErrors);
  errors.Append(fileErrors);
  // The general problem is added only when the file gave no lines of its own, which would already
  // say what is wrong.
  if (!a && fileErrors.empty()) errors.Add(rel + ": " + problem);
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& dir) {
  std::error_code status;
  if (!fs::is_directory(dir, status)) return {dir + ": no such content folder"};
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      // Skips the whole tree under a hidden folder; continue alone would pass over the folder but
      // still enter it.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dir).generic_string());
  }
  // Directory iteration has no defined order; sorting makes the report the same on every run.
  std::sort(files.begin(), files.end());

  std::string savedRoot = Content::Root();
  Content::SetRoot(dir);
  ErrorList errors;
  // A missing layer file is not in the list, so CheckFile would not get to it. When it exists, its
  // errors are added in its turn instead.
  if (!fs::exists(fs::path(dir) / LayerTable::kFile)) errors.Append(Content::Layers().Errors());
  for (auto& rel : files) CheckFile(rel, errors);
  Content::SetRoot(savedRoot);
  return errors.Lines();
}

int RunContentCheck(const std::string& dir) {
  std::string root = dir.empty() ? Content::Root() : dir;
  std::vector<std::string> errors = CheckContent(root);
  for (auto& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
  if (errors.empty()) {
    std::printf("%s: content is fine\n", root.c_str());
    return 0;
  }
  std::printf("%s: %zu content error%s\n", root.c_str(), errors.size(), errors.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace rt
