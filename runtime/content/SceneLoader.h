#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/content/ErrorList.h"
#include "runtime/core/Runtime.h"

namespace rt {

// Data scenes: scene "Level1" is scenes/Level1.json under the content root.
//   {"include": "templates/Rig",                        shared camera, canvas and managers
//    "objects": [{"template": "templates/Portal", "position": [5.5, 0.5, 9.5]},
//                {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]}],
//    "map": ["#####",
//            "#P.B#",
//            "#####"],
//    "legend": {"#": "templates/Wall", "B": "templates/Box", "P": ["templates/Floor", "templates/Player"]},
//    "mapOrigin": [0, 0, 0]}
// Objects are made in that order: included templates, "objects", then the map cells row by row (see
// ObjectBuilder::BuildMap for where cells go). A load first builds the whole scene into a scratch
// runtime to find every error, then applies the SceneRules the game added; a scene with errors is
// refused whole and the current scene stays. Files nest lists and objects at most kMaxJsonDepth deep
// (JsonFile.h), and objects stand inside each other at most ObjectBuilder::kMaxObjectDepth deep.
class SceneLoader {
 public:
  static constexpr const char* kFolder = "scenes";

  // Serves the runtime's scene loads from the content folder (scenes built by code still come first).
  static void Install(Runtime& runtime);
  // Reads and checks scene `name`; returns what builds it, or nothing, with every error in `errors`.
  static std::function<void(Runtime&)> Prepare(const std::string& name, ErrorList& errors);
  // The same for a scene file given by its path under the content root ("scenes/Level1.json").
  static std::function<void(Runtime&)> PrepareFile(const std::string& file, ErrorList& errors);
  // Whether the content root has a scene file for `name` (whether it loads is that file's own check).
  static bool HasFile(const std::string& name);
  // The names of every scene file under the content root, sorted.
  static std::vector<std::string> Names();
};

}  // namespace rt
