/*
 * Registers the group's alpha with reflection under the name "alpha".
 */
#include "runtime/ui/CanvasGroup.h"

#include "runtime/content/Reflect.h"

namespace rt {

RT_COMPONENT(CanvasGroup) {
  f.Field("alpha", &CanvasGroup::alpha);
}

}  // namespace rt
