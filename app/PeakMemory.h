#pragma once
#include <optional>
#include <string_view>

namespace gridblast {

// The largest resident set the process has had so far, in MiB: VmHWM from /proc/self/status, or
// getrusage's ru_maxrss where that file cannot be read. Nothing when neither says.
std::optional<double> PeakMemoryMiB();

// The VmHWM line of a /proc/<pid>/status text, in KiB; nothing when it is missing or unreadable.
std::optional<long> ParseVmHwmKiB(std::string_view status);

}  // namespace gridblast
