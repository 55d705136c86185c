#pragma once

namespace gridblast::tools {

// Amplitude and pitch shapes as plain functions of time in seconds.
struct Envelope {
  // A linear rise over `attack`, then an exponential fall with time constant `decay`.
  static float AttackDecay(float t, float attack, float decay);
  // Rise over `attack`, hold full until `hold`, then a linear release to zero over `release`.
  static float Gate(float t, float attack, float hold, float release);
  // Glides exponentially from `from` to `to` with time constant `tau` (a pitch drop or a filter sweep).
  static float Glide(float t, float from, float to, float tau);
  // Glides from `from` to `to` over `seconds` evenly in octaves (a musical pitch bend).
  static float Bend(float t, float from, float to, float seconds);
};

}  // namespace gridblast::tools
