#pragma once

namespace rt {

// The size of the picture in pixels. Set from the command line (--width, --height) and kept up to date
// by the window; valid headless too, where nothing is drawn but the numbers still hold, so UI logic
// and world-to-screen projection give the same results with or without a display.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  // Drawable pixels per window unit (2 on a high-DPI display, 1 headless). Pointer positions that SDL
  // reports in window units multiply by this to become screen pixels.
  static float DpiScale();
  static void SetDpiScale(float scale);

  // Pixels along each edge that the device covers or rounds off (a notch, rounded corners, a home
  // bar), so controls and text keep out of them. Zero unless the platform or the command line says
  // otherwise; each is kept within 0 .. half the screen.
  struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  static Insets SafeInsets();
  static void SetSafeInsets(Insets insets);

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace rt
