#pragma once
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Runtime.h"

namespace gridblast {

// Writes the frame-by-frame trace (--trace): after every frame, one JSON line
//   {"frame": N, "time": gameTime, "objects": [{"name", "path", "active", "position", "heading", "hp"?}...],
//    "log": ["line", ...]}
// with every live object whose name matches the pattern and every development-log line (all levels)
// written since the previous line. Lines written before the first frame (start-up and the first scene
// load) go with frame 0. Frames count from 0, as input files count them.
class TraceWriter {
 public:
  // Traces the objects whose name matches `pattern` (see MatchesGlob); "" traces every root object.
  // Log lines are collected from here on.
  TraceWriter(rt::Runtime& runtime, std::string pattern);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Creates or truncates the file; false with `error` filled when it cannot.
  bool Open(const std::string& path, std::string& error);
  // The line of `frame`, which has just been played. Each line is flushed at once, so that a run that
  // crashes keeps the trace up to its last complete frame.
  void AfterFrame(long frame);
  // Closes the file; false (after one error line) when some line could not be written.
  bool Close();

 private:
  rt::Runtime& runtime_;
  std::string pattern_;
  std::string path_;
  std::ofstream out_;
  std::vector<std::string> pendingLog_;
  bool failed_ = false;
  int listener_ = 0;
};

// Whole-name glob match: '*' matches any run of characters (also none), '?' exactly one character (one
// UTF-8 code point); every other character matches itself.
bool MatchesGlob(std::string_view pattern, std::string_view name);

}  // namespace gridblast
