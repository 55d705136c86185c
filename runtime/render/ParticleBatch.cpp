/*
 * Collects the visible particles of all live effects each frame, expands each into four vertices
 * and draws them in at most two indexed calls. Build must succeed before Draw, since it creates
 * the program, the buffers and the vertex layout. Both passes share one vertex buffer, refilled
 * before each draw, and one index buffer that is rewritten just when it has to grow.
 */
#include "runtime/render/ParticleBatch.h"

#include "runtime/render/Gl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Shaders.h"

namespace rt {

ParticleBatch::~ParticleBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool ParticleBatch::Build(const char* versionLine, std::string& error) {
  // Failing here leaves the GL names at zero, which the destructor skips.
  if (!program_.Build(versionLine, shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, center)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, size)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  // The vertex array records this binding, so it must be made before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  return true;
}

void ParticleBatch::EnsureCapacity(std::size_t quads) {
  if (quads <= capacity_) return;
  // At least doubling keeps regrowth rare: from 100, a need for 101 gives 200, while 500 gives
  // 500.
  capacity_ = std::max<std::size_t>(quads, capacity_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(capacity_ * 6);
  for (std::uint32_t q = 0; q < capacity_; ++q) {
    std::uint32_t b = q * 4;
    // Two triangles share the diagonal b to b + 2; quad 1 gives 4, 5, 6 and 4, 6, 7. The pattern
    // depends on the quad's number alone, so the indices suit any particles.
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  // The element buffer is reached through the vertex array, so that must be bound before the
  // upload.
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

void ParticleBatch::Upload(const std::vector<Quad>& quads) {
  static const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // Clearing keeps the allocation for the next pass or frame.
  vertices_.clear();
  for (const Quad& q : quads)
    for (const auto& c : corners) vertices_.push_back({q.center, c, q.size, q.color});
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
}

int ParticleBatch::Draw(const glm::mat4& viewProjection, glm::vec3 cameraPosition, glm::vec3 cameraRight,
                        glm::vec3 cameraUp) {
  blended_.clear();
  additive_.clear();
  for (ParticleSystem* ps : ParticleSystem::Live())
    for (const auto& p : ps->Particles()) {
      // The depth is a squared distance, which sorts the same as the true one without a square
      // root.
      Quad q{glm::dot(p.position - cameraPosition, p.position - cameraPosition), p.position, ps->SizeOf(p),
             ps->ColorOf(p)};
      if (q.color.a <= 0.002f || q.size <= 0) continue;
      (ps->additive ? additive_ : blended_).push_back(q);
    }
  // Returns before any GL state is touched.
  if (blended_.empty() && additive_.empty()) return 0;
  // Covering depends on order, so the farthest go first. Additive quads need no sorting, as a sum
  // is the same in any order.
  std::sort(blended_.begin(), blended_.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });

  glBindVertexArray(vao_);
  // Each pass draws from index 0, so the larger of the two counts is enough, not their sum.
  EnsureCapacity(std::max(blended_.size(), additive_.size()));
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uCameraRight", cameraRight);
  program_.Set("uCameraUp", cameraUp);
  glEnable(GL_BLEND);
  // Without depth writes, a quad cannot cut holes in the soft edges of those drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (int pass = 0; pass < 2; ++pass) {
    const auto& quads = pass == 0 ? blended_ : additive_;
    if (quads.empty()) continue;
    // Colours mix by source alpha, while target alpha gathers coverage: 0.5 over 0.5 gives 0.75.
    // The additive pass leaves target alpha as it was.
    if (pass == 0)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    Upload(quads);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() * 6), GL_UNSIGNED_INT, nullptr);
  }
  // The mask also governs glClear, so leaving it off would stop later depth clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return static_cast<int>(blended_.size() + additive_.size());
}

}  // namespace rt
