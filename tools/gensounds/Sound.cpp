/*
 * Stores a clip as samples at a fixed rate and edits them in place. Mixing only sums, so
 * overlapping voices can exceed 1 until Normalize rescales the clip.
 */
#include "tools/gensounds/Sound.h"

#include <algorithm>
#include <cmath>

namespace gridblast::tools {

Sound::Sound(float seconds)
    : samples(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate + 0.5f), 0.0f) {}

void Sound::Mix(const Sound& other, float atSeconds, float gain) {
  int start = static_cast<int>(std::lround(atSeconds * kSampleRate));
  for (int i = 0; i < other.Length(); ++i) {
    int j = start + i;
    if (j >= 0 && j < Length()) samples[j] += other[i] * gain;
  }
}

void Sound::MixWrapped(const Sound& other, float atSeconds, float gain) {
  if (samples.empty()) return;
  int start = static_cast<int>(std::lround(atSeconds * kSampleRate));
  for (int i = 0; i < other.Length(); ++i) {
    // The second modulo handles a negative start: in a clip of 10 samples, index -3 stays -3 after
    // the first and becomes 7.
    int j = ((start + i) % Length() + Length()) % Length();
    samples[j] += other[i] * gain;
  }
}

void Sound::Saturate(float drive) {
  // Dividing by tanh(drive) keeps an input of 1 at exactly 1; `drive` must not be zero.
  float norm = std::tanh(drive);
  for (float& s : samples) s = std::tanh(s * drive) / norm;
}

void Sound::FadeEdges(float inSeconds, float outSeconds) {
  int in = std::min(Length(), static_cast<int>(inSeconds * kSampleRate));
  int out = std::min(Length(), static_cast<int>(outSeconds * kSampleRate));
  for (int i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) samples[Length() - 1 - i] *= static_cast<float>(i) / out;
}

void Sound::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty clip has no peak to scale from and would divide by zero.
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

}  // namespace gridblast::tools
