#include "runtime/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace rt {

bool ParseJson(const std::string& text, const std::string& shownName, Json& out, std::string& error) {
  try {
    out = Json::parse(text, nullptr, true, true);
    return true;
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." becomes
    // "line 3, column 7: not JSON: syntax error ...".
    std::string what = e.what();
    auto at = what.find("parse error at ");
    if (at != std::string::npos) what = what.substr(at + 15);
    auto colon = what.find(": ");
    if (colon != std::string::npos && what.rfind("line ", 0) == 0)
      error = shownName + ": " + what.substr(0, colon) + ": not JSON: " + what.substr(colon + 2);
    else
      error = shownName + ": not JSON: " + what;
    return false;
  }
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
