#pragma once
#include <string>
#include <vector>

namespace gridblast::tools {

// Encodes mono samples (-1..1) at `sampleRate` as an Ogg Vorbis file at a variable bit rate of
// `quality` (-0.1 smallest .. 1 best). On failure returns false and puts the reason in `error`.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality,
              std::string& error);

}  // namespace gridblast::tools
