/*
 * Holds a template's data and its latest check result; an empty error list makes it valid again.
 */
#include "runtime/content/Template.h"

namespace rt {

Template::Template(Json data, std::string file, std::string name)
    : data_(std::move(data)), file_(std::move(file)), name_(std::move(name)) {}

void Template::SetCheckResult(std::vector<std::string> errors) {
  errors_ = std::move(errors);
  valid_ = errors_.empty();
}

}  // namespace rt
