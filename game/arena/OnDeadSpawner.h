#pragma once
#include <vector>

#include "runtime/core/Component.h"

namespace rt {
class Template;
}

namespace gridblast {

// Leaves a fixed list of objects on the grid cell where its object dies, at every death.
class OnDeadSpawner : public rt::Component {
 public:
  std::vector<rt::Template*> _toSpawn;

  // One copy of every template, in list order, unrotated, on the centre of this object's cell.
  void Spawn();

 protected:
  void OnStart() override;
};

}  // namespace gridblast
