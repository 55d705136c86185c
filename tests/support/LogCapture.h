#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace gbtest {

// Collects the lines written to the log while it lives: those of one level (errors unless told
// otherwise), or every line with std::nullopt.
class LogCapture {
 public:
  explicit LogCapture(std::optional<rt::log::Level> level = rt::log::Level::Error) {
    id_ = rt::log::AddListener([this, level](rt::log::Level at, const std::string& line) {
      if (!level || at == *level) lines.push_back(line);
    });
  }
  ~LogCapture() { rt::log::RemoveListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether a collected line contains `part`.
  bool Has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

}  // namespace gbtest
