#pragma once
#include <cstdio>
#include <filesystem>

#include "runtime/analytics/AnalyticsSink.h"

namespace rt {

// Appends one JSON object per line to a file (analytics.jsonl in the data directory). Flush makes the
// lines durable. A file that cannot be written costs one warning; the events of the run are dropped.
class FileAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit FileAnalyticsSink(std::filesystem::path path);
  ~FileAnalyticsSink() override;
  FileAnalyticsSink(const FileAnalyticsSink&) = delete;
  FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

  void Write(const AnalyticsEvent& event) override;
  void Flush() override;

  const std::filesystem::path& Path() const { return path_; }
  bool Failed() const { return failed_; }

 private:
  bool EnsureOpen();
  void Fail(const std::string& why);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace rt
