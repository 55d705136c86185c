/*
 * Listens to the log for the length of a scope, so that a test can search the errors reported
 * meanwhile.
 */
#pragma once
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace contenttest {

// Collects the error lines written to the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = rt::log::AddListener([this](rt::log::Level level, const std::string& line) {
      if (level == rt::log::Level::Error) errors.push_back(line);
    });
  }
  ~LogCapture() { rt::log::RemoveListener(id_); }
  // The listener holds `this` and the destructor removes it by id, so a copy would end the
  // original's listening.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(const std::string& part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors;

 private:
  int id_ = 0;
};

}  // namespace contenttest
