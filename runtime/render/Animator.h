#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {

// Named float, bool and trigger parameters and named states, driving procedural poses of the
// object's model parts. The rules:
//   - reading a parameter that was never set answers 0 / false;
//   - the first Set of a name gives it its kind; a Set of another kind is refused with one warning;
//   - a trigger stays set until it is used or reset: a trigger named like an action state ("Attack",
//     "Play", "Jump", "Hit") plays that state at the next update and is cleared;
//   - Play(state) enters a state at once, restarting it; an action state lasts actionDuration seconds
//     and then gives way to defaultState; any other state lasts until the next Play.
// Poses are a pure function of the parameters, the state and game time (applied after every update),
// so a seed reproduces them and headless runs compute the same transforms.
//
// The character rig moves the model part (the child named by `model`, or else every direct child that
// carries a renderer) and, anywhere below, parts named LeftLeg, RightLeg, LeftArm, RightArm:
//   "InputMagnitude" (float): walk cycle, body bob and a forward lean, limbs swinging;
//   "Dashing" (bool): a strong lean and a flattened body; "Jumping" (bool): a stretched, tucked body;
//   state "Attack": a lunge with raised arms; state "Play": a squash and spring.
// The prop rig does only the squash and spring of "Play" / "Attack" (pads, towers).
// The float rig hovers: the model part bobs up and down all the time (bobHeight, about once a second)
// and sways a little, leans forward with "InputMagnitude" and lunges in "Attack".
class Animator : public Component {
 public:
  enum class Rig { None, Character, Prop, Float };
  enum class Kind { Float, Bool, Trigger };
  struct Parameter {
    Kind kind = Kind::Float;
    float value = 0;  // a bool or trigger is 0 or 1
  };

  // Data fields.
  Rig rig = Rig::Character;
  std::string model;  // path of the model part below this object; "" = direct children with renderers
  float speed = 1;
  float stepsPerSecond = 2.2f;  // walk cycles per second at "InputMagnitude" 1
  float bobHeight = 0.08f;
  float leanAngle = 10;  // degrees at "InputMagnitude" 1
  float actionDuration = 0.4f;
  std::string defaultState = "Idle";

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;
  // Every parameter set so far, by name: lets a tool outside the game show them without knowing them.
  const std::map<std::string, Parameter>& Parameters() const { return parameters_; }

  void Play(const std::string& state);
  const std::string& CurrentState() const { return state_; }
  bool IsInState(const std::string& state) const { return state_ == state; }
  float StateTime() const { return stateTime_; }
  static bool IsActionState(const std::string& state);

  // Advances states and poses by dt seconds (OnLateUpdate does this with the game's frame time).
  void Advance(float dt);
  // 0..1: how much of the walk cycle shows now (follows "InputMagnitude" with a short lag).
  float WalkAmount() const { return walk_; }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  struct Part {
    Ref<SceneObject> object;
    Vec3 position;
    glm::quat rotation;
    Vec3 scale;
  };
  enum class Limb { Body, LeftLeg, RightLeg, LeftArm, RightArm };

  bool Set(const std::string& name, Kind kind, float value);
  void FindParts();
  void ApplyPose();
  void RestorePose();

  std::map<std::string, Parameter> parameters_;
  std::map<std::string, bool> warned_;
  std::string state_;
  float stateTime_ = 0;
  float phase_ = 0;  // radians of the walk cycle
  float walk_ = 0;
  float dash_ = 0;
  float jump_ = 0;
  float hover_ = 0;  // seconds of the float rig's bobbing
  bool partsFound_ = false;
  std::vector<std::pair<Limb, Part>> parts_;
};

}  // namespace rt
