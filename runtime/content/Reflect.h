#pragma once
// What components, settings assets and records take from data, declared once next to each class:
//
//   RT_COMPONENT(BombPaster) {
//     f.Field("bomb", &BombPaster::bomb);
//     f.Field("bombSettings", &BombPaster::bombSettings);
//     f.Operation("PlacingBomb", &BombPaster::PlacingBomb);
//   }
//   RT_ASSET(BombSettings) { f.Field("timeToExplosion", &BombSettings::timeToExplosion); }
//   RT_COMPONENT(ClampedHealth) { f.Base<Health>(); f.Field("healthBar", &ClampedHealth::healthBar); }
//   RT_RECORD(MapTextures::TextureAndColor) { f.Field("texture", ...); f.Field("color", ...); }
//   RT_ENUM_NAMES(RoundState, "Win", "Lose")
//
// The content loader, the content checker and the run report all read these declarations. The macros
// may stand inside a namespace; RT_RECORD and RT_ENUM_NAMES must stand in the namespace of their type
// and before the declarations that use them.
//
// Field types understood: bool, int (a whole number within 32 bits), float, double (numbers within
// their type's range: 1e39 is refused for a float rather than read as infinite), std::string,
// glm::vec2/3/4 (arrays; a vec4 also takes "#rrggbb" or "#rrggbbaa"), rt::LayerSet (a list of layer
// names, or a number of 32 bits), enums with RT_ENUM_NAMES (by name), records with RT_RECORD
// (objects), std::vector of any of these, pointers to
// assets (a resource path: "Settings/BombSettings", "textures/box.png", "templates/Bomb"),
// rt::Ref<rt::SceneObject> and rt::Ref<SomeComponent> (a path of an object inside the same scene or
// template; "." is the object itself), and rt::BoundEvent<...> (a list of listeners
// {"target": "Canvas/Win", "call": "SetActive", "args": [true]}; without "args" the event's own
// arguments are passed on).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Asset.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace rt {

using Json = nlohmann::ordered_json;

// What a codec may ask of the loader while it reads a field. Errors are reported at the current
// JSON path (PushPath/PopPath keep it) and never thrown.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void Error(const std::string& message) = 0;
  virtual void PushPath(const std::string& segment) = 0;
  virtual void PopPath() = 0;
  // The shared asset at a resource path, loaded on first use; nullptr (and an error) when it fails.
  virtual Asset* LoadAsset(std::type_index type, const std::string& path) = 0;
  // A layer's number by its name in content/layers.json; -1 (and an error) when unknown.
  virtual int LayerIndex(const std::string& name) = 0;
  // Runs `fixup` once every object of the scene or template exists (object references).
  virtual void Defer(std::function<void(LoadContext&)> fixup) = 0;
  // An object by its path inside the scene or template being loaded; nullptr (and an error) if none.
  virtual SceneObject* ResolveObject(const std::string& path) = 0;
  // A data listener {"target", "call", "args"?}: returns what calls it with the given arguments (the
  // listener's own "args" when present, else the event's), or an empty function (and an error).
  virtual std::function<void(const Json& eventArgs)> ResolveCall(const Json& listener) = 0;
};

// A path segment guard for LoadContext.
class PathScope {
 public:
  PathScope(LoadContext& ctx, const std::string& segment) : ctx_(ctx) { ctx_.PushPath(segment); }
  ~PathScope() { ctx_.PopPath(); }

 private:
  LoadContext& ctx_;
};

template <class T>
class Fields;

template <class T, class Enable = void>
struct FieldCodec;  // Read(const Json&, T&, LoadContext&) -> bool; Write(const T&) -> Json; Name() -> string

struct FieldInfo {
  std::string name;
  std::string typeName;  // as shown by the checker: "int", "float", "list of string", "asset Texture"...
  std::function<bool(void* owner, const Json& value, LoadContext& ctx)> read;
  std::function<Json(const void* owner)> write;
};

