#pragma once
#include <cstdint>
#include <vector>

namespace rt::test {

// Encodes mono float samples as an Ogg Vorbis file in memory.
std::vector<std::uint8_t> OggBytes(const std::vector<float>& samples, int frequency);

}  // namespace rt::test
