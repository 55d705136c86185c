#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
// A colour of four floats in 0..1: red, green, blue, alpha.
using Rgba = glm::vec4;

// A set of physics layers (0..31) as a bit mask.
struct LayerSet {
  std::uint32_t bits = 0;

  static constexpr LayerSet All() { return {0xFFFFFFFFu}; }
  static constexpr LayerSet None() { return {0}; }
  static constexpr LayerSet Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerSet operator|(LayerSet o) const { return {bits | o.bits}; }
  constexpr bool operator==(const LayerSet&) const = default;
};

}  // namespace rt
