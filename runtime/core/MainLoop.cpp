#include "runtime/core/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rt {

#ifdef __EMSCRIPTEN__
namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void OneFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  int code = loop->finish();
  emscripten_force_exit(code);
}
}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  // Lives as long as the page: the caller's stack frame is kept, but never returned to.
  static Loop loop;
  loop = {std::move(frame), std::move(finish)};
  // 0 frames per second: at the browser's display rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(OneFrame, &loop, 0, true);
  return 0;
}
#else
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}
#endif

}  // namespace rt
