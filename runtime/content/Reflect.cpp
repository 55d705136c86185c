/*
 * Keeps two process-wide tables, one of declared types and one of asset file loaders, and holds
 * helpers that word JSON values for messages and read colours. A type is stored with a describer
 * that has not run yet; the first lookup by name, by C++ type or through the full list runs it and
 * fills in the fields and operations. Nothing here locks, so registrations and first lookups must
 * not overlap between threads.
 */
#include "runtime/content/Reflect.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// The two flags separate a description in progress from a finished one.
struct Entry {
  TypeInfo info;
  TypeRegistry::Describer describe;
  bool described = false;
  bool describing = false;
};

// The vector owns the entries and the maps only point at them. Each entry has its own allocation,
// so these pointers survive growth of the vector.
struct Registry {
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<std::string, Entry*> byName;
  std::unordered_map<std::type_index, Entry*> byType;
};

// Created on first use, so a type can be added during static initialisation, whatever order the
// source files start in.
Registry& R() {
  static Registry r;
  return r;
}

// Waiting for the first lookup lets a type build on another that is declared later.
const TypeInfo* Ready(Entry* e) {
  if (!e) return nullptr;
  if (!e->described && !e->describing) {
    // Set before the call: a describer that looks up its own type gets the partly filled info
    // instead of recursing without end.
    e->describing = true;
    e->describe(e->info);
    e->describing = false;
    e->described = true;
  }
  return &e->info;
}

struct Loader {
  std::type_index type;
  std::string extension;
  AssetFileLoader load;
};
std::vector<Loader>& Loaders() {
  static std::vector<Loader> l;
  return l;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

// A repeated name is logged and refused, and the first declaration stays.
bool TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind, Describer describe,
                       std::function<std::unique_ptr<Component>()> newComponent,
                       std::function<std::unique_ptr<Asset>()> newAsset) {
  auto& r = R();
  if (r.byName.count(name)) {
    log::Error("type '{}' is declared twice", name);
    return false;
  }
  auto e = std::make_unique<Entry>();
  e->info.name = name;
  e->info.type = type;
  e->info.kind = kind;
  e->info.newComponent = std::move(newComponent);
  e->info.newAsset = std::move(newAsset);
  e->describe = std::move(describe);
  r.byName[name] = e.get();
  r.byType[type] = e.get();
  SetTypeName(type, name);
  // Last, because e is null after the move and the maps above need its pointer.
  r.entries.push_back(std::move(e));
  return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = R();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : Ready(it->second);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& r = R();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : Ready(it->second);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& e : R().entries) out.push_back(Ready(e.get()));
  // Sorted by name so that the result does not depend on registration order.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

// Runs the other type's describer directly on `into`, so its members land in the type being
// described and its own entry stays as it was.
void TypeRegistry::DescribeInto(std::type_index type, TypeInfo& into) {
  auto& r = R();
  auto it = r.byType.find(type);
  if (it == r.byType.end()) {
    log::Error("'{}' builds on '{}', which is not declared", into.name, TypeNameOf(type));
    return;
  }
  it->second->describe(into);
}

bool AssetLoaders::Add(std::type_index type, std::string extension, AssetFileLoader loader) {
  Loaders().push_back({type, std::move(extension), std::move(loader)});
  return true;
}

// The pointer leads into the loader list, so a later Add may invalidate it.
const AssetFileLoader* AssetLoaders::Find(std::type_index type, const std::string& extension) {
  for (auto& l : Loaders())
    if (l.type == type && l.extension == extension) return &l.load;
  return nullptr;
}

// If several asset types share an extension, the loader added first is returned.
const AssetFileLoader* AssetLoaders::FindByExtension(const std::string& extension) {
  for (auto& l : Loaders())
    if (l.extension == extension) return &l.load;
  return nullptr;
}

std::vector<std::string> AssetLoaders::Extensions(std::type_index type) {
  std::vector<std::string> out;
  for (auto& l : Loaders())
    if (l.type == type) out.push_back(l.extension);
  return out;
}

namespace codec {

std::string Describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "nothing (null)";
    case Json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      // dump keeps the quotes, so the string "5" reads differently from the number 5.
      return "the string " + j.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + j.dump();
    case Json::value_t::array:
      return "a list of " + std::to_string(j.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

// On failure `out` is left untouched.
bool ReadHexColor(const std::string& s, glm::vec4& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float v[4] = {0, 0, 0, 1};
  // Seven characters give three pairs, at 1, 3 and 5, and alpha keeps its 1; nine characters add
  // the pair at 7.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, about 0.502.
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace codec
}  // namespace rt
