#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/content/ErrorList.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"

namespace rt {

// A root object of a checked scene and where the scene file places it. The check builds each map
// character once, however large the map, so a root made from the legend stands for every cell of its
// character.
struct PlacedRoot {
  using Cell = std::pair<std::size_t, std::size_t>;  // map row and column, from 0

  SceneObject* object = nullptr;
  std::string where;                               // "include[0]", "objects[2]", "legend.P[1]"
  std::shared_ptr<const std::vector<Cell>> cells;  // the map cells it stands for; none outside the map

  std::size_t Copies() const { return cells ? cells->size() : 1; }
  // Where copy `i` stands: "objects[2]", or "map row 3, column 4" for a map cell.
  std::string Place(std::size_t i) const;
};

// Rules a whole scene keeps beyond what each of its files and fields says, added by the game ("a level
// has one player start"). They run once the check of a scene has found nothing else wrong, so that a
// missing template does not also come back as everything it would have placed. A problem is written
// "place: what is wrong" (or just what is wrong); the scene file's name goes in front of it.
class SceneRules {
 public:
  using Rule = std::function<void(const Json& scene, const std::vector<PlacedRoot>& roots,
                                  std::vector<std::string>& problems)>;
  // For static registration: [[maybe_unused]] static const bool added = rt::SceneRules::Add(...);
  static bool Add(Rule rule);
  static void Check(const Json& scene, const std::vector<PlacedRoot>& roots, const std::string& file,
                    ErrorList& errors);
};

}  // namespace rt
