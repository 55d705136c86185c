/*
 * Keeps one list of rule callbacks for the program and runs them in the order they were added,
 * turning each reported problem into an error line.
 */
#include "runtime/content/SceneRules.h"

namespace rt {
namespace {

// A function-local static, so Add works from static initialisers whatever order they run in.
std::vector<SceneRules::Rule>& Rules() {
  static std::vector<SceneRules::Rule> rules;
  return rules;
}

}  // namespace

std::string PlacedRoot::Place(std::size_t i) const {
  if (!cells || i >= cells->size()) return where;
  const Cell& cell = (*cells)[i];
  return "map row " + std::to_string(cell.first + 1) + ", column " + std::to_string(cell.second + 1);
}

bool SceneRules::Add(Rule rule) {
  Rules().push_back(std::move(rule));
  return true;
}

void SceneRules::Check(const Json& scene, const std::vector<PlacedRoot>& roots, const std::string& file,
                       ErrorList& errors) {
  std::vector<std::string> problems;
  for (auto& rule : Rules()) rule(scene, roots, problems);
  for (auto& p : problems) errors.Add(file + ": " + p);
}

}  // namespace rt
