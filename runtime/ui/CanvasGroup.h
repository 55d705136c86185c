#pragma once
#include "runtime/core/Component.h"

namespace rt {

// Fades its object's user-interface tree as one: every image, label and control in it draws with its
// alpha multiplied by `alpha` (and by any group above). At 0 the tree is left out altogether: it is
// neither drawn nor catches the pointer, while its objects stay active and their logic runs on.
class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
};

}  // namespace rt
