#pragma once
#include "tools/gentextures/Image.h"

namespace gridblast::tools {

// Interface icons on transparent backgrounds, all in the same sticker style: a bold ink outline
// (5 px at 128 px), a flat fill lit from the top-left and one white glint.
struct IconTextures {
  static constexpr int kSize = 128;
  static Image Coin();
  static Image Heart();
  static Image BombButton();
  // The HUD's pause button: two bars on a blue disc.
  static Image PauseButton();
  // Points up; rotate the image to point elsewhere.
  static Image Arrow();
  // A hand touching the screen with arrows either side: "drag to move".
  static Image HintDrag();
  // A rounded dark bar, and a white (tintable) fill inset so the back shows as its frame.
  static Image BarBack();
  static Image BarFill();
};

}  // namespace gridblast::tools
