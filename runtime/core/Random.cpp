/*
 * Keeps one generator for the process behind static functions, so each draw moves the sequence
 * that later callers see. Both Range functions and Value build on its 64-bit outputs.
 */
#include "runtime/core/Random.h"

namespace rt {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
  std::uint64_t s[4];
  explicit Generator(std::uint64_t seed) { Seed(seed); }
  // The four mixed words all differ, so the state cannot be all zero, from which xoshiro would
  // yield nothing but zeros.
  void Seed(std::uint64_t seed) {
    for (auto& w : s) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      w = z ^ (z >> 31);
    }
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Gen() {
  static Generator g(0x6772696462ull);
  return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  Gen().Seed(seed);
}
std::uint64_t Random::NextBits() {
  return Gen().Next();
}

int Random::Range(int min, int max) {
  if (static_cast<long long>(max) <= static_cast<long long>(min) + 1) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(max) - min);
  // Lemire's multiply-shift with rejection: exactly uniform.
  std::uint64_t threshold = ((1ull << 32) - span) % span;
  for (;;) {
    std::uint64_t x = Gen().Next() >> 32;
    std::uint64_t m = x * span;
    // For Range(0, 6) the span is 6 and the threshold 4: a low half of 0 to 3 is redrawn,
    // otherwise the high half is the result, 0 to 5.
    if ((m & 0xFFFFFFFFull) >= threshold) return static_cast<int>(min + static_cast<long long>(m >> 32));
  }
}

float Random::Value() {
  // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
  return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value();
  return v > max ? max : v;
}

}  // namespace rt
