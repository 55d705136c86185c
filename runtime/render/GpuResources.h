#pragma once
#include <unordered_map>

namespace rt {

class Mesh;
class Texture;

// GL copies of meshes and textures, made on first use and refreshed when their source changes. The
// sources are assets that live for the whole run, so they are keyed by address. Needs the GL context.
class GpuResources {
 public:
  struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    unsigned version = 0;
    float centre[3] = {0, 0, 0};  // bounding sphere in the mesh's own space
    float radius = 0;
  };

  GpuResources() = default;
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // The mesh's vertex array; instance attributes (locations 3..9) read from `instanceBuffer`, which the
  // caller points at each batch with PointInstances.
  const GpuMesh& MeshFor(const Mesh& mesh, unsigned instanceBuffer);
  // Points the instance attributes of the bound vertex array at `byteOffset` in the instance buffer.
  static void PointInstances(unsigned instanceBuffer, std::size_t byteOffset);
  unsigned TextureFor(const Texture* texture);  // nullptr: plain white
  void Release();

  // Smooth textures blend the two nearest mipmap levels; off, they read only the nearest level (half
  // the texture reads, for a software renderer; the level seldom changes across a top-down view).
  bool blendMipLevels = true;

 private:
  struct GpuTexture {
    unsigned id = 0;
    unsigned version = 0;
  };
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  unsigned white_ = 0;
};

// What one drawn instance carries; matches attribute locations 3..9 of the lit shader.
struct InstanceData {
  float model[16];
  float color[4];
  float emission[4];
  float uvTransform[4];
};

}  // namespace rt
