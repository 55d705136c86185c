#pragma once

namespace gridblast {

// How far a bomb's fuse has burnt, 0 to 1, after `elapsed` seconds of a fuse of `fuse` seconds. A fuse
// of 0 (or less) has no duration to spread the change over, so it shows the end state at once, the
// state in which the bomb explodes.
float FuseProgress(float elapsed, float fuse);

}  // namespace gridblast
