/*
 * Turns applied input into script lines through InputScript and appends them to one file. The
 * first failed write closes the stream, and the open checks then make later writes do nothing,
 * while failed_ keeps the result for Close.
 */
#include "runtime/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "runtime/core/Log.h"
#include "runtime/input/InputScript.h"

namespace rt {

bool InputRecorder::Open(const std::string& path, std::string& error) {
  path_ = path;
  failed_ = false;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = fmt::format("{}: cannot open the record file for writing", path);
    return false;
  }
  return true;
}

void InputRecorder::Failed(const std::string& when) {
  // Read before anything else, since formatting and logging may change errno.
  int code = errno;
  failed_ = true;
  log::Error("{}: cannot write the recording {}{}", path_, when,
             code ? fmt::format(" ({})", std::strerror(code)) : std::string());
  out_.close();
}

void InputRecorder::Write(std::int64_t frame, const InputEvent& event) {
  if (!out_.is_open()) return;
  // Cleared so that a failure does not report a stale code from an earlier call.
  errno = 0;
  out_ << InputScript::FormatLine(frame, event) << '\n';
  // The stream buffers, so a full disk may show up only at a later Flush, under that frame's
  // number.
  if (!out_) Failed(fmt::format("at frame {}", frame));
}

void InputRecorder::WriteFrameTime(std::int64_t frame, float seconds) {
  // Flushed at once like the events, so that a run that ends abruptly keeps the times of its frames.
  if (!out_.is_open()) return;
  errno = 0;
  out_ << InputScript::FormatFrameTime(frame, seconds) << '\n' << std::flush;
  if (!out_) Failed(fmt::format("at frame {}", frame));
}

void InputRecorder::Flush(std::int64_t frame) {
  if (!out_.is_open()) return;
  errno = 0;
  out_.flush();
  if (!out_) Failed(fmt::format("at frame {}", frame));
}

bool InputRecorder::Close() {
  if (out_.is_open()) {
    errno = 0;
    out_.close();
    if (!out_) Failed("at its end");
  }
  // Also false when the failure came earlier and the stream was already closed.
  return !failed_;
}

}  // namespace rt
