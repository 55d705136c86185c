/*
 * Uploads meshes and textures to GL when they are first asked for and again when their version
 * changes, returning the cached objects otherwise. Entries are keyed by the address of the source
 * object and stay until Release. MeshFor also wires the per-instance attributes into each mesh's
 * vertex array, and PointInstances can move them to another place in an instance buffer.
 */
#include "runtime/render/GpuResources.h"

#include "runtime/render/Gl.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/render/Mesh.h"
#include "runtime/render/Texture.h"

namespace rt {

GpuResources::~GpuResources() {
  Release();
}

// Clearing the maps and the white texture's name makes a second call harmless, as when the
// destructor follows an explicit release. The GL context must still be current if anything is
// held.
void GpuResources::Release() {
  for (auto& [mesh, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
  meshes_.clear();
  for (auto& [texture, g] : textures_) glDeleteTextures(1, &g.id);
  textures_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

// Changes whichever vertex array is bound, so bind the mesh's own first. The offset selects the
// first instance of a batch: to start at instance 10, pass 10 * sizeof(InstanceData).
void GpuResources::PointInstances(unsigned instanceBuffer, std::size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A matrix attribute takes four consecutive locations, one per 16-byte column, so the model
  // fills 3 to 6.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, model) + i * 16));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, emission)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, uvTransform)));
}

const GpuResources::GpuMesh& GpuResources::MeshFor(const Mesh& mesh, unsigned instanceBuffer) {
  GpuMesh& g = meshes_[&mesh];
  // On a hit instanceBuffer is not used: the vertex array keeps the instance pointers it was last
  // given.
  if (g.vao && g.version == mesh.Version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
  }
  g.version = mesh.Version();
  // The index buffer binding belongs to the vertex array, so the array is bound before it and
  // unbound only at the end.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(mesh.indices.size());
  // The sphere around the bounding box: corners (-1, -1, -1) and (1, 1, 1) give centre 0 and a
  // radius of about 1.73.
  Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax(), mid = (lo + hi) * 0.5f;
  g.centre[0] = mid.x;
  g.centre[1] = mid.y;
  g.centre[2] = mid.z;
  g.radius = glm::length(hi - mid);
  for (GLuint i = 3; i <= 9; ++i) {
    glEnableVertexAttribArray(i);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(i, 1);
  }
  PointInstances(instanceBuffer, 0);
  glBindVertexArray(0);
  return g;
}

unsigned GpuResources::TextureFor(const Texture* texture) {
  // A missing or empty texture gets one shared white texel, created on first need, so callers
  // always have a name to bind.
  if (!texture || texture->Width() == 0 || texture->Height() == 0) {
    if (!white_) {
      const unsigned char pixel[4] = {255, 255, 255, 255};
      glGenTextures(1, &white_);
      glBindTexture(GL_TEXTURE_2D, white_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
  }
  GpuTexture& g = textures_[texture];
  if (g.id && g.version == texture->Version()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.version = texture->Version();
  // An upload leaves the texture bound on the active unit, while a hit binds nothing, so callers
  // must bind the returned name themselves.
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows come top first; texture coordinate v = 0 is the bottom of the picture, as meshes expect.
  std::vector<std::uint8_t> flipped(texture->Pixels().size());
  std::size_t row = static_cast<std::size_t>(texture->Width()) * 4;
  // Row 0 of a picture 4 rows high lands in row 3. The pixel array must hold width * height * 4
  // bytes.
  for (int y = 0; y < texture->Height(); ++y)
    std::copy_n(&texture->Pixels()[static_cast<std::size_t>(y) * row], row,
                &flipped[static_cast<std::size_t>(texture->Height() - 1 - y) * row]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  // The repeat and smooth settings are read only during an upload, so changing them shows once the
  // version changes too.
  GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture->smooth) {
    // Mip levels are computed from level 0, so this must follow the upload above.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // No mip levels are made here, and GL's default minifying filter expects them, so a filter
    // without mipmaps has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return g.id;
}

}  // namespace rt
