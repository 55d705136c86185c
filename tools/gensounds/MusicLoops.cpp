#include "tools/gensounds/MusicLoops.h"

#include <array>
#include <cmath>

#include "tools/gensounds/Envelope.h"
#include "tools/gensounds/Oscillator.h"
#include "tools/gensounds/Voices.h"

namespace gridblast::tools {
namespace {

using Pass = Voices::Pass;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

enum class Lead { Pluck, Square, Bell };
enum class Drums { None, Soft, Full };

// What makes one theme sound like itself.
struct Style {
  int key;     // MIDI note of the tonic, around middle C
  bool minor;  // i-VI-III-VII instead of I-V-vi-IV
  float bpm;
  Lead lead;
  int leadOctave;    // octaves above the key
  int stepsPerBeat;  // the lead's arpeggio: 2 eighths, 4 sixteenths, 1 quarter notes
  Drums drums;
  bool pad;           // held chords under it all
  int bassHarmonics;  // 1 a round sine-like bass, more a buzzier one
  float bassDecay;
};

// A chord: its root in semitones above the key and whether its third is minor.
struct Chord {
  int root;
  bool minorThird;
};

std::array<Chord, kBars> Progression(bool minor) {
  if (minor) return {{{0, true}, {8, false}, {3, false}, {10, false}}};
  return {{{0, false}, {7, false}, {9, true}, {5, false}}};
}

// A soft held chord tone: a triangle swelling in and out.
Sound PadTone(float hz, float seconds) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    s[i] = osc.Triangle(hz) * Envelope::Gate(t, seconds * 0.25f, seconds * 0.7f, seconds * 0.3f);
  }
  return s;
}

Sound LeadNote(const Style& style, float hz, float beat) {
  switch (style.lead) {
    case Lead::Pluck:
      return Voices::Pluck(hz, beat * 1.5f, 3, beat * 0.35f);
    case Lead::Square:
      return Voices::Note(hz, hz, beat / static_cast<float>(style.stepsPerBeat) * 0.8f, 7, 0.02f);
    case Lead::Bell:
      return Voices::Bell(hz, beat * 3.0f, beat * 0.9f);
  }
  return Sound(0.0f);
}

Sound Kick() {
  return Voices::Thump(0.3f, 140.0f, 48.0f, 0.035f, 0.09f);
}
Sound Snare() {
  Sound s(0.2f);
  s.Mix(Voices::NoiseBurst(0.2f, Pass::Band, 2600.0f, 1700.0f, 0.05f, 0.8f, 0.05f), 0.0f, 1.0f);
  s.Mix(Voices::Thump(0.1f, 240.0f, 170.0f, 0.02f, 0.03f), 0.0f, 0.5f);
  return s;
}
Sound Hat() {
  return Voices::NoiseBurst(0.05f, Pass::High, 7500.0f, 7500.0f, 1.0f, 0.7f, 0.012f);
}

Sound Arrange(const Style& style) {
  const float beat = 60.0f / style.bpm;
  const float bar = beat * kBeatsPerBar;
  Sound loop(bar * kBars);
  auto at = [&](const Sound& s, float when, float gain) { loop.MixWrapped(s, when, gain); };
  // The lead walks up and down the chord, one step further each bar so the bars do not repeat.
  static constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
  auto progression = Progression(style.minor);
  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = progression[b];
    int root = style.key + chord.root;
    const int tones[4] = {root, root + (chord.minorThird ? 3 : 4), root + 7, root + 12};
    float start = b * bar;
    if (style.pad)
      for (int t = 0; t < 3; ++t) at(PadTone(Voices::Midi(tones[t]), bar * 1.1f), start, 0.16f);
    // Bass: the root on every beat, an octave up on the offbeat of the last one.
    for (int k = 0; k < kBeatsPerBar; ++k) {
      int note = root - 24 + (k == kBeatsPerBar - 1 ? 12 : 0);
      at(Voices::Pluck(Voices::Midi(note), beat * 1.2f, style.bassHarmonics, style.bassDecay),
         start + k * beat, 0.55f);
    }
    int steps = kBeatsPerBar * style.stepsPerBeat;
    for (int k = 0; k < steps; ++k) {
      int tone = tones[kPattern[(k + b) % 8]] + 12 * style.leadOctave;
      float when = start + k * beat / static_cast<float>(style.stepsPerBeat);
      // The first note of each beat leads; the ones between are quieter.
      float gain = k % style.stepsPerBeat == 0 ? 0.32f : 0.22f;
      at(LeadNote(style, Voices::Midi(tone), beat), when, gain);
    }
    for (int k = 0; k < kBeatsPerBar; ++k) {
      float when = start + k * beat;
      if (style.drums == Drums::None) break;
      if (style.drums == Drums::Full || k % 2 == 0) at(Kick(), when, 0.7f);
      if (style.drums == Drums::Full && k % 2 == 1) at(Snare(), when, 0.35f);
      at(Hat(), when + beat * 0.5f, style.drums == Drums::Full ? 0.25f : 0.15f);
    }
  }
  return loop;
}

}  // namespace

Sound MusicLoops::Wood() {
  return Arrange({60, false, 112.0f, Lead::Pluck, 0, 2, Drums::Soft, false, 2, 0.25f});
}
Sound MusicLoops::Metal() {
  return Arrange({57, true, 126.0f, Lead::Square, 1, 4, Drums::Full, false, 5, 0.15f});
}
Sound MusicLoops::Stone() {
  return Arrange({62, true, 96.0f, Lead::Bell, 0, 1, Drums::Soft, true, 1, 0.4f});
}
Sound MusicLoops::Ice() {
  return Arrange({64, true, 100.0f, Lead::Bell, 1, 2, Drums::None, true, 1, 0.5f});
}
Sound MusicLoops::Candy() {
  return Arrange({65, false, 132.0f, Lead::Pluck, 1, 2, Drums::Full, false, 3, 0.18f});
}
Sound MusicLoops::Lava() {
  return Arrange({60, true, 120.0f, Lead::Square, 0, 2, Drums::Full, true, 4, 0.2f});
}

}  // namespace gridblast::tools
