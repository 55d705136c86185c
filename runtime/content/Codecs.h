/*
 * Converts fields between JSON and C++ values, with one FieldCodec specialisation chosen at
 * compile time by the field's type. Read checks the JSON's shape, reports a mismatch through the
 * LoadContext and returns false, while Write builds the JSON for a value. Lists and records call
 * the codecs of their elements and fields, adding path segments so that an error names the exact
 * spot. References and event listeners are only noted during Read and finished by deferred steps,
 * which keep raw pointers to the destination, so that destination must stay at its address until
 * those steps have run.
 */
#pragma once
// How each field type is read from data and written back; included by Reflect.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/TypeNames.h"

namespace rt {

namespace codec {
std::string Describe(const Json& j);  // "a string", "the number 3", ... for error lines
bool ReadHexColor(const std::string& s, glm::vec4& out);
// The path segment "[i]" of a list element (appended piecewise: GCC 12 warns falsely on "[" + ... + "]").
inline std::string Item(std::size_t i) {
  std::string s = "[";
  s += std::to_string(i);
  s += ']';
  return s;
}
}  // namespace codec

template <>
struct FieldCodec<bool> {
  static std::string Name() { return "bool"; }
  static bool Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) {
      ctx.Error("expected true or false, found " + codec::Describe(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string Name() { return "int"; }
  static bool Read(const Json& j, int& out, LoadContext& ctx) {
    // True for both signed and unsigned JSON integers. A number written as 3.0 is a float to the
    // JSON library, so it falls through to the error below.
    if (j.is_number_integer()) {
      // Numbers past 2^63 come as unsigned: read as signed they would wrap round to small ones.
      bool fits = j.is_number_unsigned()
                      ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                      : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                            j.get<std::int64_t>() <= std::numeric_limits<int>::max();
      // For example 3000000000 arrives as unsigned, is above 2147483647 and is refused here, while
      // -5 takes the signed branch and passes.
      if (!fits) {
        ctx.Error("the number " + j.dump() + " does not fit a 32-bit integer");
        return false;
      }
      out = static_cast<int>(j.get<std::int64_t>());
      return true;
    }
    ctx.Error("expected a whole number, found " + codec::Describe(j));
    return false;
  }
  static Json Write(int v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string Name() { return "float"; }
  static bool Read(const Json& j, F& out, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error("expected a number, found " + codec::Describe(j));
      return false;
    }
    // 1e300 is a fine double but an infinite float, which would turn every sum it enters into NaN.
    double v = j.get<double>();
    // The comparison is made in double, before the narrowing, because converting an out-of-range
    // double to float is undefined. With a 32-bit F, 3.5e38 is refused, while 1e-60 passes and
    // becomes 0.
    if (std::abs(v) > static_cast<double>(std::numeric_limits<F>::max())) {
      ctx.Error("the number " + j.dump() + " is too large for a " + (sizeof(F) == 4 ? "32" : "64") +
                "-bit float (at most about " + (sizeof(F) == 4 ? "3.4e38" : "1.8e308") + ")");
      return false;
    }
    out = static_cast<F>(v);
    return true;
  }
  // JSON has no notation for NaN or infinity, so those are written as null.
  static Json Write(F v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Name() { return "string"; }
  static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a string, found " + codec::Describe(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

// Shared by the three glm vector codecs below, which only inherit from it. The JSON form is a list
// of exactly N numbers; a vector of 4 may also be given as a colour string.
template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Name() { return "vector of " + std::to_string(N); }
  static bool Read(const Json& j, V& out, LoadContext& ctx) {
    // Decided at compile time, because ReadHexColor takes a vec4 and the call would not compile
    // for the shorter vectors.
    if constexpr (N == 4) {
      if (j.is_string()) {
        if (codec::ReadHexColor(j.get<std::string>(), out)) return true;
        ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + codec::Describe(j));
        return false;
      }
    }
    if (!j.is_array() || j.size() != N) {
      ctx.Error("expected a list of " + std::to_string(N) + " numbers, found " + codec::Describe(j));
      return false;
    }
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) {
        ctx.Error("expected a list of " + std::to_string(N) + " numbers, found " + codec::Describe(j));
        return false;
      }
      // Puts the index on the error path, so that a range error from the float codec points at the
      // component and not just at the list.
      PathScope item(ctx, codec::Item(i));
      // Components are written straight into out, so when the third one fails the first two have
      // already changed.
      if (!FieldCodec<float>::Read(j[i], out[i], ctx)) return false;
    }
    return true;
  }
  static Json Write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

// Accepts either a list of layer names, looked up through the context, or one number holding the
// bits directly. Write gives the number, which the first branch of Read takes back: a set with
// bits 0 and 2 is written as 5 and read as 5.
template <>
struct FieldCodec<LayerSet> {
  static std::string Name() { return "layers"; }
  static bool Read(const Json& j, LayerSet& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // A number is the set's bits: one bit for each of the 32 layers.
      if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 0xffffffffu : j.get<std::int64_t>() < 0) {
        ctx.Error("the number " + j.dump() + " is not a set of layers (bits of 0 to 4294967295)");
        return false;
      }
      // Cannot lose bits: negative numbers and those above 4294967295 were refused just above.
      out.bits = static_cast<std::uint32_t>(j.get<std::uint64_t>());
      return true;
    }
    if (!j.is_array()) {
      ctx.Error("expected a list of layer names, found " + codec::Describe(j));
      return false;
    }
    // Names gather in a local set, and a bad entry does not stop the loop, so one pass goes
    // through the whole list. The set is stored even when the result is false, holding the layers
    // that were found.
    LayerSet set;
    bool ok = true;
    for (auto& e : j) {
      if (!e.is_string()) {
        ctx.Error("expected a layer name, found " + codec::Describe(e));
        ok = false;
        continue;
      }
      int layer = ctx.LayerIndex(e.get<std::string>());
      if (layer < 0)
        ok = false;
      else
        set = set | LayerSet::Of(layer);
    }
    out = set;
    return ok;
  }
  static Json Write(const LayerSet& v) { return v.bits; }
};

