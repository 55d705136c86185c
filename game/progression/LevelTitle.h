#pragma once
#include <string>
#include <string_view>

namespace gridblast {

// The title a level is shown under, made from its scene name: the name's letters upper-cased, then a
// space and its trailing number ("Level5" -> "LEVEL 5", "Tutorial1" -> "TUTORIAL 1"). A name without a
// trailing number is only upper-cased ("PlayTest" -> "PLAYTEST"); separators before the number are
// dropped ("Level_3" -> "LEVEL 3"). Any scene has a title, in the level list or not.
std::string LevelTitle(std::string_view sceneName);

}  // namespace gridblast
