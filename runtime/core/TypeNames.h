#pragma once
#include <string>
#include <typeindex>

namespace rt {

// The names under which types are known to data; the content registry fills it. Types without a
// registered name fall back to their demangled C++ name without namespaces.
void SetTypeName(std::type_index type, std::string name);
std::string TypeNameOf(std::type_index type);

}  // namespace rt
