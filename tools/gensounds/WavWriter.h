#pragma once
#include <string>
#include <vector>

namespace gridblast::tools {

// Writes 16-bit mono PCM WAV at `sampleRate`; samples outside -1..1 are clamped. On failure returns false
// and puts the reason in `error`.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

}  // namespace gridblast::tools
