#include "runtime/content/ObjectBuilder.h"

#include <algorithm>
#include <map>
#include <optional>

#include "runtime/content/Content.h"
#include "runtime/content/NameHint.h"
#include "runtime/content/Template.h"

namespace rt {
namespace {

const std::vector<std::string> kObjectKeys = {"name",     "active",   "layer",         "position",
                                              "rotation", "scale",    "survivesLoads", "components",
                                              "children", "template", "overrides"};
const std::vector<std::string> kSceneKeys = {"include", "objects", "map", "legend", "mapOrigin"};
const std::vector<std::string> kListenerKeys = {"target", "call", "args"};

std::vector<std::string> ComponentTypeNames() {
  std::vector<std::string> names;
  for (auto* t : TypeRegistry::All())
    if (t->kind == TypeKind::Component) names.push_back(t->name);
  return names;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string MapRow(std::size_t row) {
  return "map row " + std::to_string(row + 1);
}
std::string MapCell(std::size_t row, std::size_t col) {
  return MapRow(row) + ", column " + std::to_string(col + 1);
}

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

ObjectBuilder::ObjectBuilder(Runtime& runtime, Mode mode, ErrorList& errors)
    : FileContext(errors), runtime_(runtime), mode_(mode) {}

// --- trees ---

SceneObject& ObjectBuilder::BuildTemplate(const Template& t, SceneObject* parent) {
  SceneObject* root = BuildTree(t, parent);
  return root ? *root : runtime_.CreateObject(t.Name(), parent);
}

SceneObject* ObjectBuilder::BuildTree(const Template& t, SceneObject* parent) {
  std::string savedFile = file_;
  std::vector<std::string> savedPath;
  savedPath.swap(path_);
  SceneObject* savedCurrent = current_;
  file_ = t.File();
  instanceChain_.push_back(t.Path());
  scopes_.emplace_back();
  scopes_.back().file = t.File();

  SceneObject* root = BuildEntry(t.Data(), parent, t.Name(), nullptr);
  ResolveDeferred(scopes_.back());

  scopes_.pop_back();
  instanceChain_.pop_back();
  file_ = savedFile;
  path_.swap(savedPath);
  current_ = savedCurrent;
  return root;
}

SceneObject* ObjectBuilder::BuildInstance(const std::string& path, SceneObject* parent) {
  std::string problem;
  std::vector<std::string> fileErrors;
  const Template* t = Content::TemplateSource(path, problem, fileErrors);
  errors_.Append(fileErrors);
  if (!t) {
    Error(problem);
    return nullptr;
  }
  for (std::size_t i = 0; i < instanceChain_.size(); ++i)
    if (instanceChain_[i] == t->Path()) {
      std::string cycle;
      for (std::size_t j = i; j < instanceChain_.size(); ++j) cycle += instanceChain_[j] + " -> ";
      Error("include cycle: " + cycle + t->Path());
      return nullptr;
    }
  return BuildTree(*t, parent);
}

SceneObject* ObjectBuilder::BuildEntry(const Json& spec, SceneObject* parent, const std::string& defaultName,
                                       const Vec3* cellCentre) {
  if (depth_ >= kMaxObjectDepth) {
    // Said at the outermost entry of this file: the full path would be a line of hundreds of segments.
    std::vector<std::string> full = path_;
    path_.resize(std::min<std::size_t>(path_.size(), 2));
    Error("objects nested more than " + std::to_string(kMaxObjectDepth) +
          " deep (children and template instances inside each other)");
    path_ = std::move(full);
    return nullptr;
  }
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    ~Deeper() { --depth; }
  } deeper(depth_);
  if (!spec.is_object()) {
    Error("expected an object {\"name\": ..., \"components\": [...]}, found " + codec::Describe(spec));
    return nullptr;
  }
  SceneObject* o = nullptr;
  auto templ = spec.find("template");
  std::string templatePath;
  if (templ != spec.end()) {
    PathScope scope(*this, "template");
    if (!templ->is_string()) {
      Error("expected a template path, found " + codec::Describe(*templ));
      return nullptr;
    }
    templatePath = templ->get<std::string>();
    o = BuildInstance(templatePath, parent);
    if (!o) return nullptr;
  } else {
    o = &runtime_.CreateObject(defaultName, parent);
  }
  Scope& scope = scopes_.back();
  if (!scope.scene && !scope.root) {
    scope.root = o;
    // A template made from another ("templates/BigZombie" placing "templates/Zombie") is named after
    // its own file unless it says otherwise.
    if (!templatePath.empty()) o->SetName(defaultName);
  }

  const Json* overrides = nullptr;
  for (auto& [key, value] : spec.items()) {
    if (key == "template") continue;
    PathScope at(*this, key);
    if (key == "overrides") {
      if (templatePath.empty())
        Error(
            "\"overrides\" change what a template instance got from its template; this object has no "
            "\"template\"");
      else
        overrides = &value;
    } else if (key == "children") {
      if (!value.is_array()) {
        Error("expected a list of objects, found " + codec::Describe(value));
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope item(*this, codec::Item(i));
        BuildEntry(value[i], o, "Object", nullptr);
      }
    } else if (key == "components") {
      BuildComponents(*o, value);
    } else if (!ApplyObjectKey(*o, key, value)) {
      Error("unknown key '" + key + "'" + NameHint(key, kObjectKeys));
    }
  }
  if (cellCentre) {
    Vec3 offset = spec.contains("position") ? o->GetTransform().LocalPosition() : Vec3(0);
    o->GetTransform().SetLocalPosition(*cellCentre + offset);
  }
  if (overrides) {
    PathScope at(*this, "overrides");
    ApplyOverrides(*o, *overrides, templatePath);
  }
  return o;
}

bool ObjectBuilder::ApplyObjectKey(SceneObject& o, const std::string& key, const Json& value) {
  if (key == "name") {
    std::string name;
    if (FieldCodec<std::string>::Read(value, name, *this)) o.SetName(name);
  } else if (key == "active") {
    bool active = true;
    if (FieldCodec<bool>::Read(value, active, *this)) o.SetActive(active);
  } else if (key == "survivesLoads") {
    bool survives = false;
    if (FieldCodec<bool>::Read(value, survives, *this)) o.SetSurvivesLoads(survives);
  } else if (key == "layer") {
    if (value.is_string()) {
      int layer = LayerIndex(value.get<std::string>());
      if (layer >= 0) o.SetLayer(layer);
    } else if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() < 32) {
      o.SetLayer(static_cast<int>(value.get<long long>()));
    } else {
      Error("expected a layer name or a number 0 to 31, found " + codec::Describe(value));
    }
  } else if (key == "position") {
    Vec3 p(0);
    if (FieldCodec<Vec3>::Read(value, p, *this)) o.GetTransform().SetLocalPosition(p);
  } else if (key == "rotation") {
    Vec3 euler(0);
    if (value.is_number() ? !FieldCodec<float>::Read(value, euler.y, *this)
                          : !FieldCodec<Vec3>::Read(value, euler, *this))
      return true;
    o.GetTransform().SetLocalEulerAngles(euler);
  } else if (key == "scale") {
    Vec3 s(1);
    float uniform = 1;
    if (value.is_number()) {
      if (!FieldCodec<float>::Read(value, uniform, *this)) return true;
      s = Vec3(uniform);
    } else if (!FieldCodec<Vec3>::Read(value, s, *this)) {
      return true;
    }
    o.GetTransform().SetLocalScale(s);
  } else {
    return false;
  }
  return true;
}

// --- components ---

void ObjectBuilder::BuildComponents(SceneObject& o, const Json& list) {
  if (!list.is_array()) {
    Error("expected a list of components, found " + codec::Describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    PathScope item(*this, codec::Item(i));
    BuildComponent(o, list[i]);
  }
}

void ObjectBuilder::BuildComponent(SceneObject& o, const Json& spec) {
  if (!spec.is_object()) {
    Error("expected a component {\"type\": ..., fields...}, found " + codec::Describe(spec));
    return;
  }
  auto type = spec.find("type");
  if (type == spec.end() || !type->is_string()) {
    Error(type == spec.end() ? "a component needs its \"type\""
                             : "expected a component type name, found " + codec::Describe(*type));
    return;
  }
  std::string name = type->get<std::string>();
  const TypeInfo* info = TypeRegistry::Find(name);
  if (!info || info->kind != TypeKind::Component || !info->newComponent) {
    PathScope at(*this, "type");
    if (!info)
      Error("unknown component type '" + name + "'" + NameHint(name, ComponentTypeNames()));
    else if (info->kind != TypeKind::Component)
      Error("'" + name + "' is " + (info->kind == TypeKind::Asset ? "an asset type" : "a record") +
            ", not a component");
    else
      Error("'" + name + "' cannot be made from data (it is abstract)");
    return;
  }
  Component& c = o.AttachComponent(info->newComponent());
  made_.push_back({&c, mode_ == Mode::Check ? Where() : std::string()});
  ReadComponentFields(c, spec);
}

void ObjectBuilder::ReadComponentFields(Component& c, const Json& fields) {
  const TypeInfo* info = TypeRegistry::Find(typeid(c));
  SceneObject* saved = current_;
  current_ = &c.Object();
  void* owner = static_cast<void*>(&c);
  for (auto& [key, value] : fields.items()) {
    if (key == "type") continue;
    PathScope at(*this, key);
    if (key == "enabled") {
      bool enabled = true;
      if (FieldCodec<bool>::Read(value, enabled, *this)) c.SetEnabled(enabled);
      continue;
    }
    const FieldInfo* field = info ? info->FindField(key) : nullptr;
    if (!field) {
      std::vector<std::string> known{"enabled"};
      if (info)
        for (auto& f : info->fields) known.push_back(f.name);
      Error("unknown field '" + key + "' of " + c.TypeName() + NameHint(key, known));
      continue;
    }
    field->read(owner, value, *this);
  }
  current_ = saved;
}

// --- template instances ---

void ObjectBuilder::ApplyOverrides(SceneObject& root, const Json& overrides,
                                   const std::string& templatePath) {
  if (!overrides.is_object()) {
    Error("expected an object {\"Child/Component\": {fields}}, found " + codec::Describe(overrides));
    return;
  }
  for (auto& [key, value] : overrides.items()) {
    PathScope at(*this, key);
    std::size_t slash = key.rfind('/');
    std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
    std::string prefix = slash == std::string::npos ? "" : key.substr(0, slash);
    // "BoxCollider[1]": the second BoxCollider of that object.
    std::size_t index = 0;
    std::string typeName = last;
    if (auto open = last.find('['); open != std::string::npos && last.back() == ']') {
      typeName = last.substr(0, open);
      std::string digits = last.substr(open + 1, last.size() - open - 2);
      if (digits.empty() || digits.size() > 4 ||
          digits.find_first_not_of("0123456789") != std::string::npos) {
        Error("expected a component number in brackets, as in 'BoxCollider[1]'");
        continue;
      }
      index = std::stoul(digits);
    }
    if (!value.is_object()) {
      Error("expected an object of changes, found " + codec::Describe(value));
      continue;
    }
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (info && info->kind == TypeKind::Component) {
      SceneObject* target = prefix.empty() || prefix == "." ? &root : root.FindChild(prefix);
      if (!target) {
        Error("template '" + templatePath + "' has no object '" + prefix + "'");
        continue;
      }
      Component* found = nullptr;
      std::size_t seen = 0;
      for (auto& c : target->Components())
        if (info->isA && info->isA(*c) && seen++ == index) {
          found = c.get();
          break;
        }
      if (!found) {
        Error("object '" + (target == &root ? root.Name() : prefix) + "' of template '" + templatePath +
              "' has no " + (index ? typeName + "[" + std::to_string(index) + "]" : typeName));
        continue;
      }
      ReadComponentFields(*found, value);
      continue;
    }
    SceneObject* target = key == "." ? &root : root.FindChild(key);
    if (!target) {
      Error("template '" + templatePath + "' has no object '" + key + "', and '" + typeName +
            "' is no component type" + NameHint(typeName, ComponentTypeNames()));
      continue;
    }
    for (auto& [k, v] : value.items()) {
      PathScope field(*this, k);
      if (k == "components")
        BuildComponents(*target, v);
      else if (!ApplyObjectKey(*target, k, v))
        Error("unknown key '" + k +
              "' (an override of an object changes name, active, layer, position, "
              "rotation or scale, or adds components)");
    }
  }
}

// --- scenes ---

std::vector<SceneObject*> ObjectBuilder::BuildScene(const Json& scene, const std::string& file) {
  file_ = file;
  path_.clear();
  scopes_.emplace_back();
  scopes_.back().file = file;
  scopes_.back().scene = true;
  placed_.clear();
  std::vector<SceneObject*>& roots = scopes_.back().roots;
  if (!scene.is_object()) {
    Error("expected an object {\"include\": ..., \"objects\": [...], \"map\": [...]}, found " +
          codec::Describe(scene));
  } else {
    for (auto& [key, value] : scene.items())
      if (std::find(kSceneKeys.begin(), kSceneKeys.end(), key) == kSceneKeys.end()) {
        PathScope at(*this, key);
        Error("unknown key '" + key + "'" + NameHint(key, kSceneKeys));
      }
    if (auto include = scene.find("include"); include != scene.end()) {
      PathScope at(*this, "include");
      auto one = [&](const Json& entry) {
        SceneObject* o = nullptr;
        if (entry.is_string())
          o = BuildInstance(entry.get<std::string>(), nullptr);
        else if (entry.is_object())
          o = BuildEntry(entry, nullptr, "Object", nullptr);
        else
          Error("expected a template path, found " + codec::Describe(entry));
        if (o) roots.push_back(o);
        NotePlaced(o);
      };
      if (include->is_array())
        for (std::size_t i = 0; i < include->size(); ++i) {
          PathScope item(*this, codec::Item(i));
          one((*include)[i]);
        }
      else
        one(*include);
    }
    if (auto objects = scene.find("objects"); objects != scene.end()) {
      PathScope at(*this, "objects");
      if (!objects->is_array()) {
        Error("expected a list of objects, found " + codec::Describe(*objects));
      } else {
        for (std::size_t i = 0; i < objects->size(); ++i) {
          PathScope item(*this, codec::Item(i));
          SceneObject* o = BuildEntry((*objects)[i], nullptr, "Object", nullptr);
          if (o) roots.push_back(o);
          NotePlaced(o);
        }
      }
    }
    BuildMap(scene, roots);
  }
  ResolveDeferred(scopes_.back());
  std::vector<SceneObject*> out = std::move(scopes_.back().roots);
  scopes_.pop_back();
  return out;
}

// A grid level drawn in text. Row 1 of "map" is the far side (highest z), so the map reads like the
// screen; column 1 is the lowest x. Each character's legend entries are placed on the centre of its
// cell: cell (column c, row r), counted from 0, of a map of R rows has its centre at
//   x = origin.x + c + 0.5,  y = origin.y + 0.5,  z = origin.z + (R - 1 - r) + 0.5
// (the grid's own cell centres), with "mapOrigin" [0, 0, 0] unless given. ' ' and '.' are empty.
// A legend entry is a template path, an object entry (with its "position" as an offset from the cell
// centre), or a list of these.
void ObjectBuilder::BuildMap(const Json& scene, std::vector<SceneObject*>& roots) {
  auto map = scene.find("map");
  auto legend = scene.find("legend");
  if (map == scene.end()) {
    if (legend != scene.end()) {
      PathScope at(*this, "legend");
      Error("a legend without a \"map\"");
    }
    return;
  }
  if (!map->is_array()) {
    PathScope at(*this, "map");
    Error("expected a list of rows (strings), found " + codec::Describe(*map));
    return;
  }
  std::vector<std::string> rows;
  bool rowsOk = true;
  for (std::size_t r = 0; r < map->size(); ++r) {
    if (!(*map)[r].is_string()) {
      PathScope at(*this, MapRow(r));
      Error("expected a row of cells (a string), found " + codec::Describe((*map)[r]));
      rowsOk = false;
      rows.emplace_back();
      continue;
    }
    rows.push_back((*map)[r].get<std::string>());
  }
  if (!rowsOk) return;

  struct Key {
    std::string name;
    std::vector<std::pair<std::string, const Json*>> entries;  // path segment, entry
    bool placed = false;
  };
  std::map<char, Key> keys;
  if (legend == scene.end()) {
    PathScope at(*this, "legend");
    Error("missing: a map needs a legend of the characters it uses");
    return;
  }
  if (!legend->is_object()) {
    PathScope at(*this, "legend");
    Error("expected an object {\"#\": \"templates/Wall\", ...}, found " + codec::Describe(*legend));
  } else {
    PathScope at(*this, "legend");
    for (auto& [k, v] : legend->items()) {
      PathScope item(*this, k);
      if (k.size() != 1) {
        Error("a legend key is one ASCII character");
        continue;
      }
      if (k == " " || k == ".") {
        Error("' ' and '.' always mean an empty cell");
        continue;
      }
      Key key{k, {}};
      auto add = [&](const std::string& segment, const Json& e) {
        if (e.is_string() || e.is_object()) {
          key.entries.push_back({segment, &e});
        } else {
          if (!segment.empty()) PushPath(segment);
          Error("expected a template path or an object, found " + codec::Describe(e));
          if (!segment.empty()) PopPath();
        }
      };
      if (v.is_array()) {
        if (v.empty()) Error("expected at least one template");
        for (std::size_t i = 0; i < v.size(); ++i) add(codec::Item(i), v[i]);
      } else {
        add("", v);
      }
      keys[k[0]] = std::move(key);
    }
  }

  Vec3 origin(0);
  if (auto o = scene.find("mapOrigin"); o != scene.end()) {
    PathScope at(*this, "mapOrigin");
    FieldCodec<Vec3>::Read(*o, origin, *this);
  }

  std::size_t width = rows.empty() ? 0 : rows[0].size();
  std::size_t depth = rows.size();
  // Check mode: every cell of each character, for the roots that its one placement made.
  std::map<char, std::shared_ptr<std::vector<PlacedRoot::Cell>>> cellsOf;
  for (std::size_t r = 0; r < depth; ++r) {
    if (rows[r].size() != width) {
      PathScope at(*this, MapRow(r));
      Error(Plural(rows[r].size(), "cell") + ", expected " + std::to_string(width) + " like row 1");
      continue;
    }
    for (std::size_t c = 0; c < width; ++c) {
      char ch = rows[r][c];
      if (ch == ' ' || ch == '.') continue;
      if (static_cast<unsigned char>(ch) >= 0x80) {
        PathScope at(*this, MapCell(r, c));
        Error("map cells are ASCII characters; the rest of this row is skipped");
        break;
      }
      auto it = keys.find(ch);
      if (it == keys.end()) {
        PathScope at(*this, MapCell(r, c));
        Error(std::string("'") + ch + "' is not in the legend");
        continue;
      }
      // What a cell's objects can get wrong is said at their legend entry, the same for every cell: the
      // check places each character once, however large the map.
      std::shared_ptr<std::vector<PlacedRoot::Cell>> cells;
      if (mode_ == Mode::Check) {
        cells = cellsOf[ch];
        if (!cells) cells = cellsOf[ch] = std::make_shared<std::vector<PlacedRoot::Cell>>();
        cells->emplace_back(r, c);
      }
      if (mode_ == Mode::Check && it->second.placed) continue;
      it->second.placed = true;
      Vec3 centre(origin.x + static_cast<float>(c) + 0.5f, origin.y + 0.5f,
                  origin.z + static_cast<float>(depth - 1 - r) + 0.5f);
      PathScope legendAt(*this, "legend");
      PathScope keyAt(*this, it->second.name);
      for (auto& [segment, entry] : it->second.entries) {
        if (!segment.empty()) PushPath(segment);
        SceneObject* o = nullptr;
        if (entry->is_string()) {
          o = BuildInstance(entry->get<std::string>(), nullptr);
          if (o) o->GetTransform().SetLocalPosition(centre);
        } else {
          o = BuildEntry(*entry, nullptr, "Object", &centre);
        }
        NotePlaced(o, cells);
        if (!segment.empty()) PopPath();
        if (o) roots.push_back(o);
      }
    }
  }
}

void ObjectBuilder::NotePlaced(SceneObject* root,
                               std::shared_ptr<const std::vector<PlacedRoot::Cell>> cells) {
  if (root && mode_ == Mode::Check) placed_.push_back({root, PathText(), std::move(cells)});
}

// --- references ---

void ObjectBuilder::Defer(std::function<void(LoadContext&)> fixup) {
  scopes_.back().deferred.push_back({std::move(fixup), path_, current_});
}

void ObjectBuilder::ResolveDeferred(Scope& scope) {
  std::vector<std::string> savedPath = path_;
  SceneObject* savedCurrent = current_;
  // By index: a fixup may defer another.
  for (std::size_t i = 0; i < scope.deferred.size(); ++i) {
    path_ = scope.deferred[i].path;
    current_ = scope.deferred[i].object;
    auto fixup = std::move(scope.deferred[i].fixup);
    fixup(*this);
  }
  scope.deferred.clear();
  path_ = savedPath;
  current_ = savedCurrent;
}

SceneObject* ObjectBuilder::ResolveObject(const std::string& path) {
  if (path.empty()) {
    Error("an empty object path");
    return nullptr;
  }
  const Scope& scope = scopes_.back();
  SceneObject* found = nullptr;
  std::vector<std::string> parts = Split(path);
  if (parts[0] == "." || parts[0] == "..") {
    found = current_;
    for (auto& part : parts) {
      if (!found) break;
      if (part == ".")
        continue;
      else if (part == "..")
        found = found->Parent();
      else
        found = found->FindChild(part);
    }
  } else if (scope.scene) {
    std::string rest = path.size() > parts[0].size() ? path.substr(parts[0].size() + 1) : "";
    for (auto* root : scope.roots)
      if (root->Name() == parts[0]) {
        found = rest.empty() ? root : root->FindChild(rest);
        if (found) break;
      }
  } else if (scope.root) {
    found = scope.root->FindChild(path);
    if (!found && parts[0] == scope.root->Name()) {
      Error("no object '" + path + "' in this template (paths in a template start below its root, as in '" +
            (parts.size() > 1 ? path.substr(parts[0].size() + 1) : std::string(".")) + "')");
      return nullptr;
    }
  }
  if (!found) Error("no object '" + path + "' in this " + (scope.scene ? "scene" : "template"));
  return found;
}

std::function<void(const Json&)> ObjectBuilder::ResolveCall(const Json& listener) {
  if (!listener.is_object()) {
    Error("expected a listener {\"target\": ..., \"call\": ...}, found " + codec::Describe(listener));
    return {};
  }
  bool ok = true;
  for (auto& [key, value] : listener.items())
    if (std::find(kListenerKeys.begin(), kListenerKeys.end(), key) == kListenerKeys.end()) {
      PathScope at(*this, key);
      Error("unknown key '" + key + "'" + NameHint(key, kListenerKeys));
      ok = false;
    }
  auto target = listener.find("target");
  auto call = listener.find("call");
  if (target == listener.end() || !target->is_string() || call == listener.end() || !call->is_string()) {
    Error("a listener needs \"target\" (an object path) and \"call\" (an operation name)");
    return {};
  }
  std::optional<Json> fixed;
  if (auto args = listener.find("args"); args != listener.end()) {
    PathScope at(*this, "args");
    if (!args->is_array()) {
      Error("expected a list of arguments, found " + codec::Describe(*args));
      return {};
    }
    fixed = *args;
  }
  SceneObject* object = nullptr;
  {
    PathScope at(*this, "target");
    object = ResolveObject(target->get<std::string>());
  }
  if (!object || !ok) return {};

  std::string name = call->get<std::string>();
  std::string shown = target->get<std::string>();
  if (shown[0] == '.') shown = object->Path();
  PathScope at(*this, "call");
  auto wrongCount = [&](std::size_t arity) {
    if (!fixed || fixed->size() == arity) return false;
    Error(name + " takes " + Plural(arity, "argument") + ", found " + std::to_string(fixed->size()));
    return true;
  };
  Ref<SceneObject> targetRef = object->Self();
  if (name == "SetActive") {
    if (wrongCount(1)) return {};
    if (fixed && !(*fixed)[0].is_boolean()) {
      Error("SetActive takes true or false, found " + codec::Describe((*fixed)[0]));
      return {};
    }
    return [targetRef, fixed](const Json& eventArgs) {
      const Json& args = fixed ? *fixed : eventArgs;
      if (SceneObject* o = targetRef.Get())
        if (args.is_array() && !args.empty() && args[0].is_boolean()) o->SetActive(args[0].get<bool>());
    };
  }
  if (name == "Destroy") {
    if (wrongCount(0)) return {};
    return [targetRef](const Json&) {
      if (SceneObject* o = targetRef.Get()) o->Owner().Destroy(*o);
    };
  }

  std::string typeName, opName = name;
  if (auto dot = name.find('.'); dot != std::string::npos) {
    typeName = name.substr(0, dot);
    opName = name.substr(dot + 1);
  }
  Component* component = nullptr;
  const OperationInfo* op = nullptr;
  std::vector<std::string> known{"SetActive", "Destroy"};
  if (!typeName.empty()) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || info->kind != TypeKind::Component) {
      Error("unknown component type '" + typeName + "'" + NameHint(typeName, ComponentTypeNames()));
      return {};
    }
    for (auto& c : object->Components())
      if (info->isA && info->isA(*c)) {
        component = c.get();
        break;
      }
    if (!component) {
      Error("object '" + shown + "' has no " + typeName);
      return {};
    }
    op = info->FindOperation(opName);
    for (auto& o : info->operations) known.push_back(o.name);
  } else {
    for (auto& c : object->Components()) {
      const TypeInfo* info = TypeRegistry::Find(typeid(*c));
      if (!info) continue;
      for (auto& o : info->operations) known.push_back(o.name);
      if (!op && (op = info->FindOperation(opName))) component = c.get();
    }
  }
  if (!op) {
    Error("object '" + shown + "' has no operation '" + name + "'" + NameHint(opName, known));
    return {};
  }
  if (wrongCount(op->arity)) return {};
  if (fixed && op->check) {
    PopPath();  // argument errors stand at "args[0]", beside "call"
    bool good = op->check(*fixed, *this);
    PushPath("call");
    if (!good) return {};
  }
  Ref<Component> componentRef = component->Self();
  return [componentRef, op, fixed](const Json& eventArgs) {
    if (Component* c = componentRef.Get()) op->call(static_cast<void*>(c), fixed ? *fixed : eventArgs);
  };
}

// --- finishing ---

void ObjectBuilder::Finish() {
  // The "value edited" step belongs to an editor, and there is none: play builds what the data says
  // (a level starts at the framing its data gives), and the check judges the data as written.
  if (mode_ == Mode::Check)
    for (auto& m : made_) {
      std::string error;
      if (!m.component->Validate(error))
        errors_.Add(m.where + ": " + (error.empty() ? "rejected by its own check" : error));
    }
  made_.clear();
}

std::vector<std::string> CheckTemplate(const Template& t) {
  Runtime scratch;
  ErrorList errors;
  ObjectBuilder builder(scratch, ObjectBuilder::Mode::Check, errors);
  builder.BuildTemplate(t, nullptr);
  builder.Finish();
  return errors.Lines();
}

}  // namespace rt
