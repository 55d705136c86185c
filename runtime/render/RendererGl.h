#pragma once
// The renderer's GL objects and draw lists, shared by Renderer.cpp (the frame, its target, the
// overlays and the read-back) and SceneDraw.cpp (the shadow, opaque and transparent passes).
#include "runtime/render/Gl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/DebugLines.h"
#include "runtime/render/GpuResources.h"
#include "runtime/render/ParticleBatch.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/ShadowMap.h"

namespace rt {

class Mesh;
class Texture;

// A run of instances of one mesh (and texture) drawn with one call.
struct Batch {
  const Mesh* mesh;
  const Texture* texture;
  std::size_t first;  // into the instance list
  std::size_t count;
};

struct Renderer::Gl {
  ShaderProgram lit, depth;
  GpuResources resources;
  // The shadow map sampled by the lit pass, and the layer of casters that have kept still for a
  // while, drawn only when they or the light's view change; the moving casters are drawn each frame
  // over a copy of it (when nothing moves, the still layer is sampled as it is).
  ShadowMap shadowMap, stillMap;
  bool sampleStillMap = false;
  bool shadowed = false;  // this frame has shadows
  // The heights that this frame's opaque meshes reach, for the shadow fit.
  float lowest = 0, highest = 0;
  ParticleBatch particles;
  DebugLines lines;
  unsigned instanceBuffer = 0;
  // Our own picture: drawn into `framebuffer`; with multisampling it is resolved into `resolved`
  // (without, the two are the same).
  unsigned framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
  unsigned resolved = 0, resolvedColor = 0;
  int width = 0, height = 0, samples = 0;
  // The scene drawn smaller than the window, to be stretched over it (a software renderer's large
  // window).
  unsigned scaledFramebuffer = 0, scaledColor = 0, scaledDepth = 0;
  int scaledWidth = 0, scaledHeight = 0;
  // Where the frame being drawn goes (0: the window's back buffer) and its size in pixels; the
  // overlays' covers are in window pixels, `coverScale` times these.
  unsigned target = 0;
  int targetWidth = 0, targetHeight = 0;
  float coverScale = 1;
  // The last frame: its size, and whether `resolved` holds it (else only the window saw it).
  bool hasFrame = false;
  bool frameInPicture = false;
  int lastWidth = 0, lastHeight = 0;

  std::vector<InstanceData> instances;
  std::vector<Batch> batches;
  struct Item {
    float depth;  // along the camera's forward
    InstanceData data;
  };
  std::map<std::pair<const Mesh*, const Texture*>, std::vector<Item>> opaque;
  std::map<const Mesh*, std::vector<Item>> casters, stillCasters;
  struct Caster {
    const Mesh* mesh;
    glm::vec3 centre;
    float radius;
    InstanceData data;
    bool still;
  };
  std::vector<Caster> casterCandidates;
  // What the shadow map holds, so that a frame in which no caster and not the light's view moved
  // keeps it instead of drawing it again (a paused game, a panel over a still scene).
  struct ShadowContent {
    glm::mat4 lightViewProjection{0};
    int size = 0;
    std::vector<std::pair<const Mesh*, std::size_t>> batches;  // mesh and instance count
    std::vector<InstanceData> instances;
    bool Same(const ShadowContent& o) const {
      return size == o.size && lightViewProjection == o.lightViewProjection && batches == o.batches &&
             instances.size() == o.instances.size() &&
             std::memcmp(instances.data(), o.instances.data(), instances.size() * sizeof(InstanceData)) == 0;
    }
  };
  ShadowContent shadowContent, stillContent, shadowWanted;
  // The shadow passes (SceneDraw.cpp). Draws `layer` into `map` unless `content` shows it already
  // holds them at this light's view, and says whether it drew.
  bool DrawShadowLayer(std::map<const Mesh*, std::vector<Item>>& layer, ShadowMap& map,
                       ShadowContent& content, const glm::mat4& lightViewProjection, Stats& stats);
  // What the flattened batches would draw into a map of `size` at this light's view.
  void Describe(ShadowContent& content, const glm::mat4& lightViewProjection, int size) const;
  // Draws the flattened batches into the bound map, then returns to the frame's target.
  void DrawCasters(const glm::mat4& lightViewProjection, Stats& stats);

  struct Transparent {
    float depth;
    const Mesh* mesh;
    const Texture* texture;
    InstanceData data;
  };
  std::vector<Transparent> transparent;

  ~Gl() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    if (resolved != framebuffer) glDeleteFramebuffers(1, &resolved);
    if (resolvedColor) glDeleteRenderbuffers(1, &resolvedColor);
    if (scaledFramebuffer) glDeleteFramebuffers(1, &scaledFramebuffer);
    if (scaledColor) glDeleteRenderbuffers(1, &scaledColor);
    if (scaledDepth) glDeleteRenderbuffers(1, &scaledDepth);
  }

  // Lays the grouped instances out in one list and remembers where each group starts. Sorted near to
  // far (within each group, and the groups by their nearest member), the depth test spares the
  // software renderer most of the hidden pixels.
  template <class Map>
  void Flatten(Map& groups, bool nearFirst) {
    instances.clear();
    batches.clear();
    struct Group {
      const Mesh* mesh;
      const Texture* texture;
      std::vector<Item>* list;
    };
    std::vector<Group> order;
    for (auto& [key, list] : groups) {
      if (list.empty()) continue;
      if constexpr (std::is_same_v<std::decay_t<decltype(key)>, const Mesh*>)
        order.push_back({key, nullptr, &list});
      else
        order.push_back({key.first, key.second, &list});
      if (nearFirst)
        std::sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    }
    if (nearFirst)
      std::stable_sort(order.begin(), order.end(), [](const Group& a, const Group& b) {
        return a.list->front().depth < b.list->front().depth;
      });
    for (auto& group : order) {
      batches.push_back({group.mesh, group.texture, instances.size(), group.list->size()});
      for (auto& item : *group.list) instances.push_back(item.data);
    }
  }

  void UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
  }

  void DrawBatch(const Batch& b, Stats& stats) {
    const auto& g = resources.MeshFor(*b.mesh, instanceBuffer);
    glBindVertexArray(g.vao);
    GpuResources::PointInstances(instanceBuffer, b.first * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
  }
};

}  // namespace rt
