/*
 * Drives procedural poses from named parameters and a current state. Setters only store values;
 * Advance then consumes action triggers, times the state, eases the blend amounts and lets
 * ApplyPose write the transforms. The parts and their rest poses are collected once, before the
 * first pose is written, and every pose is built from that rest pose, so offsets do not pile up
 * from frame to frame.
 */
#include "runtime/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/render/MeshRenderer.h"

namespace rt {

RT_ENUM_NAMES(Animator::Rig, "None", "Character", "Prop", "Float")

namespace {
constexpr float kPi = 3.14159265358979f;
const char* KindName(Animator::Kind k) {
  switch (k) {
    case Animator::Kind::Float:
      return "float";
    case Animator::Kind::Bool:
      return "bool";
    case Animator::Kind::Trigger:
      return "trigger";
  }
  return "?";
}
glm::quat Pitch(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
}
}  // namespace

bool Animator::IsActionState(const std::string& state) {
  return state == "Attack" || state == "Play" || state == "Jump" || state == "Hit";
}

// The first call for a name fixes its kind, even when it comes from ResetTrigger, which then
// creates the trigger in its cleared state. A later call of another kind leaves the stored value
// alone and returns false.
bool Animator::Set(const std::string& name, Kind kind, float value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    parameters_[name] = {kind, value};
    return true;
  }
  if (it->second.kind != kind) {
    // The flag is kept per name, so a mismatch repeated every frame logs once.
    if (!warned_[name]) {
      warned_[name] = true;
      log::Warn("Animator on '{}': parameter '{}' is a {}, not a {}", Object().Path(), name,
                KindName(it->second.kind), KindName(kind));
    }
    return false;
  }
  it->second.value = value;
  return true;
}

void Animator::SetFloat(const std::string& name, float value) {
  Set(name, Kind::Float, value);
}
void Animator::SetBool(const std::string& name, bool value) {
  Set(name, Kind::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(const std::string& name) {
  Set(name, Kind::Trigger, 1);
}
void Animator::ResetTrigger(const std::string& name) {
  Set(name, Kind::Trigger, 0);
}

// A parameter of another kind reads as 0 here, just like a missing one; GetBool and GetTrigger
// answer false in the same way.
float Animator::GetFloat(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == Kind::Float ? it->second.value : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == Kind::Bool && it->second.value != 0;
}
bool Animator::GetTrigger(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == Kind::Trigger && it->second.value != 0;
}
bool Animator::HasParameter(const std::string& name) const {
  return parameters_.count(name) != 0;
}

void Animator::Play(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
}

// A state entered through Play before creation is kept; the default only fills an empty one.
void Animator::OnCreate() {
  if (state_.empty()) state_ = defaultState;
}

void Animator::OnLateUpdate() {
  Advance(Time::DeltaTime());
}

void Animator::OnDestroy() {
  parts_.clear();
}

void Animator::Advance(float dt) {
  // Triggers are visited in name order, so if "Attack" and "Jump" are both set, both are cleared
  // and "Jump" is the state that remains. Triggers with other names stay set for the game to read
  // and reset.
  for (auto& [name, p] : parameters_)
    if (p.kind == Kind::Trigger && p.value != 0 && IsActionState(name)) {
      p.value = 0;
      Play(name);
    }
  // Speed scales everything below, including how long an action lasts: at speed 2, an
  // actionDuration of 0.4 is over after 0.2 seconds.
  float step = dt * speed;
  stateTime_ += step;
  if (IsActionState(state_) && stateTime_ >= actionDuration) {
    state_ = defaultState;
    stateTime_ = 0;
  }
  float magnitude = std::max(0.0f, GetFloat("InputMagnitude"));
  // The multiplier of step limits the change per second, so at speed 1 walk_ needs about a sixth
  // of a second to go from 0 to 1. Input above 1 exaggerates the walk up to 1.5.
  walk_ = MoveTowards(walk_, std::min(magnitude, 1.5f), step * 6);
  // Cadence follows the input directly, up to twice stepsPerSecond. At zero input the phase stands
  // still while walk_ fades the swing out, so limbs settle without a jump.
  phase_ = std::fmod(phase_ + step * stepsPerSecond * 2 * kPi * std::min(magnitude, 2.0f), 2 * kPi);
  dash_ = MoveTowards(dash_, GetBool("Dashing") ? 1.0f : 0.0f, step * 8);
  jump_ = MoveTowards(jump_, GetBool("Jumping") ? 1.0f : 0.0f, step * 8);
  // Wrapping at 1000 seconds keeps the float precise and is seamless: the 0.9 Hz bob has then made
  // 900 whole cycles and the sway, at half that rate, 450.
  hover_ = std::fmod(hover_ + step, 1000.0f);
  if (rig != Rig::None) ApplyPose();
}

// Bodies are added before limbs, and all rest poses are read before ApplyPose writes anything. A
// direct child named LeftLeg that has a renderer is therefore listed twice, and its limb entry,
// written last, decides its pose.
void Animator::FindParts() {
  partsFound_ = true;
  auto add = [&](Limb limb, SceneObject& o) {
    const Transform& t = o.GetTransform();
    parts_.push_back({limb, {o.Self(), t.LocalPosition(), t.LocalRotation(), t.LocalScale()}});
  };
  if (!model.empty()) {
    if (SceneObject* m = Object().FindChild(model))
      add(Limb::Body, *m);
    else
      log::Warn("Animator on '{}': no model part '{}'", Object().Path(), model);
  } else {
    for (SceneObject* child : Object().Children())
      if (child->GetComponentInChildren<MeshRenderer>(true)) add(Limb::Body, *child);
  }
  if (rig != Rig::Character) return;
  // The search continues below a matched limb and does not test the root object itself.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    for (SceneObject* child : o.Children()) {
      const std::string& n = child->Name();
      if (n == "LeftLeg")
        add(Limb::LeftLeg, *child);
      else if (n == "RightLeg")
        add(Limb::RightLeg, *child);
      else if (n == "LeftArm")
        add(Limb::LeftArm, *child);
      else if (n == "RightArm")
        add(Limb::RightArm, *child);
      walk(*child);
    }
  };
  walk(Object());
}

