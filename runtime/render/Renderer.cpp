#include "runtime/render/Renderer.h"

#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <map>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DebugLines.h"
#include "runtime/render/GpuResources.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleBatch.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/Shaders.h"
#include "runtime/render/ShadowMap.h"
#include "runtime/render/Window.h"

namespace rt {
namespace {
Renderer* instance = nullptr;

struct Batch {
  const Mesh* mesh;
  const Texture* texture;
  std::size_t first;  // into the instance list
  std::size_t count;
};

// Planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0), from the view-projection.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row[3] + row[i];
      planes[2 * i + 1] = row[3] - row[i];
    }
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Sees(glm::vec3 centre, float radius) const {
    for (auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

void Fill(InstanceData& d, const glm::mat4& model, const Material& m, Rgba tint) {
  std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
  Rgba c = m.color * tint;
  d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
  d.emission[0] = m.emission.r, d.emission[1] = m.emission.g, d.emission[2] = m.emission.b, d.emission[3] = 0;
  d.uvTransform[0] = m.tiling.x, d.uvTransform[1] = m.tiling.y, d.uvTransform[2] = m.offset.x,
  d.uvTransform[3] = m.offset.y;
}
}  // namespace

struct Renderer::Gl {
  ShaderProgram lit, depth;
  GpuResources resources;
  ShadowMap shadowMap;
  ParticleBatch particles;
  DebugLines lines;
  unsigned instanceBuffer = 0;
  // Drawn into `framebuffer`; with multisampling it is resolved into `resolved`, which holds the last
  // frame (without, the two are the same).
  unsigned framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
  unsigned resolved = 0, resolvedColor = 0;
  int width = 0, height = 0, samples = 0;
  bool hasFrame = false;

  std::vector<InstanceData> instances;
  std::vector<Batch> batches;
  struct Item {
    float depth;  // along the camera's forward
    InstanceData data;
  };
  std::map<std::pair<const Mesh*, const Texture*>, std::vector<Item>> opaque;
  std::map<const Mesh*, std::vector<Item>> casters;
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
  }

  // Uploads the grouped instances in one go and remembers where each group starts. Sorted near to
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

Renderer::Renderer(Runtime& runtime, Window* window)
    : runtime_(runtime), window_(window), previous_(instance) {
  instance = this;
  runtime_.AddSystem(this);
  if (!window_) return;
  if (!window_->IsOpen()) {
    error_ = "renderer: the window is not open";
    log::Error("{}", error_);
    return;
  }
  gl_ = std::make_unique<Gl>();
  const char* version = shaders::kDesktopVersion;
  std::string err;
  if (!gl_->lit.Build(version, shaders::kLitVertex, shaders::kLitFragment, err) ||
      !gl_->depth.Build(version, shaders::kShadowVertex, shaders::kShadowFragment, err) ||
      !gl_->particles.Build(version, err) || !gl_->lines.Build(version, err)) {
    error_ = "renderer: shader build failed: " + err;
    log::Error("{}", error_);
    gl_.reset();
    return;
  }
  glGenBuffers(1, &gl_->instanceBuffer);
  std::string name = window_->GlRenderer();
  softwareGl_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
  ready_ = true;
}

Renderer::~Renderer() {
  runtime_.RemoveSystem(this);
  gl_.reset();
  if (instance == this) instance = previous_;
}

Renderer* Renderer::Instance() {
  return instance;
}

int Renderer::AddOverlay(std::function<void()> draw) {
  overlays_.push_back({nextToken_, std::move(draw)});
  return nextToken_++;
}

void Renderer::RemoveOverlay(int token) {
  overlays_.erase(
      std::remove_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.token == token; }),
      overlays_.end());
}

void Renderer::EnsureTarget(int width, int height) {
  Gl& g = *gl_;
  int samples = std::clamp(msaaSamples, 0, 16);
  if (g.framebuffer && g.width == width && g.height == height && g.samples == samples) return;
  if (!g.framebuffer) {
    glGenFramebuffers(1, &g.framebuffer);
    glGenRenderbuffers(1, &g.colorBuffer);
    glGenRenderbuffers(1, &g.depthBuffer);
  }
  g.width = width;
  g.height = height;
  g.samples = samples;
  glBindRenderbuffer(GL_RENDERBUFFER, g.colorBuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depthBuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("renderer: the {}x{} frame buffer ({} samples) is incomplete", width, height, samples);
  if (samples == 0) {
    if (g.resolved && g.resolved != g.framebuffer) glDeleteFramebuffers(1, &g.resolved);
    g.resolved = g.framebuffer;
  } else {
    if (!g.resolved || g.resolved == g.framebuffer) glGenFramebuffers(1, &g.resolved);
    if (!g.resolvedColor) glGenRenderbuffers(1, &g.resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, g.resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolved);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.resolvedColor);
  }
  g.hasFrame = false;
}

void Renderer::Render() {
  if (!ready_) return;
  EnsureTarget(window_->PixelWidth(), window_->PixelHeight());
  DrawScene();
  Gl& g = *gl_;
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glViewport(0, 0, g.width, g.height);
  for (auto& o : std::vector<Overlay>(overlays_)) o.draw();
  if (g.resolved != g.framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolved);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  g.hasFrame = true;
  ++frames_;
  if (present) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->Swap();
  }
}

