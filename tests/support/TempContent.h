#pragma once
#include <string>

namespace gbtest {

// A fresh content folder for one test, made the content root while it lives. Every folder is new, so
// the shared assets of one test never meet another's.
class TempContent {
 public:
  // Writes a layers.json with the layers the tests use unless told not to.
  explicit TempContent(bool withLayers = true);
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void Write(const std::string& relative, const std::string& text) const;
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  std::string savedRoot_;
};

}  // namespace gbtest
