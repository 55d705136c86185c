/*
 * Turns a scene name into a function that builds the scene, in two passes over one parsed
 * document. Prepare maps the name to a file, PrepareFile parses it and tries it in check mode, and
 * the returned function builds it into the real runtime later. An empty function means refusal,
 * with the reasons in the error list.
 */
#include "runtime/content/SceneLoader.h"

#include <filesystem>
#include <memory>

#include "runtime/content/Content.h"
#include "runtime/content/JsonFile.h"
#include "runtime/content/ObjectBuilder.h"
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

std::function<void(Runtime&)> SceneLoader::Prepare(const std::string& name, ErrorList& errors) {
  // The empty test must come first, since name[0] is read last. Two dots in a row are refused
  // anywhere, so "a..b" fails too.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
    errors.Add("no scene named '" + name + "'");
    return {};
  }
  std::string file = std::string(kFolder) + "/" + name + ".json";
  std::error_code ec;  // a name the file system refuses is a scene that is not there
  if (!std::filesystem::is_regular_file(Content::FullPath(file), ec)) {
    errors.Add("no scene named '" + name + "' (there is no " + file + ")");
    return {};
  }
  return PrepareFile(file, errors);
}

std::function<void(Runtime&)> SceneLoader::PrepareFile(const std::string& file, ErrorList& errors) {
  // Shared because the returned function outlives this call and its copies use the same document.
  auto scene = std::make_shared<Json>();
  std::string error;
  if (!ReadJsonFile(Content::FullPath(file), file, *scene, error)) {
    errors.Add(error);
    return {};
  }
  // A list of its own, so errors the caller already holds do not refuse this scene.
  ErrorList found;
  {
    Runtime scratch;
    ObjectBuilder check(scratch, ObjectBuilder::Mode::Check, found);
    check.BuildScene(*scene, file);
    check.Finish();
  }
  errors.Append(found.Lines());
  if (!found.Empty()) return {};
  return [scene, file](Runtime& runtime) {
    ErrorList late;
    ObjectBuilder builder(runtime, ObjectBuilder::Mode::Build, late);
    std::vector<SceneObject*> roots = builder.BuildScene(*scene, file);
    builder.Finish();
    // Waking comes last, after BuildScene has run the deferred object references.
    runtime.Awaken(roots);
    // The check found nothing; anything now comes from a file changed in between.
    for (auto& line : late.Lines()) log::Error("{}", line);
  };
}

}  // namespace rt
