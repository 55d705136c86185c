#include "game/foundation/SingletonCanvas.h"

#include "runtime/content/Reflect.h"
#include "runtime/ui/Canvas.h"

namespace gridblast {

rt::Ref<rt::Canvas> SingletonCanvas::instance;

void SingletonCanvas::OnCreate() {
  auto* canvas = GetComponent<rt::Canvas>();
  instance = canvas ? canvas->SelfAs<rt::Canvas>() : rt::Ref<rt::Canvas>();
}

RT_COMPONENT(SingletonCanvas) {}

}  // namespace gridblast
