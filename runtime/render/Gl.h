#pragma once
// The OpenGL API the renderer is written against: 3.3 core through GLEW on the desktop, WebGL 2
// (OpenGL ES 3.0) from emscripten's own headers in a browser. The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// WebGL 2 leaves out texture swizzles.
inline constexpr bool kGlTextureSwizzle = false;
// OpenGL ES has only the single-precision form.
inline void glClearDepth(double depth) {
  glClearDepthf(static_cast<float>(depth));
}
#else
#include <GL/glew.h>
inline constexpr bool kGlTextureSwizzle = true;
#endif