// Enums are written by name. The position of a name in rtEnumNames is taken as the enumerator's
// value, so the enumerators must count up from 0 in the same order as the names; a gap or an
// explicit value would pair names with the wrong enumerators.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() {
    std::string s = "one of";
    // The null pointer carries no object; its type alone picks the rtEnumNames overload of this
    // enum.
    for (auto& n : rtEnumNames(static_cast<E*>(nullptr))) s += " " + n;
    return s;
  }
  static bool Read(const Json& j, E& out, LoadContext& ctx) {
    const auto& names = rtEnumNames(static_cast<E*>(nullptr));
    if (j.is_string())
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == j.get<std::string>()) {
          out = static_cast<E>(i);
          return true;
        }
    ctx.Error("expected " + Name() + ", found " + codec::Describe(j));
    return false;
  }
  static Json Write(E v) {
    const auto& names = rtEnumNames(static_cast<E*>(nullptr));
    auto i = static_cast<std::size_t>(v);
    // A value past the end of the names has no text form and is written as its number.
    return i < names.size() ? Json(names[i]) : Json(static_cast<long long>(i));
  }
};

// Reads each element in place with the codec of T, so nested lists and lists of records work by
// recursion. T needs a default constructor, because the elements are created before they are read.
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
  static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, found " + codec::Describe(j));
      return false;
    }
    out.clear();
    out.resize(j.size());  // deferred references point into the list: size it once
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Built by appending: g++ 12 warns falsely (-Wrestrict) on "[" + std::string once inlined.
      std::string segment = "[";
      segment += std::to_string(i);
      segment += "]";
      PathScope scope(ctx, segment);
      // The read stands left of && so that it runs even after an earlier element failed; the other
      // way round, the first error would hide the later ones.
      ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
    }
    return ok;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};
// std::vector<bool> has no element references; keep a plain codec for it.
template <>
struct FieldCodec<std::vector<bool>> {
  static std::string Name() { return "list of bool"; }
  static bool Read(const Json& j, std::vector<bool>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, found " + codec::Describe(j));
      return false;
    }
    out.clear();
    for (auto& e : j) {
      // The bool codec needs a real bool& to write to, so each value passes through this local.
      // Unlike the general list, reading ends at the first bad element.
      bool b = false;
      if (!FieldCodec<bool>::Read(e, b, ctx)) return false;
      out.push_back(b);
    }
    return true;
  }
  static Json Write(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
};

// A pointer to a shared asset, named by resource path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static std::string Name() { return "asset " + TypeNameOf(typeid(T)); }
  static bool Read(const Json& j, T*& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) {
      ctx.Error("expected a resource path, found " + codec::Describe(j));
      return false;
    }
    // The file's content decides what class is created, not the requested type, so the result
    // still has to be checked against T.
    Asset* a = ctx.LoadAsset(typeid(T), j.get<std::string>());
    if (!a) return false;
    // The pointer is not owned by the field: the asset is shared. After a mismatch the field is
    // left null.
    out = dynamic_cast<T*>(a);
    if (!out) {
      std::string message = "'";
      message += j.get<std::string>();
      message += "' is not a " + TypeNameOf(typeid(T));
      ctx.Error(message);
      return false;
    }
    return true;
  }
  static Json Write(const T* v) { return v ? Json(v->Path()) : Json(nullptr); }
};

