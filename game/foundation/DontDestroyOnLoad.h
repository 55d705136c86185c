#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// Keeps its scene object (with its children) alive across level loads.
class DontDestroyOnLoad : public rt::Component {
 protected:
  void OnCreate() override;
};

}  // namespace gridblast
