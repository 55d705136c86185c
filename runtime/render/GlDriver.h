#pragma once

namespace rt {

// Under AddressSanitizer, keeps the GL driver's libraries (Mesa's DRI or gallium driver, its EGL and
// GLX vendor libraries, LLVM) mapped until the process ends, so that the leak check at exit sees the
// driver's caches from its own globals and can name its frames for the suppressions in
// tests/lsan.supp. Without it SDL unloads the driver with the last window and whatever the driver
// still held shows as leaks of an unknown module. Does nothing in other builds. Call it once a GL
// context exists.
void KeepGlDriverLoaded();

}  // namespace rt
