#pragma once
#include <string>
#include <unordered_set>
#include <vector>

namespace rt {

// Content error lines ("templates/Bomb.json: components[1].radius: expected a number, ..."), in the
// order found, each at most once: a broken template placed on 300 map cells is one problem. Each is one
// line: control characters in the keys and values it quotes are shown as escapes ("\n").
class ErrorList {
 public:
  void Add(const std::string& line);
  void Append(const std::vector<std::string>& lines);
  bool Empty() const { return lines_.empty(); }
  std::size_t Size() const { return lines_.size(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Every line, joined by newlines.
  std::string Joined() const;

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> seen_;
};

}  // namespace rt
