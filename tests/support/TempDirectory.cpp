/*
 * Guards that change the file system for one test and undo it when they go out of scope: a
 * temporary folder, a read-only folder and a file with chosen permissions. Root passes permission
 * checks through capabilities, so the last two also switch those off for the calling thread and
 * restore them in their destructors.
 */
#include "tests/support/TempDirectory.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace gbtest {
namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
  std::string pattern = (fs::temp_directory_path() / "gridblast-test-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDirectory::~TempDirectory() {
  std::error_code ec;
  // Owner rights come back first, since a folder its owner cannot write to cannot be emptied.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

namespace {

// Adds or removes the permission-override capabilities in the effective set of this thread.
bool SetDacOverride(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 of the call spreads the capability bits over two 32-bit words, so capget fills two
  // elements.
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    auto bit = 1u << (cap % 32);
    if (on)
      data[cap / 32].effective |= bit & data[cap / 32].permitted;
    else
      data[cap / 32].effective &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedReadOnly::ScopedReadOnly(const fs::path& directory) : directory_(directory) {
  fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (geteuid() == 0) droppedPrivilege_ = SetDacOverride(false);
}

ScopedReadOnly::~ScopedReadOnly() {
  if (droppedPrivilege_) SetDacOverride(true);
  std::error_code ec;
  fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ec);
}

ScopedFilePermissions::ScopedFilePermissions(const fs::path& file, fs::perms perms) : file_(file) {
  std::error_code ec;
  before_ = fs::status(file_, ec).permissions();
  fs::permissions(file_, perms, ec);
  if (ec) return;
  if (geteuid() == 0) {
    droppedPrivilege_ = SetDacOverride(false);
    // For root the new mode means nothing unless the override was really dropped.
    held_ = droppedPrivilege_;
  } else {
    held_ = true;
  }
}

ScopedFilePermissions::~ScopedFilePermissions() {
  if (droppedPrivilege_) SetDacOverride(true);
  std::error_code ec;
  fs::permissions(file_, before_, ec);
}

}  // namespace gbtest
