/*
 * Resolves what a renderer draws: its material, shared or privately copied, and its mesh, found by
 * name or set from code. Both are public fields that can change at any time, so cached results are
 * checked against the current field before use. Enabled renderers stand in the live list.
 */
#include "runtime/render/MeshRenderer.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/LiveList.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"

namespace rt {

Material* MeshRenderer::SharedMaterial() const {
  return material ? material : Material::Default();
}

void MeshRenderer::SetSharedMaterial(Material* m) {
  material = m;
  madeCopy_ = false;
  // Just copies need holding; the default material belongs to no shared_ptr, so shared_from_this
  // would throw on it.
  held_ = m && m->IsCopy() ? m->shared_from_this() : nullptr;
}

Material* MeshRenderer::OwnMaterial() {
  if (HasOwnMaterial()) return material;
  held_ = SharedMaterial()->Instantiate();
  material = held_.get();
  madeCopy_ = true;
  return material;
}

bool MeshRenderer::HasOwnMaterial() const {
  // Comparing pointers notices when `material` was assigned directly after the copy was made.
  return madeCopy_ && held_ && held_.get() == material;
}

Mesh* MeshRenderer::GetMesh() {
  if (resolved_ && resolvedName_ == mesh) return resolved_;
  resolved_ = Mesh::Primitive(mesh);
  resolvedName_ = mesh;
  // A failed lookup is retried on each call, but the flag keeps the log to one warning per
  // renderer.
  if (!resolved_ && !warned_) {
    warned_ = true;
    log::Warn("MeshRenderer on '{}': no mesh named '{}'", Object().Path(), mesh);
  }
  return resolved_;
}

void MeshRenderer::SetMesh(Mesh* m) {
  resolved_ = m;
  // Recording the current name makes GetMesh return `m` until `mesh` changes.
  resolvedName_ = mesh;
}

const std::vector<MeshRenderer*>& MeshRenderer::Live() {
  return LiveList<MeshRenderer>::Items();
}

int MeshRenderer::FramesStillAt(const glm::mat4& model) {
  // Each call counts, so call this once a frame.
  if (model == lastModel_) return ++stillFrames_;
  lastModel_ = model;
  return stillFrames_ = 0;
}

void MeshRenderer::OnCreate() {
  GetMesh();
}
void MeshRenderer::OnEnable() {
  LiveList<MeshRenderer>::Add(this);
  stillFrames_ = 0;
}
void MeshRenderer::OnDisable() {
  LiveList<MeshRenderer>::Remove(this);
}

RT_COMPONENT(MeshRenderer) {
  f.Field("mesh", &MeshRenderer::mesh);
  f.Field("material", &MeshRenderer::material);
  f.Field("color", &MeshRenderer::color);
  f.Field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace rt
