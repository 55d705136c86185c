#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "game/arena/MapTextures.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/content/Content.h"
#include "runtime/render/Texture.h"

// The shipped music loops, as a player hears them: decoded from their files, they must join at the
// wrap without a click, the way they were generated.
namespace gridblast {
namespace {

struct Memory {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  std::size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(out, m->bytes->data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

// The first channel of an Ogg Vorbis clip, as floats; empty when it does not decode.
std::vector<float> Decode(const rt::AudioClip& clip) {
  Memory memory{&clip.Bytes()};
  OggVorbis_File file;
  ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return {};
  std::vector<float> samples;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n <= 0) break;
    samples.insert(samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&file);
  return samples;
}

float LargestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float largest = 0;
  for (std::size_t i = from; i + 1 < to; ++i) largest = std::max(largest, std::fabs(s[i + 1] - s[i]));
  return largest;
}

TEST(MusicLoops, EveryThemesLoopIsAFewSecondsAndJoinsAtTheWrapWithoutAClick) {
  const auto* themes = rt::Content::Load<MapTextures>("Settings/MapTextures");
  ASSERT_NE(themes, nullptr);
  // The music goes with the look: levels with the same boxes share a loop, other boxes another one.
  std::map<const rt::Texture*, const rt::AudioClip*> byLook;
  std::set<const rt::AudioClip*> loops;
  for (std::size_t i = 0; i < themes->textures.size(); ++i) {
    const auto& theme = themes->textures[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    ASSERT_NE(theme.music, nullptr) << "every level has its music";
    auto [it, fresh] = byLook.emplace(theme.texture, theme.music);
    EXPECT_EQ(it->second, theme.music);
    EXPECT_TRUE(!fresh || loops.insert(theme.music).second) << "two looks share " << theme.music->Path();
  }
  for (const rt::AudioClip* clip : loops) {
    SCOPED_TRACE(clip->Path());
    EXPECT_GE(clip->Length(), 4.0f);
    EXPECT_LE(clip->Length(), 12.0f);
    std::vector<float> s = Decode(*clip);
    ASSERT_GT(s.size(), 1000u);
    // Around the wrap the music moves by at most this much from one sample to the next...
    constexpr std::size_t kAround = 64;
    float local = std::max(LargestStep(s, s.size() - kAround, s.size()), LargestStep(s, 0, kAround));
    // ...and the jump from the last sample back to the first must look like one more such step, not a
    // click (a loop cut without wrapping its tails jumps by a large part of its level).
    float wrap = std::fabs(s.front() - s.back());
    EXPECT_LE(wrap, 1.5f * local + 0.005f) << "steps near the wrap at most " << local;
    // Starting and ending in silence would pass trivially: the music must be sounding there.
    EXPECT_GT(local, 0.001f);
  }
}

}  // namespace
}  // namespace gridblast
