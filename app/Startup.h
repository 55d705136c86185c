#pragma once
#include "app/Options.h"

namespace gridblast {

// What the options set for the whole program before anything runs: how much the log prints (-q, -v)
// and the content folder (--content, else the one found beside the binary). False, after one error
// line, when there is no content folder to play.
bool ApplyGlobalOptions(const Options& options);

}  // namespace gridblast
