#pragma once
#include <vector>

namespace gridblast::tools {

inline constexpr int kSampleRate = 44100;

// A mono clip of float samples in -1..1 at kSampleRate, built up by mixing voices into it.
class Sound {
 public:
  explicit Sound(float seconds);

  int Length() const { return static_cast<int>(samples.size()); }
  float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
  static float TimeOf(int index) { return static_cast<float>(index) / kSampleRate; }
  float& operator[](int index) { return samples[index]; }
  float operator[](int index) const { return samples[index]; }
  const std::vector<float>& Samples() const { return samples; }

  // Adds `other` scaled by `gain`, starting `atSeconds` in; what runs past the end is dropped.
  void Mix(const Sound& other, float atSeconds, float gain = 1.0f);
  // Like Mix, but what runs past the end wraps to the start, so a loop stays seamless.
  void MixWrapped(const Sound& other, float atSeconds, float gain = 1.0f);
  // Soft clipping that keeps transients punchy without hard edges.
  void Saturate(float drive);
  // Short ramps at both ends so a clip never starts or stops with a click.
  void FadeEdges(float inSeconds, float outSeconds);
  // Scales so the loudest sample reaches `peak`.
  void Normalize(float peak);

 private:
  std::vector<float> samples;
};

}  // namespace gridblast::tools
