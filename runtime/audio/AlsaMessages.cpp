#include "runtime/audio/AlsaMessages.h"

// ALSA is Linux's; a browser (or another system) has no such library to quiet.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define RT_HAS_ALSA 1
#include <dlfcn.h>
#endif

#include <cstdarg>
#include <cstdio>

#include "runtime/core/Log.h"

namespace rt {
#ifdef RT_HAS_ALSA
namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetHandler = int (*)(AlsaErrorHandler);

void ToDebugLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log::Debug("audio: ALSA {}:{} ({}): {}", file ? file : "?", line, function ? function : "?", text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // Never closed: were the library unloaded and loaded again by SDL, the handler would be gone.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToDebugLog);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace rt
