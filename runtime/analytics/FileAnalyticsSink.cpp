#include "runtime/analytics/FileAnalyticsSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "runtime/core/Log.h"

namespace rt {

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {}

FileAnalyticsSink::~FileAnalyticsSink() {
  Flush();
  if (file_) std::fclose(file_);
}

// Opened on the first event, so a run that reports nothing leaves no file behind.
bool FileAnalyticsSink::EnsureOpen() {
  if (failed_) return false;
  if (file_) return true;
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "a+e");
  if (!file_) {
    Fail(std::strerror(errno));
    return false;
  }
  // A line cut short by an earlier failure is closed, so that this run's lines stand on their own.
  if (std::fseek(file_, -1, SEEK_END) == 0 && std::fgetc(file_) != '\n') std::fputc('\n', file_);
  std::fseek(file_, 0, SEEK_END);
  return true;
}

void FileAnalyticsSink::Fail(const std::string& why) {
  failed_ = true;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  log::Warn("analytics: cannot write {} ({}); the events of this run are not kept", path_.string(), why);
}

void FileAnalyticsSink::Write(const AnalyticsEvent& event) {
  if (!EnsureOpen()) return;
  std::string line = event.ToLine();
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) Fail(std::strerror(errno));
}

void FileAnalyticsSink::Flush() {
  if (!file_ || failed_) return;
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) Fail(std::strerror(errno));
}

}  // namespace rt
