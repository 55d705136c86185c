#include "game/progression/LevelTitle.h"

namespace gridblast {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string LevelTitle(std::string_view sceneName) {
  std::size_t wordEnd = sceneName.size();
  while (wordEnd > 0 && IsDigit(sceneName[wordEnd - 1])) --wordEnd;
  std::string_view number = sceneName.substr(wordEnd);
  std::string_view word = sceneName.substr(0, wordEnd);
  if (!number.empty())
    while (!word.empty() && !IsLetterOrDigit(word.back())) word.remove_suffix(1);

  std::string title;
  title.reserve(sceneName.size() + 1);
  // ASCII only: scene names are file names, and a locale must not change a title.
  for (char c : word) title += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (!number.empty()) {
    if (!title.empty()) title += ' ';
    title += number;
  }
  return title;
}

}  // namespace gridblast
