#include "runtime/content/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "runtime/content/Content.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/ObjectBuilder.h"
#include "runtime/content/SceneRules.h"
#include "runtime/core/Log.h"

namespace rt {

void SceneLoader::Install(Runtime& runtime) {
  runtime.SetScenePreparer([](const std::string& name, std::string& error) {
    ErrorList errors;
    auto build = Prepare(name, errors);
    if (!build) error = errors.Joined();
    return build;
  });
}

namespace {

// A scene name stays inside the scenes folder.
bool Nameable(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name[0] != '/';
}

std::string FileOf(const std::string& name) {
  return std::string(SceneLoader::kFolder) + "/" + name + ".json";
}

}  // namespace

bool SceneLoader::HasFile(const std::string& name) {
  std::error_code ec;
  return Nameable(name) && std::filesystem::is_regular_file(Content::FullPath(FileOf(name)), ec);
}

std::vector<std::string> SceneLoader::Names() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(Content::FullPath(kFolder), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::function<void(Runtime&)> SceneLoader::Prepare(const std::string& name, ErrorList& errors) {
  if (!Nameable(name)) {
    errors.Add("no scene named '" + name + "'");
    return {};
  }
  std::string file = FileOf(name);
  if (!HasFile(name)) {
    errors.Add("no scene named '" + name + "' (there is no " + file + ")");
    return {};
  }
  return PrepareFile(file, errors);
}

std::function<void(Runtime&)> SceneLoader::PrepareFile(const std::string& file, ErrorList& errors) {
  auto scene = std::make_shared<Json>();
  std::string error;
  if (!ReadJsonFile(Content::FullPath(file), file, *scene, error)) {
    errors.Add(error);
    return {};
  }
  ErrorList found;
  {
    Runtime scratch;
    ObjectBuilder check(scratch, ObjectBuilder::Mode::Check, found);
    check.BuildScene(*scene, file);
    check.Finish();
    if (found.Empty()) SceneRules::Check(*scene, check.Placed(), file, found);
  }
  errors.Append(found.Lines());
  if (!found.Empty()) return {};
  return [scene, file](Runtime& runtime) {
    ErrorList late;
    ObjectBuilder builder(runtime, ObjectBuilder::Mode::Build, late);
    std::vector<SceneObject*> roots = builder.BuildScene(*scene, file);
    builder.Finish();
    runtime.Awaken(roots);
    // The check found nothing; anything now comes from a file changed in between.
    for (auto& line : late.Lines()) log::Error("{}", line);
  };
}

}  // namespace rt
