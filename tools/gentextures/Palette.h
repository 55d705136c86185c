#pragma once
#include <string>

namespace gridblast::tools {

// The game's colours, as 0xRRGGBB. Every texture draws from these, and palette.md is written from them,
// so designers picking UI and floor colours match the art.
struct Palette {
  // Interface.
  static constexpr unsigned ink = 0x2B2D42;  // outlines, text, dark panels
  static constexpr unsigned white = 0xFFFFFF;
  static constexpr unsigned cream = 0xFFF6E5;
  static constexpr unsigned blue = 0x3A86FF;
  static constexpr unsigned blueDark = 0x2364D2;
  static constexpr unsigned orange = 0xFF9F1C;
  static constexpr unsigned orangeDark = 0xE07A00;
  static constexpr unsigned green = 0x5CD65C;
  static constexpr unsigned greenDark = 0x32A852;
  static constexpr unsigned red = 0xFF4D6D;
  static constexpr unsigned redDark = 0xC9184A;
  static constexpr unsigned yellow = 0xFFD23F;
  static constexpr unsigned yellowDark = 0xE0A800;
  static constexpr unsigned grey = 0xB8BED1;

  // Pickups and props.
  static constexpr unsigned coinGold = 0xFFC83D;
  static constexpr unsigned coinShade = 0xE89611;
  static constexpr unsigned coinLight = 0xFFF0A8;
  static constexpr unsigned heartLight = 0xFFB3C1;
  static constexpr unsigned bombBody = 0x3D4366;
  static constexpr unsigned bombLight = 0x6A73A0;
  static constexpr unsigned fuse = 0xD9A35F;
  static constexpr unsigned sparkYellow = 0xFFE066;
  static constexpr unsigned sparkOrange = 0xFF7B25;
  static constexpr unsigned portalViolet = 0x7B2FF7;
  static constexpr unsigned portalCyan = 0x3AE4FF;
  static constexpr unsigned portalPink = 0xFF5EDB;

  // Arena.
  static constexpr unsigned floorBase = 0xF4F4F4;
  static constexpr unsigned floorLine = 0xC4C4C4;
  static constexpr unsigned wallStone = 0x8A97B3;
  static constexpr unsigned wallDark = 0x66718C;
  static constexpr unsigned wallLight = 0xB4BED6;
  static constexpr unsigned wallMortar = 0x565F7A;

  // One look per level: the floor colour (tints the near-white floor tile) and the box texture's colours.
  struct Level {
    const char* theme;
    unsigned floor;
    unsigned boxMain;
    unsigned boxDark;
    unsigned boxLight;
    unsigned boxAccent;
  };
  static constexpr int kLevelCount = 6;
  static const Level levels[kLevelCount];

  // palette.md: every colour above with its use and its 0..1 components.
  static std::string Markdown();
};

}  // namespace gridblast::tools
