// genarena: writes a large generated arena scene for benchmarks (never a shipped level).
//   build/tools/genarena --size 127 --box-share 0.3 --out /tmp/Arena127.json
//   build/app/gridblast --scene /tmp/Arena127.json
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/genarena/ArenaLayout.h"

int main(int argc, char** argv) {
  gridblast::arena::ArenaPlan plan;
  double boxShare = 0.3;
  int zombies = 0;
  std::string out;
  CLI::App app{
      "genarena: writes an N x N arena scene (walls, pillars, boxes, a player, a portal and, if "
      "asked, zombies) for benchmarks; the same arenas bench/ builds"};
  app.add_option("--size", plan.size, "Cells along each side, walls included (default 21)")
      ->check(CLI::Range(5, 1001));
  app.add_option("--box-share", boxShare, "Share of the free cells that hold a box (default 0.3)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--zombies", zombies, "Zombies, none closer than 8 steps to the player (default 0)")
      ->check(CLI::NonNegativeNumber);
  // The leading "!" makes the flag store false, so giving it turns `pillars` off.
  app.add_flag("!--no-pillars", plan.pillars, "Leave out the pillars inside the arena");
  app.add_option("--seed", plan.seed, "Seed of the placement (default 20240611)");
  app.add_option("--out", out, "Write the scene to FILE (default: standard output)")->type_name("FILE");
  CLI11_PARSE(app, argc, argv);

  // `enemyDistance` is left at its default, which is the 8 steps the option's help promises.
  if (zombies > 0)
    plan.enemies.push_back({.symbol = 'z', .templateName = "templates/Zombie", .count = zombies});
  // Needs the parsed size and pillars, so it comes after the options. The cast rounds down: 0.3 of
  // 11 free cells is 3.3, so 3 boxes. Zombies are not subtracted from the count; with a share near
  // 1, LayOut simply stops when the cells run out.
  plan.boxes = static_cast<int>(boxShare * gridblast::arena::FreeCells(plan));
  std::string text = gridblast::arena::SceneText(plan);
  // Only the scene goes to standard output, so it can be piped on.
  if (out.empty()) {
    std::cout << text;
    return 0;
  }
  std::ofstream file(out);
  // A file that could not be opened leaves the stream failed, and writing to it keeps it so; this
  // one test covers both.
  if (!(file << text)) {
    std::fprintf(stderr, "genarena: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
