/*
 * Parses the level list and each level's scene JSON, without starting a runtime, and checks the
 * maps as plain text. The list is read while the tests are being set up, so each listed name
 * becomes a test case of its own. A case checks the map's shape first, then its border, and last
 * floods outward from the start to find cells that cannot be reached and enemies that stand too
 * close.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/content/Content.h"
#include "runtime/content/Reflect.h"

// The rules every level of the shipped list keeps, read from its ASCII map: what a designer can get
// wrong when drawing one and the game would not report (it loads any map with one player start and,
// for a round, a portal: game/progression/PlayableLevel.h).
namespace {

// A file that does not open counts as a failure here and comes back as a null Json.
rt::Json Read(const std::string& path) {
  std::ifstream file(rt::Content::FullPath(path));
  EXPECT_TRUE(file) << path;
  return file ? rt::Json::parse(file) : rt::Json();
}

// Calling value() on a null Json throws, so the type is tested first; an unreadable list and one
// without "levels" both come back empty.
std::vector<std::string> ListedLevels() {
  rt::Json list = Read("Settings/Levels.json");
  return list.is_object() ? list.value("levels", std::vector<std::string>{}) : std::vector<std::string>{};
}

// Any other character counts as open floor, so a new wall letter has to be added here.
bool Blocks(char c) {
  return c == '#' || c == '.' || c == ' ';
}

bool IsEnemy(char c) {
  return std::string("zZdgft").find(c) != std::string::npos;
}

struct Cell {
  int row, col;
};

std::string Where(Cell c) {
  return "row " + std::to_string(c.row + 1) + ", column " + std::to_string(c.col + 1);
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, KeepsTheMapRules) {
  const std::string scene = "scenes/" + GetParam() + ".json";
  rt::Json level = Read(scene);
  // A null Json from a failed read contains nothing either, so the test ends here before the map
  // is used.
  ASSERT_TRUE(level.contains("map")) << scene;
  std::vector<std::string> map = level["map"].get<std::vector<std::string>>();
  ASSERT_FALSE(map.empty());
  const int rows = static_cast<int>(map.size()), cols = static_cast<int>(map[0].size());
  std::map<char, std::vector<Cell>> found;
  for (int r = 0; r < rows; ++r) {
    // The loops below index each row up to the first row's width, so a shorter row must stop the
    // test.
    ASSERT_EQ(static_cast<int>(map[r].size()), cols) << scene << ": row " << r + 1 << " has another width";
    for (int c = 0; c < cols; ++c) found[map[r][c]].push_back({r, c});
  }
  // A letter missing from the map gives an empty list here, so it fails as size 0, and
  // found['P'][0] below is sure to exist.
  ASSERT_EQ(found['P'].size(), 1u) << scene << ": one player start";
  ASSERT_EQ(found['E'].size(), 1u) << scene << ": one portal";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if ((r == 0 || c == 0 || r == rows - 1 || c == cols - 1) && !Blocks(map[r][c]))
        ADD_FAILURE() << scene << ": " << Where({r, c}) << " is open on the arena's edge";

  // Steps from the start, with every box bombed (boxes, walkways, pads and enemies' cells are open).
  std::vector<std::vector<int>> steps(rows, std::vector<int>(cols, -1));
  // Breadth first: cells leave the queue in order of distance, so the first number a cell gets is
  // its shortest way from the start, and -1 means not reached yet.
  std::deque<Cell> queue{found['P'][0]};
  steps[found['P'][0].row][found['P'][0].col] = 0;
  while (!queue.empty()) {
    Cell at = queue.front();
    queue.pop_front();
    for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      Cell n{at.row + d.row, at.col + d.col};
      if (n.row < 0 || n.col < 0 || n.row >= rows || n.col >= cols || Blocks(map[n.row][n.col])) continue;
      if (steps[n.row][n.col] >= 0) continue;
      steps[n.row][n.col] = steps[at.row][at.col] + 1;
      queue.push_back(n);
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (Blocks(map[r][c])) continue;
      // Unreached cells hold -1, which is also below 3, so they are sorted out before the enemy
      // distance is judged; an enemy at 2 steps fails, one at 3 passes.
      if (steps[r][c] < 0) {
        ADD_FAILURE() << scene << ": " << Where({r, c}) << " ('" << map[r][c] << "') cannot be reached";
      } else if (IsEnemy(map[r][c]) && steps[r][c] < 3) {
        ADD_FAILURE() << scene << ": the enemy at " << Where({r, c}) << " is " << steps[r][c]
                      << " steps from the start; at least 3";
      }
    }
}

std::vector<std::string> LevelsOrNone() {
  std::vector<std::string> levels = ListedLevels();
  return levels.empty() ? std::vector<std::string>{"(no list)"} : levels;
}

INSTANTIATE_TEST_SUITE_P(List, ShippedLevel, ::testing::ValuesIn(LevelsOrNone()),
                         [](const auto& info) { return info.param; });

// Only the counts are compared, and spare textures are fine; a missing "textures" key counts as
// none and fails.
TEST(ShippedLevels, EveryLevelOfTheListHasItsTheme) {
  std::size_t n = ListedLevels().size();
  ASSERT_GE(n, 1u);
  EXPECT_GE(Read("Settings/MapTextures.json").value("textures", rt::Json::array()).size(), n)
      << "a box texture and floor colour for every level of the list";
}

}  // namespace