void Animator::ApplyPose() {
  if (!partsFound_) FindParts();
  bool action = IsActionState(state_);
  float t = action ? std::clamp(stateTime_ / std::max(actionDuration, 1e-3f), 0.0f, 1.0f) : 0.0f;
  // Rises from 0 to 1 at the middle of the action and returns to 0, so lunges start and end at the
  // rest pose.
  float pulse = action ? std::sin(kPi * t) : 0.0f;
  bool attack = state_ == "Attack" || state_ == "Hit";
  // Squash then spring back, fading out over the action.
  float spring =
      state_ == "Play" || (rig == Rig::Prop && action) ? std::sin(2 * kPi * t) * (1 - t) * 0.3f : 0.0f;
  float swing = std::sin(phase_) * walk_;

  for (auto& [limb, part] : parts_) {
    SceneObject* o = part.object.Get();
    // A part whose object no longer exists is skipped; the others are still posed.
    if (!o) continue;
    Transform& tr = o->GetTransform();
    Vec3 position = part.position;
    glm::quat rotation = part.rotation;
    Vec3 scale = part.scale;
    if (limb == Limb::Body) {
      Vec3 stretch{1, 1, 1};
      stretch *= Vec3(1 + 0.5f * spring, 1 - spring, 1 + 0.5f * spring);
      if (rig == Rig::Float) {
        constexpr float kHoverHz = 0.9f;
        float bob = std::sin(2 * kPi * kHoverHz * hover_) * bobHeight;
        float sway = std::sin(kPi * kHoverHz * hover_) * 6.0f;
        position += Vec3(0, bob, attack ? 0.3f * pulse : 0);
        // Multiplying on the left applies the lean and then the sway in the parent's space, after
        // the rest rotation.
        rotation = glm::angleAxis(glm::radians(sway), Vec3(0, 0, 1)) *
                   Pitch(leanAngle * std::min(walk_, 1.0f)) * rotation;
      }
      if (rig == Rig::Character) {
        // The absolute value gives two bobs per walk cycle, one for each leg's step.
        float bob = std::abs(std::sin(phase_)) * bobHeight * walk_;
        float lean = leanAngle * walk_ + 25 * dash_ + (attack ? 15 * pulse : 0);
        position += Vec3(0, bob + 0.1f * jump_, attack ? 0.25f * pulse : 0);
        rotation = Pitch(lean) * rotation;
        // A full dash makes the body 1.05 wide and 0.9 high; a full jump makes it 0.93 wide and
        // 1.15 high. Both follow the "Dashing" and "Jumping" bools, not the "Jump" state.
        stretch *= Vec3(1 + 0.05f * dash_ - 0.07f * jump_, 1 - 0.1f * dash_ + 0.15f * jump_,
                        1 + 0.05f * dash_ - 0.07f * jump_);
      }
      scale *= stretch;
    } else {
      float angle = 0;
      // Opposite signs make the legs alternate and each arm counter the leg on its side. At walk_
      // 1 the legs reach 35 degrees either way.
      switch (limb) {
        case Limb::LeftLeg:
          angle = 35 * swing - 30 * jump_;
          break;
        case Limb::RightLeg:
          angle = -35 * swing - 30 * jump_;
          break;
        case Limb::LeftArm:
          angle = -25 * swing - (attack ? 80 * pulse : 0);
          break;
        case Limb::RightArm:
          angle = 25 * swing - (attack ? 80 * pulse : 0);
          break;
        case Limb::Body:
          break;
      }
      rotation = Pitch(angle) * rotation;
    }
    tr.SetLocalPosition(position);
    tr.SetLocalRotation(rotation);
    tr.SetLocalScale(scale);
  }
}

RT_COMPONENT(Animator) {
  f.Field("rig", &Animator::rig);
  f.Field("model", &Animator::model);
  f.Field("speed", &Animator::speed);
  f.Field("stepsPerSecond", &Animator::stepsPerSecond);
  f.Field("bobHeight", &Animator::bobHeight);
  f.Field("leanAngle", &Animator::leanAngle);
  f.Field("actionDuration", &Animator::actionDuration);
  f.Field("defaultState", &Animator::defaultState);
  f.Operation("Play", &Animator::Play);
  f.Operation("SetTrigger", &Animator::SetTrigger);
}

}  // namespace rt
