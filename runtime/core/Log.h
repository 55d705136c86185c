#pragma once
#include <functional>
#include <string>

#include <spdlog/spdlog.h>

namespace rt::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, const std::string& line);
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// The lowest level that reaches the console (Info by default).
void SetConsoleLevel(Level level);
// Errors written since start-up (the run report counts them).
int ErrorCount();
// Listeners see every line at every level (tests use them to check what was written).
using Listener = std::function<void(Level, const std::string&)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace rt::log
