#pragma once
#include <string>
#include <vector>

#include "runtime/content/ErrorList.h"
#include "runtime/content/Reflect.h"

namespace rt {

// The part of a load context that every data file shares: error lines "file: json.path[2]: problem",
// shared assets by resource path and layers by name.
class FileContext : public LoadContext {
 public:
  explicit FileContext(ErrorList& errors) : errors_(errors) {}

  void Error(const std::string& message) override;
  void PushPath(const std::string& segment) override { path_.push_back(segment); }
  void PopPath() override { path_.pop_back(); }
  Asset* LoadAsset(std::type_index type, const std::string& path) override;
  int LayerIndex(const std::string& name) override;

  // "file: json.path" of the place being read (just "file" at the top).
  std::string Where() const;
  // Only the "json.path" part ("" at the top).
  std::string PathText() const;
  ErrorList& Errors() { return errors_; }
  // Problems reported through this context (lines of other files it appended do not count).
  int ErrorCount() const { return errorCount_; }
  const std::string& File() const { return file_; }

 protected:
  std::string file_;
  std::vector<std::string> path_;
  ErrorList& errors_;
  int errorCount_ = 0;
};

}  // namespace rt
