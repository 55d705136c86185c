#pragma once
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace gridblast {

// The player's fall when a round is lost, made where the player stood: the character topples over
// backwards about its feet, faster and faster, bounces once and lies on its back, while the effect's
// own particles burst. The round stops game time at the death, so the fall runs on real time; the
// character stays down until the level is loaded again.
class DeathEffect : public rt::Component {
 public:
  rt::Ref<rt::SceneObject> target;  // the character that falls; set by whoever makes the effect
  float duration = 0.45f;           // real seconds from the death until the character lies still
  float fallAngle = 90;             // degrees it topples over
  float bounceAngle = 10;           // degrees it bounces back up on hitting the floor
  float footDepth = 0.5f;           // how far the target's feet lie below its position
  float restHeight = 0.25f;         // how high its position lies above the floor once down
  // Children of the target hidden at the fall (the flat ring and shadow at its feet, which would
  // stand on edge); a name it does not have is passed over.
  std::vector<std::string> hide;

  // How far the fall has come `seconds` after the death: the angle toppled, in degrees.
  float AngleAt(float seconds) const;
  bool Done() const { return elapsed_ >= duration; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply();

  bool captured_ = false;
  glm::quat startRotation_{1, 0, 0, 0};
  rt::Vec3 feet_{0, 0, 0};
  float elapsed_ = 0;
};

}  // namespace gridblast
