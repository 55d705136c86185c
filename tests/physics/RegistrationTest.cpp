/*
 * Checks that physics components can be created by type name and filled from JSON through the type
 * registry, with no runtime or scene. A helper looks up the type, creates the component and lets
 * each field's reader write into it, while a stub load context gathers the errors the readers
 * report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/SphereCollider.h"

namespace {

// Takes fields from data without a scene around them: layers come as numbers here.
struct BareContext : rt::LoadContext {
  // Kept rather than thrown, so a test can count the errors after loading.
  std::vector<std::string> errors;
  void Error(const std::string& m) override { errors.push_back(m); }
  void PushPath(const std::string&) override {}
  void PopPath() override {}
  rt::Asset* LoadAsset(std::type_index, const std::string&) override { return nullptr; }
  int LayerIndex(const std::string&) override { return -1; }
  void Defer(std::function<void(rt::LoadContext&)>) override {}
  rt::SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::function<void(const rt::Json&)> ResolveCall(const rt::Json&) override { return {}; }
};

// Creates a component by its registered name and reads each JSON key into the field of that name.
// An unknown type fails the test and returns null; an unknown key fails it too, but the remaining
// keys are still read. EXPECT is used because ASSERT works only in functions returning void.
std::unique_ptr<rt::Component> FromData(const std::string& type, const rt::Json& fields, BareContext& ctx) {
  const rt::TypeInfo* info = rt::TypeRegistry::Find(type);
  EXPECT_TRUE(info) << type;
  if (!info || !info->newComponent) return nullptr;
  auto c = info->newComponent();
  for (auto& [name, value] : fields.items()) {
    const rt::FieldInfo* f = info->FindField(name);
    EXPECT_TRUE(f) << type << "." << name;
    if (f) f->read(c.get(), value, ctx);
  }
  return c;
}

TEST(PhysicsRegistration, CollidersAndMoverTakeTheirFieldsFromData) {
  BareContext ctx;
  // Layer sets arrive as bit masks: 256 is 1 << 8, which must equal LayerSet::Of(8).
  auto box = FromData(
      "BoxCollider",
      {{"center", {0, 0.5, 0}}, {"size", {1, 2, 3}}, {"isTrigger", true}, {"reportLayers", 256}}, ctx);
  auto* b = dynamic_cast<rt::BoxCollider*>(box.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->center, rt::Vec3(0, 0.5f, 0));
  EXPECT_EQ(b->size, rt::Vec3(1, 2, 3));
  EXPECT_TRUE(b->isTrigger);
  EXPECT_EQ(b->reportLayers, rt::LayerSet::Of(8));

  auto sphere = FromData("SphereCollider", {{"center", {1, 0, 0}}, {"radius", 0.4}}, ctx);
  EXPECT_EQ(dynamic_cast<rt::SphereCollider&>(*sphere).radius, 0.4f);

  auto capsule = FromData("CapsuleCollider", {{"radius", 0.3}, {"height", 1.5}, {"isTrigger", false}}, ctx);
  EXPECT_EQ(dynamic_cast<rt::CapsuleCollider&>(*capsule).height, 1.5f);

  auto mover = FromData("CharacterMover",
                        {{"center", {0, 1, 0}},
                         {"radius", 0.4},
                         {"height", 2},
                         {"skinWidth", 0.02},
                         {"slopeLimit", 30},
                         {"collideLayers", 7}},
                        ctx);
  // Casting to a reference throws std::bad_cast if the registry made another type, so no null
  // check follows.
  auto& m = dynamic_cast<rt::CharacterMover&>(*mover);
  EXPECT_EQ(m.skinWidth, 0.02f);
  EXPECT_EQ(m.slopeLimit, 30.0f);
  EXPECT_EQ(m.collideLayers.bits, 7u);
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(PhysicsRegistration, WrongFieldTypeIsAnErrorNotACrash) {
  BareContext ctx;
  // A string where a vector belongs must give one error and leave size at its default of 1 on each
  // axis.
  auto box = FromData("BoxCollider", {{"size", "large"}}, ctx);
  ASSERT_TRUE(box);
  EXPECT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(dynamic_cast<rt::BoxCollider&>(*box).size, rt::Vec3(1));
}

}  // namespace
