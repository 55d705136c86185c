/*
 * Builds a square arena as rows of characters and wraps it in scene JSON. LayOut draws walls and
 * pillars, sets the player and the portal, then puts enemies and boxes on a shuffled list of free
 * cells, taking only those still marked as floor. SceneText calls it and adds the legend from
 * characters to templates. FreeCells counts the same free cells without drawing them, so its
 * conditions and LayOut's must change together.
 */
#include "tools/genarena/ArenaLayout.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <random>
#include <utility>

namespace gridblast::arena {

namespace {

using Cell = std::pair<int, int>;

Cell PlayerStart(int size) {
  return {size - 2, 1};
}

// Counts moves along rows and columns, ignoring walls and pillars in between.
int Steps(Cell a, Cell b) {
  return std::abs(a.first - b.first) + std::abs(a.second - b.second);
}

}  // namespace

int FreeCells(const ArenaPlan& plan) {
  int free = 0;
  Cell player = PlayerStart(plan.size);
  for (int r = 1; r < plan.size - 1; ++r)
    for (int c = 1; c < plan.size - 1; ++c) {
      // For size 7 with pillars and clearance 3 there are 25 inner cells; 10 lie within 3 steps of
      // the player, and the portal and 3 more pillars go too, leaving 11.
      bool pillar = plan.pillars && r % 2 == 0 && c % 2 == 0;
      bool corner = Cell{r, c} == player || Cell{r, c} == Cell{1, plan.size - 2};
      if (!pillar && !corner && Steps({r, c}, player) > plan.playerClearance) ++free;
    }
  return free;
}

std::vector<std::string> LayOut(const ArenaPlan& plan) {
  const int n = plan.size;
  std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '-'));
  auto at = [&](int r, int c) -> char& {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      bool border = r == 0 || c == 0 || r == n - 1 || c == n - 1;
      if (border || (plan.pillars && r % 2 == 0 && c % 2 == 0)) at(r, c) = '#';
    }
  const Cell player = PlayerStart(n);
  at(player.first, player.second) = 'P';
  at(1, n - 2) = 'E';

  std::vector<Cell> free;
  for (int r = 1; r < n - 1; ++r)
    for (int c = 1; c < n - 1; ++c)
      if (at(r, c) == '-' && Steps({r, c}, player) > plan.playerClearance) free.emplace_back(r, c);
  // minstd_rand is fully specified by the standard, so every machine measures the same arena.
  std::minstd_rand random(plan.seed);
  // A Fisher-Yates shuffle written out, because how std::shuffle uses its generator is left to
  // each library and could change the arena.
  for (std::size_t i = free.size(); i > 1; --i) std::swap(free[i - 1], free[random() % i]);

  // Enemies go before boxes because they have fewer cells to choose from. If the cells run out,
  // the rest of a group's count is dropped.
  for (const EnemyGroup& group : plan.enemies) {
    int left = group.count;
    for (auto [r, c] : free)
      if (left > 0 && at(r, c) == '-' && Steps({r, c}, player) >= plan.enemyDistance) {
        at(r, c) = group.symbol;
        --left;
      }
  }
  int boxes = plan.boxes;
  for (auto [r, c] : free)
    if (boxes > 0 && at(r, c) == '-') {
      at(r, c) = 'B';
      --boxes;
    }
  return rows;
}

std::string SceneText(const ArenaPlan& plan) {
  nlohmann::ordered_json scene;
  scene["include"] = nlohmann::ordered_json::array(
      {{{"template", "templates/Rig"},
        {"overrides", {{"Main Camera/LerpCameraController", {{"target", "Player"}}}}}}});
  scene["map"] = LayOut(plan);
  nlohmann::ordered_json legend = {
      {"#", "templates/Wall"},
      {"-", "templates/Floor"},
      {"B", {"templates/Floor", "templates/Box"}},
      {"P", {"templates/Floor", "templates/LevelPlayer"}},
      {"E", {"templates/Floor", "templates/Portal"}},
  };
  // The symbol is the key, so groups need distinct ones; a later group would replace the template
  // of an earlier one.
  for (const EnemyGroup& group : plan.enemies)
    legend[std::string(1, group.symbol)] = {"templates/Floor", group.templateName};
  scene["legend"] = std::move(legend);
  // One map row a line keeps the file readable as a picture of the arena.
  std::string text = "{\n  \"include\": " + scene["include"].dump() + ",\n  \"map\": [\n";
  const auto& map = scene["map"];
  // The last row gets no comma, as JSON allows none before the closing bracket.
  for (std::size_t i = 0; i < map.size(); ++i)
    text += "    " + map[i].dump() + (i + 1 < map.size() ? ",\n" : "\n");
  text += "  ],\n  \"legend\": " + scene["legend"].dump() + "\n}\n";
  return text;
}

}  // namespace gridblast::arena