struct OperationInfo {
  std::string name;
  std::size_t arity = 0;
  std::string argType;  // the argument's type as shown in error lines; "" without one
  // Calls the operation on an object of the registered type with arguments given as JSON.
  std::function<void(void* owner, const Json& args)> call;
  // Reads the arguments given in data once, reporting what is wrong with them (listeners are
  // checked when the scene loads, not when the event fires).
  std::function<bool(const Json& args, LoadContext& ctx)> check;
};

// Object: what every scene object has in itself (its operations), not a type that data makes.
enum class TypeKind { Component, Asset, Record, Object };

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Component;
  std::function<std::unique_ptr<Component>()> newComponent;
  std::function<std::unique_ptr<Asset>()> newAsset;
  // For component types: whether a component is of this type or derived from it.
  std::function<bool(const Component&)> isA;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  const FieldInfo* FindField(const std::string& n) const;
  const OperationInfo* FindOperation(const std::string& n) const;
};

// All registered component and asset types. Declarations are collected at start-up and described on
// first use, so a type may build on a base declared in another file.
class TypeRegistry {
 public:
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();

  using Describer = std::function<void(TypeInfo&)>;
  static bool Add(std::string name, std::type_index type, TypeKind kind, Describer describe,
                  std::function<std::unique_ptr<Component>()> newComponent,
                  std::function<std::unique_ptr<Asset>()> newAsset);
  // Runs the describer of `type` into `into` (for Fields::Base).
  static void DescribeInto(std::type_index type, TypeInfo& into);
};

// Loads assets that come from files of other kinds (textures, sounds, meshes) by extension.
using AssetFileLoader =
    std::function<std::unique_ptr<Asset>(const std::string& fullPath, std::string& error)>;
struct AssetLoaders {
  static bool Add(std::type_index type, std::string extension, AssetFileLoader loader);
  // The loader for `extension` (".png") that makes `type` or a type derived from it; nullptr if none.
  static const AssetFileLoader* Find(std::type_index type, const std::string& extension);
  // The first loader registered for `extension`, whatever it makes; nullptr if none.
  static const AssetFileLoader* FindByExtension(const std::string& extension);
  static std::vector<std::string> Extensions(std::type_index type);
};

