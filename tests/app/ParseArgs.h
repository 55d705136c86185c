#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace gridblast::test {

// ParseOptions on a command line given as words, the program's name put in front.
inline std::optional<int> ParseArgs(const std::vector<std::string>& args, Options& options) {
  std::vector<std::string> storage = {"gridblast"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// The same, keeping what would be printed on stdout and stderr.
inline std::optional<int> ParseArgs(const std::vector<std::string>& args, Options& options,
                                    std::string& output, std::string& error) {
  std::vector<std::string> storage = {"gridblast"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, output, error);
}

}  // namespace gridblast::test
