// Scene files as --scene or a level load reads them: checked, and played for a moment when the check
// passes. Seeds: the shipped scenes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/PlayScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = fuzz::ScratchDir() / "Fuzz.json";
  fuzz::WriteFile(file, data, size);
  fuzz::CheckAndPlay(file, 30);
  return 0;
}