template <class T>
std::string ShortTypeName(const char* spelled) {
  std::string s = spelled;
  auto colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

// The declaration builder handed to RT_COMPONENT / RT_ASSET / RT_RECORD bodies.
template <class T>
class Fields {
 public:
  using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component,
                                  std::conditional_t<std::is_base_of_v<Asset, T>, Asset, T>>;
  explicit Fields(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  Fields& Field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
    FieldInfo fi;
    fi.name = name;
    fi.typeName = FieldCodec<M>::Name();
    fi.read = [member](void* owner, const Json& j, LoadContext& ctx) {
      return FieldCodec<M>::Read(j, Self(owner)->*member, ctx);
    };
    fi.write = [member](const void* owner) {
      return FieldCodec<M>::Write(Self(const_cast<void*>(owner))->*member);
    };
    for (auto& existing : info_.fields)
      if (existing.name == name) {
        existing = std::move(fi);
        return *this;
      }
    info_.fields.push_back(std::move(fi));
    return *this;
  }

  // Takes over every field and operation that the base's declaration lists.
  template <class B>
  Fields& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeRegistry::DescribeInto(typeid(B), info_);
    return *this;
  }

  template <class C>
  Fields& Operation(const std::string& name, void (C::*fn)()) {
    OperationInfo op;
    op.name = name;
    op.call = [fn](void* owner, const Json&) { (Self(owner)->*fn)(); };
    op.check = [](const Json&, LoadContext&) { return true; };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  template <class C, class A>
  Fields& Operation(const std::string& name, void (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    OperationInfo op;
    op.name = name;
    op.arity = 1;
    op.argType = FieldCodec<Arg>::Name();
    op.call = [fn](void* owner, const Json& args) {
      Arg value{};
      const Json& v = args.is_array() ? (args.empty() ? Json() : args[0]) : args;
      NullContext nc;
      FieldCodec<Arg>::Read(v, value, nc);
      (Self(owner)->*fn)(value);
    };
    op.check = [](const Json& args, LoadContext& ctx) {
      // Plain values only: a reference argument would outlive the value it is read into.
      if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg> || std::is_same_v<Arg, std::string> ||
                    std::is_same_v<Arg, glm::vec2> || std::is_same_v<Arg, glm::vec3> ||
                    std::is_same_v<Arg, glm::vec4>) {
        Arg value{};
        PathScope scope(ctx, "args[0]");
        return FieldCodec<Arg>::Read(args.is_array() && !args.empty() ? args[0] : args, value, ctx);
      } else {
        return true;
      }
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

 private:
  static T* Self(void* owner) { return static_cast<T*>(static_cast<Root*>(owner)); }

  // Operation arguments never hold references; a context that refuses everything is enough.
  struct NullContext : LoadContext {
    void Error(const std::string&) override {}
    void PushPath(const std::string&) override {}
    void PopPath() override {}
    Asset* LoadAsset(std::type_index, const std::string&) override { return nullptr; }
    int LayerIndex(const std::string&) override { return -1; }
    void Defer(std::function<void(LoadContext&)>) override {}
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }
    std::function<void(const Json&)> ResolveCall(const Json&) override { return {}; }
  };

  TypeInfo& info_;
};

template <class T>
bool RegisterType(const char* spelled, TypeKind kind, void (*describe)(Fields<T>&)) {
  std::function<std::unique_ptr<Component>()> newComponent;
  std::function<std::unique_ptr<Asset>()> newAsset;
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
    newComponent = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (std::is_base_of_v<Asset, T> && !std::is_abstract_v<T>)
    newAsset = [] { return std::unique_ptr<Asset>(new T()); };
  return TypeRegistry::Add(
      ShortTypeName<T>(spelled), typeid(T), kind,
      [describe](TypeInfo& info) {
        Fields<T> f(info);
        describe(f);
        // After the body: a Base<>() inside it must not leave the base's test.
        if constexpr (std::is_base_of_v<Component, T>)
          info.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      },
      newComponent, newAsset);
}

}  // namespace rt

#define RT_REFLECT_CAT2(a, b) a##b
#define RT_REFLECT_CAT(a, b) RT_REFLECT_CAT2(a, b)
#define RT_REFLECT_DECLARE(T, KIND)                                            \
  static void RT_REFLECT_CAT(rtDescribe_, __LINE__)(::rt::Fields<T> & f);      \
  [[maybe_unused]] static const bool RT_REFLECT_CAT(rtRegistered_, __LINE__) = \
      ::rt::RegisterType<T>(#T, KIND, &RT_REFLECT_CAT(rtDescribe_, __LINE__)); \
  static void RT_REFLECT_CAT(rtDescribe_, __LINE__)([[maybe_unused]] ::rt::Fields<T> & f)

#define RT_COMPONENT(T) RT_REFLECT_DECLARE(T, ::rt::TypeKind::Component)
#define RT_ASSET(T) RT_REFLECT_DECLARE(T, ::rt::TypeKind::Asset)
#define RT_RECORD(T) inline void rtDescribeRecord(::rt::Fields<T>& f, T*)
#define RT_ENUM_NAMES(E, ...)                                 \
  inline const std::vector<std::string>& rtEnumNames(E*) {    \
    static const std::vector<std::string> names{__VA_ARGS__}; \
    return names;                                             \
  }
// Registers a loader for asset files with an extension:
//   RT_ASSET_LOADER(Texture, ".png") { ... return std::make_unique<Texture>(...); }
// The body sees `fullPath` and `error`.
#define RT_ASSET_LOADER(T, EXT)                                                                      \
  static std::unique_ptr<::rt::Asset> RT_REFLECT_CAT(rtLoad_, __LINE__)(const std::string& fullPath, \
                                                                        std::string& error);         \
  [[maybe_unused]] static const bool RT_REFLECT_CAT(rtLoader_, __LINE__) =                           \
      ::rt::AssetLoaders::Add(typeid(T), EXT, &RT_REFLECT_CAT(rtLoad_, __LINE__));                   \
  static std::unique_ptr<::rt::Asset> RT_REFLECT_CAT(rtLoad_, __LINE__)(                             \
      [[maybe_unused]] const std::string& fullPath, [[maybe_unused]] std::string& error)

#include "runtime/content/Codecs.h"
