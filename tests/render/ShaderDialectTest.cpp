/*
 * Compiles and links five pairs of vertex and fragment shaders on a real GL context, once for
 * desktop GL 3.3 core and once for ES 3.0. Each run asks SDL for a hidden window and a context of
 * its dialect, loads the GL entry points through GLEW and then builds the pairs under that
 * dialect's version text. The context has to be current before GLEW starts or a program is built,
 * and it goes only after the programs.
 */
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/render/GlDriver.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/Shaders.h"

namespace rt {
namespace {

struct Dialect {
  const char* name;
  int profile;
  int major, minor;
  const char* version;
  // Test listings show the dialect's name rather than its bytes.
  friend void PrintTo(const Dialect& d, std::ostream* os) { *os << d.name; }
};

class ShaderDialectTest : public ::testing::TestWithParam<Dialect> {};

// The same shader bodies build under "#version 330 core" and "#version 300 es", so a phone port only
// changes the version line.
TEST_P(ShaderDialectTest, EveryShaderBuilds) {
  const Dialect& d = GetParam();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL reads these attributes when it makes the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, d.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, d.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, d.minor);
  SDL_Window* w = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  SDL_GLContext c = SDL_GL_CreateContext(w);
  // A machine without this dialect counts as skipped, not failed. GTEST_SKIP returns at once, so
  // the window is destroyed first.
  if (!c) {
    SDL_DestroyWindow(w);
    GTEST_SKIP() << "no " << d.name << " context here: " << SDL_GetError();
  }
  rt::KeepGlDriverLoaded();
  // Must be set before glewInit, so that GLEW also looks up entry points that a core context's
  // extension query would not report.
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW loads the GL functions before it looks for a GLX display, so on Wayland or EGL this error
  // still leaves them usable.
  ASSERT_TRUE(glew == GLEW_OK || glew == GLEW_ERROR_NO_GLX_DISPLAY);
  {
    // The inner block makes the programs' destructors run while the context still exists.
    const char* sources[][2] = {{shaders::kLitVertex, shaders::kLitFragment},
                                {shaders::kShadowVertex, shaders::kShadowFragment},
                                {shaders::kParticleVertex, shaders::kParticleFragment},
                                {shaders::kLineVertex, shaders::kLineFragment},
                                {shaders::kUiVertex, shaders::kUiFragment}};
    for (auto& s : sources) {
      ShaderProgram p;
      std::string error;
      EXPECT_TRUE(p.Build(d.version, s[0], s[1], error)) << d.name << ": " << error;
    }
    // The lit shader as a software renderer gets it.
    ShaderProgram p;
    // The defines go behind the version text because GLSL wants #version ahead of the rest of the
    // source.
    std::string error, version = std::string(d.version) + shaders::kSoftwareLitDefines;
    EXPECT_TRUE(p.Build(version.c_str(), shaders::kLitVertex, shaders::kLitFragment, error))
        << d.name << ", software: " << error;
  }
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(
    Both, ShaderDialectTest,
    ::testing::Values(Dialect{"Desktop", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, shaders::kDesktopVersion},
                      Dialect{"Es", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, shaders::kEsVersion}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
