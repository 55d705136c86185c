#pragma once
#include <cstdint>

#include <CLI/CLI.hpp>

namespace gridblast {

// Checks of numeric option values that answer in one plain sentence with the value given:
// "must be a whole number from 1 to 16384, got -1". They read the text themselves, so a value too
// large for its type is refused the same way instead of wrapping round.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max);
CLI::Validator Number(double min, double max);

}  // namespace gridblast
