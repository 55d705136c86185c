#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "runtime/input/InputEvent.h"

namespace rt {

// Writes applied input as an input script (see InputScript), one line per event and per frame time
// (windowed runs), flushed every frame so that a run that ends abruptly still leaves a usable file.
class InputRecorder {
 public:
  // On failure returns false and `error` names the file.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return out_.is_open(); }
  void Write(std::int64_t frame, const InputEvent& event);
  void WriteFrameTime(std::int64_t frame, float seconds);
  void Flush();
  void Close();

 private:
  std::ofstream out_;
};

}  // namespace rt
