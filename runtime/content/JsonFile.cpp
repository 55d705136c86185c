#include "runtime/content/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace rt {
namespace {

// The parser reads the text through this iterator, which remembers how far it has got: the limits are
// found inside callbacks that are told no position of their own.
struct TrackedChars {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  const char** furthest = nullptr;

  reference operator*() const { return *at; }
  TrackedChars& operator++() {
    *furthest = ++at;
    return *this;
  }
  TrackedChars operator++(int) {
    TrackedChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedChars& other) const { return at == other.at; }
};

// "line 3, column 7" of the byte at `offset`, counted the way the parser counts its own errors.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
  std::size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
  std::size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." becomes
// "line 3, column 7: not JSON: syntax error ...".
std::string SyntaxProblem(std::string what) {
  auto at = what.find("parse error at ");
  if (at != std::string::npos) what = what.substr(at + 15);
  auto colon = what.find(": ");
  if (colon != std::string::npos && what.rfind("line ", 0) == 0)
    return what.substr(0, colon) + ": not JSON: " + what.substr(colon + 2);
  return "not JSON: " + what;
}

// The library's own tree builder, refusing what JsonFile.h lists and turning each problem into a line
// instead of an exception (a number out of range would otherwise escape as one).
class LimitedTreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  LimitedTreeBuilder(Json& tree, const std::string& text, const char** furthest)
      : Base(tree, false), text_(text), furthest_(furthest) {}

  bool start_object(std::size_t size) {
    if (!Deeper()) return false;
    objects_.emplace_back();
    objects_.back().offset = Offset() - 1;
    return Base::start_object(size);
  }
  bool key(string_t& name) {
    OpenObject& object = objects_.back();
    if (++object.keys > kMaxJsonKeys) {
      problem_ = LineAndColumn(text_, object.offset) + ": an object with more than " +
                 std::to_string(kMaxJsonKeys) + " keys";
      return false;
    }
    // The parser would keep the last of two equal keys without a word.
    if (!object.names.insert(name).second) {
      std::size_t end = Offset(), open = end < 2 ? 0 : text_.rfind('"', end - 2);
      problem_ = LineAndColumn(text_, open == std::string::npos ? end : open) + ": the key \"" + name +
                 "\" is given twice in the same object";
      return false;
    }
    return Base::key(name);
  }
  bool end_object() {
    --depth_;
    objects_.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t size) { return Deeper() && Base::start_array(size); }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    if (ex.id == 406)  // a number the parser read as infinite
      problem_ = LineAndColumn(text_, position - std::min(position, token.size())) + ": the number " + token +
                 " is out of range (numbers go up to about 1.8e308)";
    else
      problem_ = SyntaxProblem(ex.what());
    return false;
  }

  const std::string& Problem() const { return problem_; }

 private:
  struct OpenObject {
    std::size_t offset = 0;  // of its "{"
    int keys = 0;
    std::unordered_set<std::string> names;
  };

  // How far the parser has read; the bracket that starts a list or an object is the last byte read.
  std::size_t Offset() const { return static_cast<std::size_t>(*furthest_ - text_.data()); }

  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    problem_ = LineAndColumn(text_, Offset() - 1) + ": lists and objects nested more than " +
               std::to_string(kMaxJsonDepth) + " deep";
    return false;
  }

  const std::string& text_;
  const char** furthest_;
  int depth_ = 0;
  std::vector<OpenObject> objects_;
  std::string problem_;
};

}  // namespace

bool ParseJson(const std::string& text, const std::string& shownName, Json& out, std::string& error) {
  const char* furthest = text.data();
  TrackedChars first{text.data(), &furthest}, last{text.data() + text.size(), &furthest};
  Json parsed;
  LimitedTreeBuilder builder(parsed, text, &furthest);
  bool ok = false;
  try {
    ok = Json::sax_parse(first, last, &builder, Json::input_format_t::json, true, true);
  } catch (const Json::exception& e) {
    error = shownName + ": " + SyntaxProblem(e.what());
    return false;
  }
  if (!ok) {
    error = shownName + ": " + (builder.Problem().empty() ? "not JSON" : builder.Problem());
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool ReadJsonFile(const std::string& fullPath, const std::string& shownName, Json& out, std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = shownName + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), shownName, out, error);
}

}  // namespace rt