void Renderer::DrawScene() {
  Gl& g = *gl_;
  stats_ = {};
  Camera* camera = Camera::Main();
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glViewport(0, 0, g.width, g.height);
  Rgba bg = camera ? camera->backgroundColor : Rgba(0, 0, 0, 1);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  float aspect = static_cast<float>(g.width) / static_cast<float>(g.height);
  const Transform& ct = camera->Object().GetTransform();
  glm::vec3 eye = ct.Position(), forward = ct.Forward();
  glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  Frustum frustum(viewProjection);

  // Gather: opaque instances grouped by mesh and texture, shadow casters by mesh, transparent ones
  // one by one for sorting.
  for (auto& [key, list] : g.opaque) list.clear();
  for (auto& [key, list] : g.casters) list.clear();
  g.transparent.clear();
  for (MeshRenderer* r : MeshRenderer::Live()) {
    Mesh* mesh = r->GetMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Material& m = *r->SharedMaterial();
    glm::mat4 model = r->Object().GetTransform().LocalToWorld();
    const auto& gm = g.resources.MeshFor(*mesh, g.instanceBuffer);
    glm::vec3 centre = glm::vec3(model * glm::vec4(gm.centre[0], gm.centre[1], gm.centre[2], 1));
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    InstanceData d;
    Fill(d, model, m, r->color);
    float depth = glm::dot(centre - eye, forward);
    if (r->castShadows && !m.transparent) g.casters[mesh].push_back({depth, d});
    if (!frustum.Sees(centre, gm.radius * scale)) continue;
    ++stats_.meshesDrawn;
    if (m.transparent || m.color.a * r->color.a < 0.999f)
      g.transparent.push_back({depth, mesh, m.baseMap, d});
    else
      g.opaque[{mesh, m.baseMap}].push_back({depth, d});
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);

  // Shadow pass.
  Light* light = Light::Main();
  glm::mat4 lightViewProjection(1);
  bool shadowed = shadows && light && light->shadowStrength > 0;
  if (shadowed) {
    g.shadowMap.Begin(std::clamp(shadowMapSize, 256, 8192));
    lightViewProjection = g.shadowMap.Fit(*camera, *light, aspect);
    // Only faces turned away from the sun cast: lit faces never shadow themselves, and floors (one
    // sided, facing up) cost nothing here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    g.depth.Use();
    g.depth.Set("uLightViewProjection", lightViewProjection);
    g.Flatten(g.casters, false);
    for (auto& b : g.batches) {
      g.DrawBatch(b, stats_);
      stats_.shadowCasters += static_cast<int>(b.count);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glViewport(0, 0, g.width, g.height);
  }

  // Main pass. Our world is left-handed, so outward faces wind clockwise on the screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  g.lit.Use();
  g.lit.Set("uViewProjection", viewProjection);
  g.lit.Set("uLightViewProjection", lightViewProjection);
  g.lit.Set("uShadowNormalOffset", shadowed ? g.shadowMap.TexelWorldSize() * 0.5f : 0.0f);
  glm::vec3 lightDir = light ? glm::normalize(light->Direction()) : glm::normalize(glm::vec3(0.3f, -1, 0.5f));
  glm::vec3 lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.8f);
  glm::vec3 ambient = light ? glm::vec3(light->ambient) : glm::vec3(0.4f);
  g.lit.Set("uLightDirection", lightDir);
  g.lit.Set("uLightColor", lightColor);
  g.lit.Set("uAmbient", ambient);
  g.lit.Set("uShadowStrength", shadowed ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
  g.lit.Set("uShadowTexel", shadowed ? 1.0f / static_cast<float>(g.shadowMap.Size()) : 0.0f);
  g.lit.Set("uBaseMap", 0);
  g.lit.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  // A sampler2DShadow must always have a depth texture behind it, even when shadows are off.
  if (!g.shadowMap.DepthTexture()) {
    g.shadowMap.Begin(256);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glViewport(0, 0, g.width, g.height);
    g.lit.Use();
  }
  glBindTexture(GL_TEXTURE_2D, g.shadowMap.DepthTexture());
  glActiveTexture(GL_TEXTURE0);

  g.Flatten(g.opaque, true);
  for (auto& b : g.batches) {
    glBindTexture(GL_TEXTURE_2D, g.resources.TextureFor(b.texture));
    g.DrawBatch(b, stats_);
  }

  if (!g.transparent.empty()) {
    std::sort(g.transparent.begin(), g.transparent.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    g.instances.clear();
    for (auto& t : g.transparent) g.instances.push_back(t.data);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(InstanceData)),
                 g.instances.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (std::size_t i = 0; i < g.transparent.size(); ++i) {
      glBindTexture(GL_TEXTURE_2D, g.resources.TextureFor(g.transparent[i].texture));
      g.DrawBatch({g.transparent[i].mesh, g.transparent[i].texture, i, 1}, stats_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  stats_.particlesDrawn = g.particles.Draw(viewProjection, eye, ct.Right(), ct.Up());
  if (drawDebugLines) stats_.debugLinesDrawn = g.lines.Draw(viewProjection);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

bool Renderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!ready_ || !gl_->hasFrame) return false;
  Gl& g = *gl_;
  width = g.width;
  height = g.height;
  std::vector<std::uint8_t> upsideDown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolved);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(upsideDown.size());
  std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                &upsideDown[static_cast<std::size_t>(height - 1 - y) * row], row);
  // The picture is opaque whatever alpha the blending left behind.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Renderer::Screenshot(const std::string& path) {
  if (Headless()) {
    log::Error("screenshot {}: nothing is drawn headless (run with a window or SDL's offscreen driver)",
               path);
    return false;
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadLastFrame(rgba, w, h)) {
    log::Error("screenshot {}: no frame has been drawn yet", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    log::Error("screenshot {}: cannot write the file", path);
    return false;
  }
  log::Info("screenshot {} ({}x{})", path, w, h);
  return true;
}

}  // namespace rt
