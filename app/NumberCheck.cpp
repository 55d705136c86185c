#include "app/NumberCheck.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace gridblast {

CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
  std::string range = fmt::format("a whole number from {} to {}", min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        bool whole = !text.empty() && ec == std::errc{} && stop == end;
        if (whole && value >= min && value <= max) return {};
        return fmt::format("must be {}, got {}", range, text.empty() ? "nothing" : text);
      },
      "");
}

CLI::Validator Number(double min, double max) {
  std::string range = fmt::format("a number from {} to {}", min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        bool number = !text.empty() && ec == std::errc{} && stop == end && std::isfinite(value);
        if (number && value >= min && value <= max) return {};
        return fmt::format("must be {}, got {}", range, text.empty() ? "nothing" : text);
      },
      "");
}

}  // namespace gridblast
