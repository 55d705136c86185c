#include "runtime/content/Instantiate.h"

#include "runtime/content/ObjectBuilder.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

namespace rt {
namespace {

SceneObject& Make(const Template& t, SceneObject* parent, const Vec3* position, const glm::quat* rotation) {
  Runtime& runtime = parent ? parent->Owner() : Runtime::Current();
  ErrorList errors;
  ObjectBuilder builder(runtime, ObjectBuilder::Mode::Build, errors);
  SceneObject& root = builder.BuildTemplate(t, parent);
  if (position) root.GetTransform().SetPosition(*position);
  if (rotation) root.GetTransform().SetRotation(*rotation);
  builder.Finish();
  runtime.Awaken(root);
  // A template that failed its check is still built as far as it goes; say why it may look wrong.
  for (auto& line : errors.Lines()) log::Error("{}", line);
  return root;
}

}  // namespace

SceneObject& Instantiate(const Template& t, Vec3 position, glm::quat rotation, SceneObject* parent) {
  return Make(t, parent, &position, &rotation);
}

SceneObject& Instantiate(const Template& t, SceneObject* parent) {
  return Make(t, parent, nullptr, nullptr);
}

}  // namespace rt
