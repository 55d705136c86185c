/*
 * Starts and stops a looping audio source, made on the component's own object at start, according
 * to whether the movement vector it receives is zero.
 */
#include "game/player/StepsSoundBinder.h"

#include <glm/geometric.hpp>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

void StepsSoundBinder::OnStart() {
  auto& source = Object().AddComponent<rt::AudioSource>();
  source.loop = true;
  source.clip = _stepsSound;
  _source = source.SelfAs<rt::AudioSource>();
}

void StepsSoundBinder::ReceiveMoveInfo(rt::Vec2 dircetion) {
  rt::AudioSource* source = _source.Get();
  // Input that arrives before OnStart has made the source is ignored.
  if (!source) return;
  // No threshold: even (0.01, 0) counts as walking.
  bool moving = glm::dot(dircetion, dircetion) != 0.0f;
  if (moving && !source->IsPlaying())
    source->Play();
  else if (!moving && source->IsPlaying())
    source->Stop();
}

RT_COMPONENT(StepsSoundBinder) {
  f.Field("_stepsSound", &StepsSoundBinder::_stepsSound);
  f.Operation("ReceiveMoveInfo", &StepsSoundBinder::ReceiveMoveInfo);
}

}  // namespace gridblast
