/*
 * Asks the kernel for the peak resident set. The status text is read whole and searched for one
 * line; getrusage steps in when the file does not open or the line does not parse. Both figures
 * are in KiB, hence the division by 1024.
 */
#include "app/PeakMemory.h"

#include <sys/resource.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace gridblast {

std::optional<long> ParseVmHwmKiB(std::string_view status) {
  constexpr std::string_view key = "VmHWM:";
  for (std::size_t at = 0; at < status.size();) {
    std::size_t end = status.find('\n', at);
    std::string_view line =
        status.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Moves on before the line is examined, so the continue below cannot loop; a last line without
    // a newline ends the search.
    at = end == std::string_view::npos ? status.size() : end + 1;
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    std::size_t digits = line.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return std::nullopt;
    line.remove_prefix(digits);
    long kib = 0;
    auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
    if (error != std::errc() || kib < 0) return std::nullopt;
    // "VmHWM:  2048 kB" gives 2048; any other unit or trailing text is refused.
    if (std::string_view(rest, static_cast<std::size_t>(line.data() + line.size() - rest)) != " kB")
      return std::nullopt;
    return kib;
  }
  return std::nullopt;
}

std::optional<double> PeakMemoryMiB() {
  std::ifstream file("/proc/self/status");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    if (auto kib = ParseVmHwmKiB(text.str())) return static_cast<double>(*kib) / 1024.0;
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > 0)
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  return std::nullopt;
}

}  // namespace gridblast
