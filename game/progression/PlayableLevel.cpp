/*
 * Checks that a scene can be played and reports a missing or second player start and a round
 * without a portal. It collects the places of a component type over all placed roots, then decides
 * from the scene's map entry and its LevelManagers what is required. Problems are appended as
 * messages, and the rule registers itself during static initialisation.
 */
#include "game/progression/PlayableLevel.h"

#include "game/foundation/SingletonPlayer.h"
#include "game/progression/GameEnd.h"
#include "game/progression/LevelManager.h"

namespace gridblast {
namespace {

// Every place the scene puts an object with a T (inactive ones too: they may be switched on later).
template <class T>
std::vector<std::string> PlacesOf(const std::vector<rt::PlacedRoot>& roots) {
  std::vector<std::string> places;
  for (const auto& root : roots) {
    // The tree is searched once and its count repeated for each copy: a root with 2 matches and 3
    // copies yields 6 places, each copy's place twice.
    std::size_t inTree = root.object->GetComponentsInChildren<T>(true).size();
    for (std::size_t copy = 0; copy < root.Copies(); ++copy)
      for (std::size_t n = 0; n < inTree; ++n) places.push_back(root.Place(copy));
  }
  return places;
}

bool PlaysARound(const std::vector<rt::PlacedRoot>& roots) {
  // One manager that does not merely load the reached level is enough to make a round, even if it
  // is inactive.
  for (const auto& root : roots)
    for (auto* manager : root.object->GetComponentsInChildren<LevelManager>(true))
      if (!manager->loadLastOnStart) return true;
  return false;
}

}  // namespace

void CheckPlayableLevel(const rt::Json& scene, const std::vector<rt::PlacedRoot>& roots,
                        std::vector<std::string>& problems) {
  const bool hasMap = scene.is_object() && scene.contains("map");
  const bool round = PlaysARound(roots);
  const std::string at = hasMap ? "map: " : "";
  std::vector<std::string> players = PlacesOf<SingletonPlayer>(roots);
  if (players.size() > 1)
    problems.push_back(players[1] + ": a second player start (the first is at " + players[0] +
                       "); a scene has one player");
  else if (players.empty() && (hasMap || round))
    problems.push_back(at +
                       "no player start: a level needs one object with SingletonPlayer (such as "
                       "templates/LevelPlayer)");
  if (round && PlacesOf<GameEnd>(roots).empty())
    problems.push_back(at +
                       "no portal: a round is won only at an object with GameEnd (such as templates/Portal), "
                       "so this level could never be won");
}

// The initialiser does the work by adding the rule; the constant itself is not read, hence
// maybe_unused.
[[maybe_unused]] static const bool kAdded = rt::SceneRules::Add(CheckPlayableLevel);

}  // namespace gridblast
