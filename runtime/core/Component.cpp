/*
 * Names and numbers component types and forwards component calls to the owning object and its
 * runtime. The slot numbers index a table of frame moments that types lack: the base OnUpdate and
 * OnLateUpdate write it, TypeLacksMoment reads it.
 */
#include "runtime/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/TypeNames.h"

namespace rt {
namespace {
std::unordered_map<std::type_index, std::string>& Names() {
  static std::unordered_map<std::type_index, std::string> names;
  return names;
}
}  // namespace

void SetTypeName(std::type_index type, std::string name) {
  Names()[type] = std::move(name);
}

std::string TypeNameOf(std::type_index type) {
  auto it = Names().find(type);
  if (it != Names().end()) return it->second;
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : type.name();
  // The demangled text comes from malloc, so it is freed here; after a failure d is null and free
  // does nothing.
  std::free(d);
  // Keeps what follows the last "::", so "rt::Transform" becomes "Transform".
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::uint32_t ComponentTypeSlot(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> slots;
  // The size is read before the insertion: the first type gets 1, and 0 stays free for a component
  // not yet attached.
  auto [it, added] = slots.try_emplace(type, static_cast<std::uint32_t>(slots.size() + 1));
  return it->second;
}

namespace {
std::vector<std::uint8_t>& LackedMoments() {
  static std::vector<std::uint8_t> lacked;
  return lacked;
}
void MarkLacking(std::uint32_t slot, FrameMoment moment) {
  if (slot == 0) return;  // not attached: no concrete type to speak for
  auto& lacked = LackedMoments();
  if (slot >= lacked.size()) lacked.resize(slot + 1, 0);
  lacked[slot] |= moment;
}
}  // namespace

bool TypeLacksMoment(std::uint32_t slot, FrameMoment moment) {
  const auto& lacked = LackedMoments();
  return slot < lacked.size() && (lacked[slot] & moment) != 0;
}

Component::~Component() = default;

void Component::OnUpdate() {
  MarkLacking(typeSlot_, kUpdateMoment);
}
void Component::OnLateUpdate() {
  MarkLacking(typeSlot_, kLateUpdateMoment);
}

// owner_ starts null, so this and the other calls that go through it must wait until it is set.
Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}
Vec3 Component::Position() const {
  return owner_->GetTransform().Position();
}
void Component::SetPosition(Vec3 p) {
  owner_->GetTransform().SetPosition(p);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until created_ is set only the flag changes, and the runtime is not told.
  if (created_) owner_->Owner().RefreshLive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->Owner().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  owner_->Owner().KillRoutines(*this);
}

std::string Component::TypeName() const {
  return TypeNameOf(typeid(*this));
}

}  // namespace rt
