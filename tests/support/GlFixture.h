#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Window.h"

namespace gbtest {

// A 270 x 480 window with a real GL context (SDL's offscreen driver on Mesa: gb_test sets
// SDL_VIDEODRIVER=offscreen) and a renderer drawing `runtime` into it. The renderer goes first and the
// window last, so that everything that frees GL objects finds the context still there.
class GlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    rt::Window::Options options;
    options.width = 270;
    options.height = 480;
    options.vsync = false;
    ASSERT_TRUE(window.Open(options, error)) << error;
    renderer = std::make_unique<rt::Renderer>(runtime, &window);
    ASSERT_TRUE(renderer->Ready()) << renderer->Error();
  }

  rt::Window window;
  rt::Runtime runtime;
  std::unique_ptr<rt::Renderer> renderer;
};

}  // namespace gbtest
