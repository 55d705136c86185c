/*
 * Assembles the header and samples in memory, then writes them in one call, so the target is not
 * opened or truncated until every byte is ready.
 */
#include "tools/gensounds/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace gridblast::tools {
namespace {

// WAV is little-endian whatever the host is.
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
  // The low half goes first: 0x12345678 becomes 78 56 34 12.
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes. For
  // 44100 samples it is 88236.
  Put32(out, 36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  Put32(out, 16);                                      // fmt chunk size
  Put16(out, 1);                                       // PCM
  Put16(out, 1);                                       // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));  // frames per second
  // Bytes per second: the rate times the two bytes of a mono frame.
  Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  Put16(out, 2);   // bytes per frame
  Put16(out, 16);  // bits per sample
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping comes first so the scaled value fits 16 bits: -1 gives -32767, and 0.5 gives
    // 16383.5, which rounds to 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    error = "write failed";
    return false;
  }
  return true;
}

}  // namespace gridblast::tools
