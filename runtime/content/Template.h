#pragma once
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"
#include "runtime/core/Asset.h"

namespace rt {

// An object tree in data ("templates/Bomb.json"), instantiated whole by rt::Instantiate or placed by
// scenes and other templates. One object of the tree:
//   {"name": "Bomb", "layer": "Bomb", "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0],
//    "scale": 1, "survivesLoads": false,
//    "components": [{"type": "SphereCollider", "radius": 0.45}, {"type": "Bomb", "enabled": false}],
//    "children": [{"name": "Body", "position": [0, 0.5, 0], "components": [...]}]}
// An object may instead be an instance of another template, with changes:
//   {"template": "templates/Zombie", "name": "Boss", "position": [3.5, 0.5, 2.5],
//    "overrides": {"Health": {"maxHP": 300},                 component on the instance's root
//                  "Body/MeshRenderer": {"color": "#ff0000"}, component on the child Body
//                  "Body/BoxCollider[1]": {"size": [1, 2, 1]}, the second BoxCollider there
//                  "Body/Hat": {"active": false}},           object keys of the child Body/Hat
//    "components": [...], "children": [...]}                 added to the instance's root
// "rotation" is Euler degrees (or one number: the heading); "scale" a vector or one number. Object
// references in fields are paths inside the same file: from the template's root ("Body/Hat"), or
// relative to the object holding the field ("." itself, "./Body", "../Sibling").
class Template : public Asset {
 public:
  // `file` names the data in error lines; `name` is the root's name when the data gives none.
  Template(Json data, std::string file, std::string name);

  const Json& Data() const { return data_; }
  const std::string& File() const { return file_; }
  const std::string& Name() const { return name_; }
  // False once a check of the tree found errors (the loader then refuses references to it).
  bool Valid() const { return valid_; }
  const std::vector<std::string>& Errors() const { return errors_; }
  void SetCheckResult(std::vector<std::string> errors);

 private:
  Json data_;
  std::string file_;
  std::string name_;
  bool valid_ = true;
  std::vector<std::string> errors_;
};

}  // namespace rt
