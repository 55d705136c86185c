#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "runtime/input/InputEvent.h"

namespace rt {

// Writes applied input as an input script (see InputScript), one line per event and per frame time
// (windowed runs), flushed every frame so that a run that ends abruptly still leaves a usable file. A
// write that fails (a full disk) logs one error line naming the file and ends the recording; Close
// then answers false.
class InputRecorder {
 public:
  // On failure returns false and `error` names the file.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return out_.is_open(); }
  void Write(std::int64_t frame, const InputEvent& event);
  void WriteFrameTime(std::int64_t frame, float seconds);
  // Flushes the lines of `frame` to the file.
  void Flush(std::int64_t frame);
  // Whether everything written since Open reached the file.
  bool Close();

 private:
  // Logs the first failure and stops writing.
  void Failed(const std::string& when);

  std::ofstream out_;
  std::string path_;
  bool failed_ = false;
};

}  // namespace rt
