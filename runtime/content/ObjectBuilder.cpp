#include "runtime/content/ObjectBuilder.h"

#include <algorithm>
#include <map>
#include <optional>

#include "runtime/content/BuilderText.h"
#include "runtime/content/Content.h"
#include "runtime/content/NameHint.h"
#include "runtime/content/Template.h"

namespace rt {

using namespace builder;

ObjectBuilder::ObjectBuilder(Runtime& runtime, Mode mode, ErrorList& errors)
    : FileContext(errors), runtime_(runtime), mode_(mode) {
  SceneObjectOperations();  // registered before any listener or type name is looked up
}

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
      Error("'" + name + "' is " +
            (info->kind == TypeKind::Asset    ? "an asset type"
             : info->kind == TypeKind::Record ? "a record"
                                              : "every object's own type") +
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

}  // namespace rt
