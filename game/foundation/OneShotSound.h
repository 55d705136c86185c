#pragma once
#include "runtime/core/Types.h"

namespace rt {
class AudioClip;
}

namespace gridblast {

// Plays `clip` once at `position` on an object of its own, removed when the clip is over: the sound is
// heard to its end even when whatever made it is gone at once. Nothing without a clip.
void PlayOneShot(rt::AudioClip* clip, rt::Vec3 position, const char* name = "OneShotSound");

}  // namespace gridblast
