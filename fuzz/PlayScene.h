#pragma once
#include <filesystem>

namespace fuzz {

// What the game does with a scene file given by --scene: checks it, and when the check passes plays
// it headless for `frames` frames, with saves and analytics in a scratch folder. A refused scene must
// say why in whole lines; a scene the check passes must load and play without crashing.
void CheckAndPlay(const std::filesystem::path& sceneFile, long frames);

}  // namespace fuzz
