/*
 * Holds the colour table of the level themes and renders the whole palette as one Markdown string.
 * The level table comes from a loop over that array, while the other tables are lists of Row
 * calls, each list under the shared header. The hex and rgba cells of a colour are formatted from
 * the same number, so they cannot disagree.
 */
#include "tools/gentextures/Palette.h"

#include <cstdio>

namespace gridblast::tools {

// Values follow the field order of Level: theme, floor, boxMain, boxDark, boxLight, boxAccent.
// Position matters: "ice" at index 3 is listed with box_level4.png, so moving a row pairs its
// floor with another texture. Raising kLevelCount without adding a row still compiles, but leaves
// a null theme that Markdown would pass to its format string.
const Palette::Level Palette::levels[kLevelCount] = {
    {"wood", 0xA8E089, 0xD9954F, 0x6E3F1C, 0xF0B774, 0xA8652E},
    {"metal", 0xF5D98C, 0xD8433A, 0x6B1C20, 0xF78A73, 0xF2B441},
    {"stone", 0xF2BFA0, 0xC8673F, 0x7A3420, 0xF0A878, 0x8DBF5A},
    {"ice", 0xC3CFF2, 0x2EB6EA, 0x1570B8, 0xBDEEFF, 0xFFFFFF},
    {"candy", 0xB9F2DC, 0xFF6AB3, 0xD94E93, 0xFFCCE5, 0xFFDC5E},
    {"lava", 0xA77B6C, 0x4A302B, 0x241719, 0xFFD04D, 0xFF6A1A},
};

namespace {

std::string Hex(unsigned c) {
  char buf[16];
  // Zero padding keeps all six digits when the red part is small: 0x00FF00 gives "#00FF00", not
  // "#FF00".
  std::snprintf(buf, sizeof buf, "#%06X", c);
  return buf;
}

// The same colour as the 0..1 floats data files take for an Rgba.
std::string Floats(unsigned c) {
  char buf[64];
  // Alpha is a fixed 1 because palette numbers carry none. Three decimals are finer than one byte
  // step, so the byte can be recovered: 0xFF9F1C gives [1.000, 0.624, 0.110, 1].
  std::snprintf(buf, sizeof buf, "[%.3f, %.3f, %.3f, 1]", ((c >> 16) & 0xFF) / 255.0,
                ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
  return buf;
}

// The cells must stay in the order of kHeader. Name and use are inserted as they are, so a pipe
// character in either would split the cell.
std::string Row(const char* name, unsigned c, const char* use) {
  return "| " + std::string(name) + " | `" + Hex(c) + "` | `" + Floats(c) + "` | " + use + " |\n";
}

// The rows must follow directly after this, as a blank line would end the Markdown table.
const char* kHeader = "| name | hex | rgba | use |\n|---|---|---|---|\n";

}  // namespace

// The result depends on constants alone, so the text changes only when a colour or the wording
// here does.
std::string Palette::Markdown() {
  std::string md;
  md += "# Palette\n\n";
  md +=
      "Written by `tools/gentextures` together with the textures; edit `tools/gentextures/Palette.cpp` and\n";
  md += "regenerate rather than editing this file. Every texture in this folder draws from these colours.\n";
  md += "The rgba column is the colour as data files write an `Rgba` (components 0..1).\n\n";

  md += "## Levels\n\n";
  md += "Theme n uses `box_level<n+1>.png` for its boxes and the floor colour below as the floor\n";
  md += "material's main colour. `Settings/MapTextures.json` gives every position in the level list a\n";
  md += "theme (an entry names the box texture and repeats the floor rgba); `floor_tile.png` is\n";
  md += "near-white, so the floor shows almost exactly the listed colour.\n";
  md += "\n";
  md += "Every box must read as a box, not a wall, at a glance on a phone: it is the warmest or most\n";
  md += "saturated thing on its row, far from the cool grey of the wall (`wallStone`) and from its\n";
  md += "floor. Check a change on a screenshot of a level of that theme.\n";
  md += "\n";
  // The nine columns are spelled out three times: here, in the separator line and in the format
  // string of the loop. Change them together.
  md +=
      "| theme | name | floor | floor rgba | box texture | box main | box dark | box light | box accent |\n";
  md += "|---|---|---|---|---|---|---|---|---|\n";
  for (int i = 0; i < kLevelCount; ++i) {
    const Level& l = levels[i];
    char row[512];
    // The strings from Hex and Floats are temporaries that live until the call returns, so their
    // c_str() pointers hold while it reads them. A row longer than the buffer would be cut short
    // and lose its newline, running into the next one.
    std::snprintf(row, sizeof row,
                  "| %d | %s | `%s` | `%s` | box_level%d.png | `%s` | `%s` | `%s` | `%s` |\n", i, l.theme,
                  Hex(l.floor).c_str(), Floats(l.floor).c_str(), i + 1, Hex(l.boxMain).c_str(),
                  Hex(l.boxDark).c_str(), Hex(l.boxLight).c_str(), Hex(l.boxAccent).c_str());
    md += row;
  }

  md += "\n## Interface\n\n";
  md += kHeader;
  // These rows are written by hand: a constant added to Palette shows up only once it has a Row
  // here, and a renamed one needs its text changed too.
  md += Row("ink", ink, "outlines of every icon, text, dark panels and bar backs");
  md += Row("white", white, "text on coloured buttons, highlights");
  md += Row("cream", cream, "panel backgrounds (shop, win and lose panels)");
  md += Row("blue", blue, "primary buttons (play, continue)");
  md += Row("blueDark", blueDark, "pressed primary button, button bottom edge");
  md += Row("orange", orange, "bomb button, accents, prices");
  md += Row("orangeDark", orangeDark, "pressed bomb button, bottom edge");
  md += Row("green", green, "buy button, health bar fill, win title");
  md += Row("greenDark", greenDark, "pressed buy button");
  md += Row("red", red, "hearts, damage flash, enemy health bar fill, lose title");
  md += Row("redDark", redDark, "heart shade");
  md += Row("yellow", yellow, "tutorial arrow, coin counter text, highlights");
  md += Row("yellowDark", yellowDark, "arrow shade");
  md += Row("grey", grey, "disabled buttons (not enough coins)");

  md += "\n## Pickups and props\n\n";
  md += kHeader;
  md += Row("coinGold", coinGold, "coin face, coin bonus material");
  md += Row("coinShade", coinShade, "coin rim");
  md += Row("coinLight", coinLight, "coin star and shine");
  md += Row("heartLight", heartLight, "heart shine, heal effect particles");
  md += Row("bombBody", bombBody, "bomb body material");
  md += Row("bombLight", bombLight, "bomb highlight");
  md += Row("fuse", fuse, "bomb fuse");
  md += Row("sparkYellow", sparkYellow, "fuse spark, explosion core");
  md += Row("sparkOrange", sparkOrange, "explosion flames, bomb tint when about to blow");
  md += Row("portalViolet", portalViolet, "portal swirl");
  md += Row("portalCyan", portalCyan, "portal rim and glow");
  md += Row("portalPink", portalPink, "portal swirl accent");

  md += "\n## Arena\n\n";
  md += kHeader;
  md += Row("floorBase", floorBase, "floor tile face (tinted per level)");
  md += Row("floorLine", floorLine, "floor tile grid lines");
  md += Row("wallStone", wallStone, "wall bricks");
  md += Row("wallDark", wallDark, "wall brick shade");
  md += Row("wallLight", wallLight, "wall brick highlight");
  md += Row("wallMortar", wallMortar, "wall mortar");
  return md;
}

}  // namespace gridblast::tools
