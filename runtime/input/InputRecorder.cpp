#include "runtime/input/InputRecorder.h"

#include <fmt/format.h>

#include "runtime/input/InputScript.h"

namespace rt {

bool InputRecorder::Open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = fmt::format("{}: cannot open the record file for writing", path);
    return false;
  }
  return true;
}

void InputRecorder::Write(std::int64_t frame, const InputEvent& event) {
  if (out_.is_open()) out_ << InputScript::FormatLine(frame, event) << '\n';
}

void InputRecorder::WriteFrameTime(std::int64_t frame, float seconds) {
  // Flushed at once like the events, so that a run that ends abruptly keeps the times of its frames.
  if (out_.is_open()) out_ << InputScript::FormatFrameTime(frame, seconds) << '\n' << std::flush;
}

void InputRecorder::Flush() {
  if (out_.is_open()) out_.flush();
}

void InputRecorder::Close() {
  if (out_.is_open()) out_.close();
}

}  // namespace rt
