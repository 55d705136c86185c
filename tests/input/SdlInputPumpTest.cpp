#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "runtime/core/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"

namespace rt {
namespace {

// Runs with SDL's offscreen video driver: a real window and a real event queue, no display.
class SdlInputPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("t", 0, 0, 320, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = SDL_GetWindowID(window);
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  SDL_Window* window = nullptr;
};

TEST_F(SdlInputPumpTest, MouseIsFingerZeroAndTouchesTakeFreeFingers) {
  Runtime runtime;
  InputSystem input(runtime, true);
  std::vector<InputEvent> seen;
  input.OnEvent.Add([&](const InputEvent& e) { seen.push_back(e); });

  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // a touch's synthetic mouse press
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  runtime.Frame();
  EXPECT_EQ(Input::TouchCount(), 2);
  Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONUP, 100, 200);
  Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
  runtime.Frame();
  // The new touch takes finger 0, freed by the mouse in the same frame: two fingers in use.
  EXPECT_EQ(Input::TouchCount(), 2);

  using P = PointerPhase;
  std::vector<InputEvent> want = {
      InputEvent::Pointer(P::Down, {100, 200}, 0), InputEvent::Pointer(P::Down, {160, 120}, 1),
      InputEvent::Pointer(P::Up, {160, 120}, 1),   InputEvent::Pointer(P::Up, {100, 200}, 0),
      InputEvent::Pointer(P::Down, {32, 48}, 0),
  };
  EXPECT_EQ(seen, want);
}

TEST_F(SdlInputPumpTest, KeysQuitAndResizeArrive) {
  Runtime runtime;
  InputSystem input(runtime, true);
  int width = 0, height = 0;
  input.OnWindowResized.Add([&](int w, int h) {
    width = w;
    height = h;
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Push(key);
  SDL_SetWindowSize(window, 400, 300);
  runtime.Frame();
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);
  EXPECT_FALSE(Input::QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  runtime.Frame();
  EXPECT_TRUE(Input::QuitRequested());
}

// A focus change is an input event, so a recording keeps it; a repeat of the same state is dropped,
// and the phone's Back key arrives under SDL's name like any key.
TEST_F(SdlInputPumpTest, FocusChangesAndTheBackKeyArriveAsInput) {
  Runtime runtime;
  InputSystem input(runtime, true);
  std::vector<InputEvent> seen;
  input.OnEvent.Add([&](const InputEvent& e) { seen.push_back(e); });
  auto focus = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    Push(e);
  };
  runtime.Frame();
  EXPECT_TRUE(input.Focused());
  EXPECT_FALSE(Input::FocusLost());

  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  Push(back);
  runtime.Frame();
  EXPECT_TRUE(Input::FocusLost());
  EXPECT_FALSE(input.Focused());
  EXPECT_TRUE(Input::GetKeyDown("ac back"));

  runtime.Frame();
  EXPECT_FALSE(Input::FocusLost());  // only in the frame it happened
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  runtime.Frame();
  EXPECT_TRUE(input.Focused());
  EXPECT_EQ(seen, (std::vector<InputEvent>{InputEvent::Focus(false), InputEvent::Key("ac back", true),
                                           InputEvent::Focus(true)}));
}

}  // namespace
}  // namespace rt
