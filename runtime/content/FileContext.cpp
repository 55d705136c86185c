#include "runtime/content/FileContext.h"

#include "runtime/content/Content.h"
#include "runtime/content/NameHint.h"

namespace rt {

std::string FileContext::PathText() const {
  std::string path;
  for (auto& s : path_) {
    if (!path.empty() && s[0] != '[') path += '.';
    path += s;
  }
  return path;
}

std::string FileContext::Where() const {
  std::string where = file_;
  std::string path = PathText();
  if (!path.empty()) where += ": " + path;
  return where;
}

void FileContext::Error(const std::string& message) {
  ++errorCount_;
  errors_.Add(Where() + ": " + message);
}

Asset* FileContext::LoadAsset(std::type_index type, const std::string& path) {
  std::string problem;
  std::vector<std::string> fileErrors;
  Asset* a = Content::LoadAsset(type, path, problem, fileErrors);
  errors_.Append(fileErrors);
  if (!a) Error(problem);
  return a;
}

int FileContext::LayerIndex(const std::string& name) {
  const LayerTable& layers = Content::Layers();
  errors_.Append(layers.Errors());
  int i = layers.Index(name);
  if (i < 0) Error("unknown layer '" + name + "'" + NameHint(name, layers.Names()));
  return i;
}

}  // namespace rt
