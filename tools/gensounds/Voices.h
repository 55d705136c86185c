#pragma once
#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// The building blocks every sound is mixed from. Noise draws from rt::Random, so a recipe that seeds it
// first comes out the same on every run.
struct Voices {
  enum class Pass { Low, Band, High };

  // White noise in -1..1.
  static float Noise();
  // A sine whose pitch drops from `startHz` to `endHz` (time constant `sweep`): kicks, thuds, booms.
  static Sound Thump(float seconds, float startHz, float endHz, float sweep, float decay);
  // Filtered noise with a fast attack and an exponential decay; the cutoff glides from `fromHz` to
  // `toHz` with time constant `sweep`.
  static Sound NoiseBurst(float seconds, Pass pass, float fromHz, float toHz, float sweep, float q,
                          float decay);
  // A struck bell-like tone: a few partials, the higher ones dying faster.
  static Sound Bell(float hz, float seconds, float decay);
  // A held chiptune note (a soft square) bending from `fromHz` to `toHz`, gated with short ramps.
  static Sound Note(float fromHz, float toHz, float seconds, int harmonics, float release = 0.02f);
  // A plucked soft square at `hz`: instant attack, exponential decay.
  static Sound Pluck(float hz, float seconds, int harmonics, float decay);
  // The frequency of a MIDI note number (69 is A4 at 440 Hz).
  static float Midi(int note);
  // A sine gliding in octaves from `fromHz` to `toHz` that swells in and out: shimmer under chimes.
  static Sound Sweep(float fromHz, float toHz, float seconds);
};

}  // namespace gridblast::tools
