/*
 * Records the canvas of its own object at creation, replacing the one recorded before.
 */
#include "game/foundation/SingletonCanvas.h"

#include "runtime/content/Reflect.h"
#include "runtime/ui/Canvas.h"

namespace gridblast {

rt::Ref<rt::Canvas> SingletonCanvas::instance;

void SingletonCanvas::OnCreate() {
  instance = GetComponentRef<rt::Canvas>();
}

RT_COMPONENT(SingletonCanvas) {}

}  // namespace gridblast
