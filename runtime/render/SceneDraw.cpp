// The scene passes of a frame: clearing, gathering the renderers, the shadow maps, the lit pass's
// set-up, opaque and transparent meshes, particles and debug lines.
#include "runtime/render/RendererGl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Frustum.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"

namespace rt {
namespace {

// Frames a caster must keep still before it moves to the shadow layer that is kept: long enough that
// a character pausing between steps stays with the moving ones.
constexpr int kStillFrames = 30;

void Fill(InstanceData& d, const glm::mat4& model, const Material& m, Rgba tint) {
  std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
  Rgba c = m.color * tint;
  d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
  d.emission[0] = m.emission.r, d.emission[1] = m.emission.g, d.emission[2] = m.emission.b, d.emission[3] = 0;
  d.uvTransform[0] = m.tiling.x, d.uvTransform[1] = m.tiling.y, d.uvTransform[2] = m.offset.x,
  d.uvTransform[3] = m.offset.y;
}

}  // namespace

void Renderer::DrawScene() {
  stats_ = {};
  Camera* camera = Camera::Main();
  ClearTarget(camera);
  if (!camera) return;
  MaskCovered();
  SceneView view = ViewThrough(*camera);
  Gather(view);
  Light* light = Light::Main();
  glm::mat4 lightViewProjection = ShadowPass(*camera, light, view.aspect);
  SetUpLitPass(view, light, lightViewProjection);
  DrawOpaque();
  DrawTransparent();
  DrawEffects(view);
}

void Renderer::ClearTarget(const Camera* camera) {
  Gl& g = *gl_;
  glBindFramebuffer(GL_FRAMEBUFFER, g.target);
  glViewport(0, 0, g.targetWidth, g.targetHeight);
  Rgba bg = camera ? camera->backgroundColor : Rgba(0, 0, 0, 1);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

SceneView Renderer::ViewThrough(const Camera& camera) const {
  const Gl& g = *gl_;
  SceneView v;
  v.aspect = static_cast<float>(g.targetWidth) / static_cast<float>(g.targetHeight);
  const Transform& t = camera.Object().GetTransform();
  v.eye = t.Position();
  v.forward = t.Forward();
  v.right = t.Right();
  v.up = t.Up();
  v.viewProjection = camera.ProjectionMatrix(v.aspect) * camera.ViewMatrix();
  return v;
}

void Renderer::Gather(const SceneView& view) {
  // Opaque instances grouped by mesh and texture, shadow casters to be culled once the light's view
  // is known, transparent ones one by one for sorting.
  Gl& g = *gl_;
  Frustum frustum(view.viewProjection);
  for (auto& [key, list] : g.opaque) list.clear();
  g.casterCandidates.clear();
  g.transparent.clear();
  // The heights that opaque things reach, in whole units so that the shadow fit keeps still.
  g.lowest = FLT_MAX;
  g.highest = -FLT_MAX;
  for (MeshRenderer* r : MeshRenderer::Live()) {
    Mesh* mesh = r->GetMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Material& m = *r->SharedMaterial();
    glm::mat4 model = r->Object().GetTransform().LocalToWorld();
    const auto& gm = g.resources.MeshFor(*mesh, g.instanceBuffer);
    glm::vec3 centre = glm::vec3(model * glm::vec4(gm.centre[0], gm.centre[1], gm.centre[2], 1));
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    float radius = gm.radius * scale;
    InstanceData d;
    Fill(d, model, m, r->color);
    float depth = glm::dot(centre - view.eye, view.forward);
    if (!m.transparent) {
      g.lowest = std::min(g.lowest, std::floor(centre.y - radius));
      g.highest = std::max(g.highest, std::ceil(centre.y + radius));
      if (r->castShadows)
        g.casterCandidates.push_back({mesh, centre, radius, d, r->FramesStillAt(model) >= kStillFrames});
    }
    if (!frustum.Sees(centre, radius)) continue;
    ++stats_.meshesDrawn;
    if (m.transparent || m.color.a * r->color.a < 0.999f)
      g.transparent.push_back({depth, mesh, m.baseMap, d});
    else
      g.opaque[{mesh, m.baseMap}].push_back({depth, d});
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
}

glm::mat4 Renderer::ShadowPass(const Camera& camera, const Light* light, float aspect) {
  Gl& g = *gl_;
  g.shadowed = shadows && light && light->shadowStrength > 0;
  g.sampleStillMap = false;
  if (!g.shadowed) return glm::mat4(1);
  g.shadowMap.Reserve(std::clamp(shadowMapSize, 256, 8192));
  g.stillMap.Reserve(g.shadowMap.Size());
  if (g.lowest > g.highest) g.lowest = g.highest = 0;
  glm::mat4 lightViewProjection = g.shadowMap.Fit(camera, *light, aspect, g.lowest, g.highest);
  DrawShadows(lightViewProjection);
  return lightViewProjection;
}

void Renderer::SetUpLitPass(const SceneView& view, const Light* light, const glm::mat4& lightViewProjection) {
  Gl& g = *gl_;
  bool shadowed = g.shadowed;
  // Our world is left-handed, so outward faces wind clockwise on the screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  g.lit.Use();
  g.lit.Set("uViewProjection", view.viewProjection);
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
    g.shadowMap.Reserve(256);
    g.shadowMap.Begin();
    g.shadowContent = {};
    glBindFramebuffer(GL_FRAMEBUFFER, g.target);
    glViewport(0, 0, g.targetWidth, g.targetHeight);
    g.lit.Use();
  }
  glBindTexture(GL_TEXTURE_2D, (g.sampleStillMap ? g.stillMap : g.shadowMap).DepthTexture());
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawOpaque() {
  Gl& g = *gl_;
  g.Flatten(g.opaque, true);
  g.UploadInstances();
  for (auto& b : g.batches) {
    glBindTexture(GL_TEXTURE_2D, g.resources.TextureFor(b.texture));
    g.DrawBatch(b, stats_);
  }
}

void Renderer::DrawTransparent() {
  Gl& g = *gl_;
  if (g.transparent.empty()) return;
  // Far to near, each on its own, blended over what is behind.
  std::sort(g.transparent.begin(), g.transparent.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
  g.instances.clear();
  for (auto& t : g.transparent) g.instances.push_back(t.data);
  g.UploadInstances();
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

void Renderer::DrawEffects(const SceneView& view) {
  Gl& g = *gl_;
  stats_.particlesDrawn = g.particles.Draw(view.viewProjection, view.eye, view.right, view.up);
  if (drawDebugLines) stats_.debugLinesDrawn = g.lines.Draw(view.viewProjection);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::MaskCovered() {
  Gl& g = *gl_;
  covered_.clear();
  for (auto& o : overlays_)
    if (o.covers) o.covers(covered_);
  if (covered_.empty()) return;
  glEnable(GL_SCISSOR_TEST);
  glClearDepth(0);
  float s = g.coverScale;
  for (const PixelRect& r : covered_) {
    // Scaled inwards, so that no pixel the overlay leaves open is left unshaded.
    int x0 = std::max(int(std::ceil(float(r.x0) * s)), 0), y0 = std::max(int(std::ceil(float(r.y0) * s)), 0);
    int x1 = std::min(int(std::floor(float(r.x1) * s)), g.targetWidth);
    int y1 = std::min(int(std::floor(float(r.y1) * s)), g.targetHeight);
    if (x1 <= x0 || y1 <= y0) continue;
    // GL counts rows from the bottom.
    glScissor(x0, g.targetHeight - y1, x1 - x0, y1 - y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    ++stats_.coveredRects;
  }
  glClearDepth(1);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawShadows(const glm::mat4& lightViewProjection) {
  Gl& g = *gl_;
  // Only casters inside the light's box over the view can land in the map.
  Frustum lightVolume(lightViewProjection);
  for (auto& [key, list] : g.casters) list.clear();
  for (auto& [key, list] : g.stillCasters) list.clear();
  bool moving = false;
  for (auto& c : g.casterCandidates) {
    if (!lightVolume.Sees(c.centre, c.radius)) continue;
    (c.still ? g.stillCasters : g.casters)[c.mesh].push_back({0, c.data});
    moving = moving || !c.still;
    ++stats_.shadowCasters;
  }

  bool stillRedrawn =
      g.DrawShadowLayer(g.stillCasters, g.stillMap, g.stillContent, lightViewProjection, stats_);
  if (!moving) {
    g.sampleStillMap = true;
    g.shadowContent = {};
    stats_.shadowMapKept = !stillRedrawn;
    return;
  }
  // The moving casters over a copy of the still layer; kept as it is when neither changed.
  g.Flatten(g.casters, false);
  Gl::ShadowContent& wanted = g.shadowWanted;
  g.Describe(wanted, lightViewProjection, g.shadowMap.Size());
  if (!stillRedrawn && wanted.Same(g.shadowContent)) {
    stats_.shadowMapKept = true;
    return;
  }
  std::swap(g.shadowContent, wanted);
  g.shadowMap.CopyFrom(g.stillMap);
  g.DrawCasters(lightViewProjection, stats_);
}

bool Renderer::Gl::DrawShadowLayer(std::map<const Mesh*, std::vector<Item>>& layer, ShadowMap& map,
                                   ShadowContent& content, const glm::mat4& lightViewProjection,
                                   Stats& stats) {
  Flatten(layer, false);
  Describe(shadowWanted, lightViewProjection, map.Size());
  if (shadowWanted.Same(content)) return false;
  std::swap(content, shadowWanted);
  map.Begin();
  DrawCasters(lightViewProjection, stats);
  return true;
}

void Renderer::Gl::Describe(ShadowContent& content, const glm::mat4& lightViewProjection, int size) const {
  content.lightViewProjection = lightViewProjection;
  content.size = size;
  content.batches.clear();
  for (auto& b : batches) content.batches.emplace_back(b.mesh, b.count);
  content.instances = instances;
}

void Renderer::Gl::DrawCasters(const glm::mat4& lightViewProjection, Stats& stats) {
  Gl& g = *this;
  // Only faces turned away from the sun cast: lit faces never shadow themselves, and floors (one
  // sided, facing up) cost nothing here.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CW);
  g.depth.Use();
  g.depth.Set("uLightViewProjection", lightViewProjection);
  g.UploadInstances();
  for (auto& b : g.batches) g.DrawBatch(b, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, g.target);
  glViewport(0, 0, g.targetWidth, g.targetHeight);
}

}  // namespace rt
