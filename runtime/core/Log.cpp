/*
 * Sends each line to a stderr logger and then to the listeners, all held in one state built on
 * first use. The console level filters the console alone: listeners and the error count are not
 * affected by it.
 */
#include "runtime/core/Log.h"

#include <map>

#include <spdlog/sinks/stdout_color_sinks.h>

namespace rt::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> console;
  std::map<int, Listener> listeners;
  int nextId = 0;
  int errors = 0;
  State() {
    console = spdlog::stderr_color_mt("gridblast");
    console->set_pattern("[%l] %v");
    console->set_level(spdlog::level::info);
  }
};

State& S() {
  static State s;
  return s;
}

spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, const std::string& line) {
  State& s = S();
  if (level == Level::Error) ++s.errors;
  // Passed as an argument, so braces in the line are not read as a format.
  s.console->log(ToSpd(level), "{}", line);
  if (s.listeners.empty()) return;
  // Iterates over a copy, so a listener may add or remove listeners; one removed meanwhile still
  // gets this line.
  auto listeners = s.listeners;
  for (auto& [id, l] : listeners) l(level, line);
}

void SetConsoleLevel(Level level) {
  S().console->set_level(ToSpd(level));
}
int ErrorCount() {
  return S().errors;
}
int AddListener(Listener listener) {
  State& s = S();
  s.listeners[++s.nextId] = std::move(listener);
  return s.nextId;
}
void RemoveListener(int id) {
  S().listeners.erase(id);
}

}  // namespace rt::log
