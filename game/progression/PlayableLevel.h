#pragma once
#include <string>
#include <vector>

#include "runtime/content/SceneRules.h"

namespace gridblast {

// What every scene must have to be played, added to the scene check (so the game refuses to load such
// a scene as the content check does):
// - at most one player start (an object with SingletonPlayer), and exactly one in a scene with a map or
//   a round: the player is a single instance, and a map is an arena to walk;
// - at least one portal (GameEnd) in a scene that plays a round (a LevelManager that does not only load
//   the reached level): the portal is the only way to win it.
// Test arenas with a map and no round (PlayTest) need no portal: one would store progress on entering.
void CheckPlayableLevel(const rt::Json& scene, const std::vector<rt::PlacedRoot>& roots,
                        std::vector<std::string>& problems);

}  // namespace gridblast
