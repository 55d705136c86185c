#pragma once
#include "runtime/content/Reflect.h"

namespace gridblast {

// How a round ended; analytics reports it by the enumerator's name.
enum class RoundState { Win = 0, Lose = 1 };

RT_ENUM_NAMES(RoundState, "Win", "Lose")

}  // namespace gridblast
