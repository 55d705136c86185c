/*
 * Gives a test its own content root: the constructor makes a new folder and points rt::Content at
 * it, and the destructor puts the earlier root back before it deletes the folder.
 */
#include "tests/support/TempContent.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/content/Content.h"

namespace gbtest {

TempContent::TempContent(bool withLayers) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gb-content-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so afterwards `pattern` holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  savedRoot_ = rt::Content::Root();
  rt::Content::SetRoot(root_);
  if (withLayers) Write("layers.json", R"(["Default", "UI", "Player", "Enemy", "Bomb"])");
}

TempContent::~TempContent() {
  rt::Content::SetRoot(savedRoot_);
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = std::filesystem::path(root_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace gbtest
