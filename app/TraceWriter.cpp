/*
 * Log lines gather in a buffer through a listener from construction on, and AfterFrame drains them
 * into one JSON line together with the state of the chosen objects. Open must succeed before
 * AfterFrame writes anything; until then the buffer just grows. A write failure is remembered in
 * one flag, which limits the error to a single log line and decides what Close returns.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "app/ObjectJson.h"
#include "game/health/Health.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"

namespace gridblast {

TraceWriter::TraceWriter(rt::Runtime& runtime, std::string pattern)
    : runtime_(runtime), pattern_(std::move(pattern)) {
  // The listener holds `this`, so the destructor must remove it before the buffer goes away.
  listener_ =
      rt::log::AddListener([this](rt::log::Level, const std::string& line) { pendingLog_.push_back(line); });
}

TraceWriter::~TraceWriter() {
  rt::log::RemoveListener(listener_);
}

bool TraceWriter::Open(const std::string& path, std::string& error) {
  path_ = path;
  // Opening a stream need not set errno; without the reset, an older failure could be quoted as
  // the reason.
  errno = 0;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = errno ? fmt::format("{}: cannot open the trace file for writing ({})", path, std::strerror(errno))
                  : fmt::format("{}: cannot open the trace file for writing", path);
    return false;
  }
  return true;
}

void TraceWriter::AfterFrame(long frame) {
  if (!out_.is_open()) return;
  rt::Json objects = rt::Json::array();
  for (rt::SceneObject* o : runtime_.Objects()) {
    const rt::Transform& t = o->GetTransform();
    bool traced = pattern_.empty() ? t.Parent() == nullptr : MatchesGlob(pattern_, o->Name());
    if (!traced) continue;
    rt::Json entry = {{"name", o->Name()},
                      {"path", o->Path()},
                      {"active", o->ActiveInHierarchy()},
                      {"position", VecJson(t.Position())},
                      {"heading", Heading(t)}};
    if (auto* health = o->GetComponent<Health>()) entry["hp"] = health->HP();
    objects.push_back(std::move(entry));
  }
  rt::Json line = {{"frame", frame},
                   {"time", runtime_.GameTime()},
                   {"objects", std::move(objects)},
                   {"log", std::move(pendingLog_)}};
  // A moved-from vector has no guaranteed content; clearing it keeps old lines out of the next
  // frame.
  pendingLog_.clear();
  // A log line may quote a file name or data that is not valid UTF-8; it must not cost the trace.
  out_ << line.dump(-1, ' ', false, rt::Json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_ && !failed_) {
    // Set before logging, since the error itself comes back through the listener.
    failed_ = true;
    rt::log::Error("{}: cannot write the trace (frame {})", path_, frame);
  }
}

bool TraceWriter::Close() {
  // Never opened or already closed: the earlier outcome stands.
  if (!out_.is_open()) return !failed_;
  out_.close();
  if (!out_ && !failed_) {
    failed_ = true;
    rt::log::Error("{}: cannot write the trace", path_);
  }
  return !failed_;
}

bool MatchesGlob(std::string_view pattern, std::string_view name) {
  auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t p = 0, n = 0;
  // Where the last '*' was and how much of the name it has swallowed: on a mismatch it swallows one
  // more character and matching resumes after it. One star to go back to is enough for a glob.
  std::size_t star = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      ++n;
      while (n < name.size() && continuation(name[n])) ++n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // "*ab" on "aab": 'b' fails against the second 'a', so the star takes the first 'a' and "ab"
      // matches from index 1.
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over means no match: "ab?" fails on "ab", while "ab*" passes.
  return p == pattern.size();
}

}  // namespace gridblast
