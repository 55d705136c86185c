#include "game/arena/Catapult.h"

#include "game/arena/CatapultAffection.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Animator.h"

namespace gridblast {

void Catapult::OnStart() {
  if (auto* a = GetComponent<rt::Animator>()) animator = a->SelfAs<rt::Animator>();
}

void Catapult::OnTriggerEnter(rt::Collider&) {
  // Entries during a cycle are ignored; one that stays on the pad is thrown only if it is still there.
  if (jumpRoutine.Running()) return;
  jumpRoutine = StartRoutine(JumpRoutine());
}

rt::Vec3 Catapult::TargetFor(float height) const {
  // Not snapped: a pad on a cell centre, facing along an axis, with a whole distance lands on one.
  rt::Vec3 p = Position();
  rt::Vec3 f = GetTransform().Forward();
  return {p.x + distance * f.x, height, p.z + distance * f.z};
}

rt::Routine Catapult::JumpRoutine() {
  co_await rt::WaitSeconds{beforeJumpTime};
  if (rt::Animator* a = animator.Get()) a->Play("Play");
  OnEvent.Invoke();
  for (rt::Collider* c :
       rt::Physics::OverlapBox(Position(), rt::Vec3(kPadHalfSize), trapLayer, rt::QueryTriggers::Ignore)) {
    rt::SceneObject& thrown = c->Object();
    float h = thrown.GetTransform().Position().y;
    thrown.AddComponent<CatapultAffection>().targetPos = TargetFor(h);
  }
  co_await rt::WaitSeconds{afterJumpTime};
}

void Catapult::OnDrawDebugShapes() {
  const rt::Rgba cyan{0, 1, 1, 1};
  rt::Vec3 landing = Position() + distance * GetTransform().Forward();
  rt::Debug::DrawWireBox(landing, rt::Vec3(1), cyan);
  rt::Debug::DrawLine(Position(), landing, cyan);
}

RT_COMPONENT(Catapult) {
  f.Field("distance", &Catapult::distance);
  f.Field("beforeJumpTime", &Catapult::beforeJumpTime);
  f.Field("afterJumpTime", &Catapult::afterJumpTime);
  f.Field("trapLayer", &Catapult::trapLayer);
}

}  // namespace gridblast
