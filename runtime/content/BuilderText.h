/*
 * Holds the key lists for objects, scenes and listeners, and small helpers that list component
 * types, split slash-separated paths and put positions and counts into words. Nothing here keeps
 * state beyond the constant lists.
 */
#pragma once
// Small pieces of text the object builder's files share: key lists, paths and counted words.
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"

namespace rt::builder {

inline const std::vector<std::string> kObjectKeys = {"name",     "active",   "layer",         "position",
                                                     "rotation", "scale",    "survivesLoads", "components",
                                                     "children", "template", "overrides"};
inline const std::vector<std::string> kSceneKeys = {"include", "objects", "map", "legend", "mapOrigin"};
inline const std::vector<std::string> kListenerKeys = {"target", "call", "args"};

// Filters the whole registry on each call and copies the names, in registry order.
inline std::vector<std::string> ComponentTypeNames() {
  std::vector<std::string> names;
  for (auto* t : TypeRegistry::All())
    if (t->kind == TypeKind::Component) names.push_back(t->name);
  return names;
}

// "a/b/c" -> {"a", "b", "c"}.
inline std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    // Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty part.
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// Rows and columns as a designer counts them, from 1.
inline std::string MapRow(std::size_t row) {
  return "map row " + std::to_string(row + 1);
}
// Row 2 and column 4 read "map row 3, column 5".
inline std::string MapCell(std::size_t row, std::size_t col) {
  return MapRow(row) + ", column " + std::to_string(col + 1);
}

// Zero takes the plural too, as in "0 objects"; only words that add a plain s fit.
inline std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace rt::builder
