#pragma once
#include <optional>

#include "app/bot/BotBrain.h"
#include "runtime/core/Types.h"

namespace rt {
class Runtime;
class SceneObject;
}  // namespace rt

namespace gridblast::bot {

// The cell that holds a world position (x, z).
CellPos CellOf(rt::Vec3 p);

// Whether `o` is `ancestor` or below it.
bool IsUnder(const rt::SceneObject& o, const rt::SceneObject& ancestor);

// What the bot sees of the round now, read from the scene as a player sees it: the arena's walls and
// boxes from the solid colliders on the grid the level's floor spans (colliders far from it are left
// out), the player, the portal, burning bombs (a thrown one at its landing cell), bonuses, walkways,
// launch pads, the living enemies and what the player's bombs can do.
// Nothing without a player or without floor or solid colliders around it.
std::optional<Snapshot> ReadSnapshot(const rt::Runtime& runtime);

}  // namespace gridblast::bot