// A reference to an object, or to a component on an object, inside the same scene or template.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string Name() {
    if constexpr (std::is_same_v<T, SceneObject>)
      return "object path";
    else
      return "path of an object with " + TypeNameOf(typeid(T));
  }
  static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) {
      ctx.Error("expected an object path, found " + codec::Describe(j));
      return false;
    }
    std::string path = j.get<std::string>();
    // The deferred step writes through this address, so the Ref must not move before then. The
    // path is captured by value because the JSON it came from may be gone.
    Ref<T>* target = &out;
    ctx.Defer([target, path](LoadContext& c) {
      SceneObject* o = c.ResolveObject(path);
      // The Ref keeps its earlier value when the object, or below the component, is not found.
      if (!o) return;
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = o->Self();
      } else {
        T* comp = o->GetComponent<T>();
        if (!comp) {
          c.Error("object '" + path + "' has no " + TypeNameOf(typeid(T)));
          return;
        }
        *target = comp->template SelfAs<T>();
      }
    });
    return true;
  }
  static Json Write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, SceneObject>)
      return v ? Json(v->Path()) : Json(nullptr);
    else
      return v ? Json(v->Object().Path()) : Json(nullptr);
  }
};

namespace codec {
// Turns one event argument into JSON. Types other than numbers, bool and string become null
// instead of being dropped, so that the later arguments keep their positions.
template <class A>
Json ArgToJson(const A& a) {
  if constexpr (std::is_same_v<std::decay_t<A>, bool> || std::is_arithmetic_v<std::decay_t<A>> ||
                std::is_same_v<std::decay_t<A>, std::string>)
    return Json(a);
  else
    return Json(nullptr);
}
}  // namespace codec

// Each list entry becomes a listener that calls an operation on a target. Resolving is deferred as
// for Ref, since the target may be built after the event's owner.
template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static std::string Name() { return "event listeners"; }
  static bool Read(const Json& j, BoundEvent<Args...>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list of listeners, found " + codec::Describe(j));
      return false;
    }
    // Clearing first makes a second read replace the listeners that came from data instead of
    // doubling them.
    out.ClearDataListeners();
    BoundEvent<Args...>* target = &out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // The entry and its path segment are copied, because the deferred step runs after this loop
      // and its locals are gone.
      Json spec = j[i];
      std::string where = codec::Item(i);
      ctx.Defer([target, spec, where](LoadContext& c) {
        // The index is added again here, inside the deferred step, so that errors from ResolveCall
        // name the entry.
        PathScope scope(c, where);
        auto call = c.ResolveCall(spec);
        if (!call) return;
        typename BoundEvent<Args...>::DataListener l;
        // Target and operation are kept as text only so that Write can give them back; the call
        // itself goes through the resolved function.
        l.target = spec.value("target", std::string());
        l.operation = spec.value("call", std::string());
        // Packs the typed arguments into a JSON array in order: an event raised with 3 and "red"
        // calls the operation with [3, "red"].
        l.call = [call](Args... a) {
          Json args = Json::array();
          (args.push_back(codec::ArgToJson(a)), ...);
          call(args);
        };
        target->AddDataListener(std::move(l));
      });
    }
    return true;
  }
  static Json Write(const BoundEvent<Args...>& v) {
    Json a = Json::array();
    for (auto& l : v.DataListeners()) a.push_back({{"target", l.target}, {"call", l.operation}});
    return a;
  }
};

// Holds for a type R when a call of rtDescribeRecord with a Fields<R> and an R* compiles. This is
// what selects the record codec below.
template <class R>
concept DescribedRecord = requires(Fields<R>& f, R* r) {
  rtDescribeRecord(f, r);
};

// A plain record declared with RT_RECORD: a JSON object of its fields.
template <DescribedRecord R>
struct FieldCodec<R> {
  // The field table is built once per record type, on first use, and then shared by Read and
  // Write. The null R* only selects the overload, so rtDescribeRecord must not dereference it.
  static TypeInfo& Info() {
    static TypeInfo info = [] {
      TypeInfo i;
      i.name = TypeNameOf(typeid(R));
      i.type = typeid(R);
      i.kind = TypeKind::Record;
      Fields<R> f(i);
      rtDescribeRecord(f, static_cast<R*>(nullptr));
      return i;
    }();
    return info;
  }
  static std::string Name() { return "record " + TypeNameOf(typeid(R)); }
  static bool Read(const Json& j, R& out, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object of " + TypeNameOf(typeid(R)) + " fields, found " + codec::Describe(j));
      return false;
    }
    bool ok = true;
    // The loop follows the keys in the data, not the fields of the record, so a field that the
    // JSON leaves out keeps the value it had in out.
    for (auto& [key, value] : j.items()) {
      const FieldInfo* fi = Info().FindField(key);
      // Opened before the lookup, so that the error for an unknown field carries its key in the
      // path too.
      PathScope scope(ctx, key);
      if (!fi) {
        ctx.Error("unknown field '" + key + "' of " + TypeNameOf(typeid(R)));
        ok = false;
        continue;
      }
      // The field's reader gets the record's address untyped and finds the member itself. As in
      // lists, reading goes on after a failure to collect further errors.
      ok = fi->read(&out, value, ctx) && ok;
    }
    return ok;
  }
  static Json Write(const R& v) {
    Json o = Json::object();
    for (auto& fi : Info().fields) o[fi.name] = fi.write(&v);
    return o;
  }
};

}  // namespace rt
