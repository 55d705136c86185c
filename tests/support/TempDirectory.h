#pragma once
#include <filesystem>

namespace gbtest {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes the folder read-only for this thread for as long as it lives. A privileged user would write
// anyway, so the thread also gives up overriding file permissions meanwhile.
class ScopedReadOnly {
 public:
  explicit ScopedReadOnly(const std::filesystem::path& directory);
  ~ScopedReadOnly();
  ScopedReadOnly(const ScopedReadOnly&) = delete;
  ScopedReadOnly& operator=(const ScopedReadOnly&) = delete;

 private:
  std::filesystem::path directory_;
  bool droppedPrivilege_ = false;
};

// Gives a file only `perms` for as long as it lives; a privileged user would read and write it anyway,
// so the thread also gives up overriding file permissions meanwhile. Held() is false when that could
// not be done (a privileged user that may not drop the privilege).
class ScopedFilePermissions {
 public:
  ScopedFilePermissions(const std::filesystem::path& file, std::filesystem::perms perms);
  ~ScopedFilePermissions();
  ScopedFilePermissions(const ScopedFilePermissions&) = delete;
  ScopedFilePermissions& operator=(const ScopedFilePermissions&) = delete;
  bool Held() const { return held_; }

 private:
  std::filesystem::path file_;
  std::filesystem::perms before_{};
  bool droppedPrivilege_ = false;
  bool held_ = false;
};

}  // namespace gbtest
