#pragma once

namespace rt {

// ALSA writes its own complaints straight to stderr ("ALSA lib confmisc.c:855:(parse_card) cannot
// find card '0'", eight lines of them on a machine without a sound card) while SDL probes it, before
// SDL reports the failure that the audio system turns into one warning. This hands ALSA an error
// handler that sends those lines to the debug log instead (shown with -v). SDL loads libasound
// itself at run time, so the handler is installed through the same shared library, opened here and
// kept loaded; without libasound there is nothing to quieten. Safe to call more than once.
void RouteAlsaMessagesToLog();

}  // namespace rt
