#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/input/InputEvent.h"

namespace rt {

// Input by frame, one JSON object per line, in frame order; frames count from 0 at start-up:
//   {"frame": 12, "pointer": "down", "x": 540, "y": 1200, "finger": 0}   also "move" and "up"
//   {"frame": 30, "key": "space", "down": true}
//   {"frame": 31, "button": "a", "down": true}                             gamepad button
//   {"frame": 32, "axis": "leftx", "value": 0.5}                           gamepad axis, y up
//   {"frame": 33, "text": "12"}                                            typed text
//   {"frame": 34, "dt": 0.0213}                                            the frame's real time
// Pointer positions are pixels from the top-left of the screen; "finger" may be left out (0). Blank
// lines are skipped. The same format is what a recording writes. A "dt" line, at most one per frame,
// gives the real seconds the frame took when it was played in a window, whose frames have no fixed
// length; replayed, that frame takes the same time, so the run comes out the same. Frames without
// one take the player's usual step (1/60 s headless), as recordings made before frame times were.
class InputScript {
 public:
  struct Entry {
    std::int64_t frame = 0;
    InputEvent event;
    int line = 0;
    std::optional<float> frameTime;  // a "dt" line: this, and no event
  };
  static constexpr float kLongestFrameTime = 3600;

  // The largest input file read: hours of recorded play, far from what would exhaust memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // Reads a whole file. On failure returns false and `error` holds one line naming the file, the line
  // number and what is wrong; the script is then empty. Only a regular file of at most kMaxFileBytes
  // is read (not a device, a FIFO or a folder).
  bool Load(const std::string& path, std::string& error);
  // Reads script text; `source` names it in errors.
  bool Parse(const std::string& text, const std::string& source, std::string& error);
  // One line of a script; on failure `error` says what is wrong (without file and line).
  static bool ParseLine(const std::string& line, Entry& out, std::string& error);
  // The line a recording writes for `event` at `frame` (no newline).
  static std::string FormatLine(std::int64_t frame, const InputEvent& event);
  // The line a recording writes for the real time of `frame` (no newline).
  static std::string FormatFrameTime(std::int64_t frame, float seconds);

  // Appends to `out` every entry not yet taken whose frame is at most `frame`, in file order.
  void TakeUpTo(std::int64_t frame, std::vector<InputEvent>& out);
  bool Finished() const { return next_ >= entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The real time the script gives `frame`, if it gives one.
  std::optional<float> FrameTime(std::int64_t frame) const;

 private:
  static bool ReadFile(const std::string& path, std::string& text, std::string& error);

  std::vector<Entry> entries_;  // events only
  std::map<std::int64_t, float> frameTimes_;
  std::size_t next_ = 0;
};

}  // namespace rt
