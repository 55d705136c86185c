/*
 * Builds CLI11 validators that parse an option's text themselves and return an empty string to
 * accept it or a sentence to refuse it. The number must use up the whole text and lie within the
 * range, both ends included.
 */
#include "app/NumberCheck.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
        // "12x" leaves stop short of the end, "-1" does not parse as an unsigned value, and a
        // number beyond 64 bits sets ec, so all three are refused.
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
        // strtod rather than from_chars: not every standard library reads floating point with it. It
        // would skip leading blanks, which a flag's value never has.
        char* stop = nullptr;
        double value = text.empty() ? 0 : std::strtod(text.c_str(), &stop);
        // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; isfinite refuses
        // them.
        bool number = !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) &&
                      stop == text.c_str() + text.size() && std::isfinite(value);
        if (number && value >= min && value <= max) return {};
        return fmt::format("must be {}, got {}", range, text.empty() ? "nothing" : text);
      },
      "");
}

}  // namespace gridblast
