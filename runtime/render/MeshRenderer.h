#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

class Material;
class Mesh;

// Draws a mesh with a material at its object's transform. Composed models are child objects with
// renderers of their own.
class MeshRenderer : public Component {
 public:
  // Data fields.
  std::string mesh = "cube";     // a primitive's name: cube, sphere, capsule, cylinder, cone, plane, quad
  Material* material = nullptr;  // shared; nullptr draws with the default white material
  Rgba color{1, 1, 1, 1};        // multiplies the material's colour for this renderer only
  bool castShadows = true;

  // The material this renderer draws with (shared with others, or its own copy once made).
  Material* SharedMaterial() const;
  // Uses `m` from now on; a copy made by another renderer stays alive while this one uses it.
  void SetSharedMaterial(Material* m);
  // This renderer's own copy of its material, made on the first call; changing it changes no other
  // renderer (until SetSharedMaterial hands it to another).
  Material* OwnMaterial();
  bool HasOwnMaterial() const;

  // The mesh named by `mesh` (nullptr and one warning when there is no such mesh), or one set in code.
  Mesh* GetMesh();
  void SetMesh(Mesh* m);

  static const std::vector<MeshRenderer*>& Live();

  // How many frames in a row the renderer has been drawn at `model` (0 when it just moved): what has
  // kept still for a while casts into a shadow layer that is drawn once and kept.
  int FramesStillAt(const glm::mat4& model);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> held_;  // keeps a copy alive while this renderer uses it
  bool madeCopy_ = false;
  Mesh* resolved_ = nullptr;
  std::string resolvedName_;
  bool warned_ = false;
  glm::mat4 lastModel_{0};
  int stillFrames_ = 0;
};

}  // namespace rt
