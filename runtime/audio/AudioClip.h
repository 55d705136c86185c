#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Asset.h"

namespace rt {

// A sound loaded from a WAV or OGG file. The file's bytes are kept and decoded by the audio system when
// a device is open; the length is read from the file itself, so it is known headless too.
class AudioClip : public Asset {
 public:
  AudioClip();

  // nullptr with one error line (naming the file) when the file cannot be read or is no WAV or OGG.
  static std::unique_ptr<AudioClip> Load(const std::string& path, std::string& error);
  // From the bytes of a WAV or OGG file; `name` stands for the file in errors.
  static std::unique_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, const std::string& name,
                                              std::string& error);
  // A 16-bit PCM clip from interleaved samples (tests, generated placeholders).
  static std::unique_ptr<AudioClip> FromSamples(const std::vector<std::int16_t>& samples, int frequency,
                                                int channels);
  // The bytes of a 16-bit PCM WAV file holding these samples.
  static std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int frequency,
                                            int channels);

  // Seconds.
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // Distinguishes clips for the audio system's decoded copies.
  std::uint64_t Serial() const { return serial_; }

 private:
  std::vector<std::uint8_t> bytes_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  std::uint64_t serial_;
};

}  // namespace rt
