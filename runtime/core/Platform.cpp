/*
 * Answers whether the build targets a desktop from macros fixed at compile time, unless an
 * override set at run time takes the answer's place.
 */
#include "runtime/core/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rt {
namespace {

constexpr bool kBuiltForDesktop =
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    false;
#else
    true;
#endif

std::optional<bool> overridden;

}  // namespace

bool Platform::Desktop() {
  return overridden.value_or(kBuiltForDesktop);
}

void Platform::OverrideDesktop(std::optional<bool> desktop) {
  overridden = desktop;
}

}  // namespace rt
