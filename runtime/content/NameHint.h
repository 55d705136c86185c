#pragma once
#include <string>
#include <vector>

namespace rt {

// " (did you mean 'SphereCollider'?)" for a misspelt name close to one of `known`, else "".
std::string NameHint(const std::string& wrong, const std::vector<std::string>& known);

}  // namespace rt
