#pragma once
#include <memory>
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

// Static state that belongs to the level being played: every change of active scene replaces the
// value with a freshly constructed T, so a level never sees what the previous one left behind.
// The old object is dropped, not emptied: whoever holds it (Hold) keeps its contents, while the next
// reader of Value gets the fresh one. SetValue replaces the object in the same way. A reference from
// Value is for use within the frame; keep the object across a level load only through Hold.
template <class T>
class AutoClear {
 public:
  AutoClear()
      : value_(std::make_shared<T>()),
        sceneChange_(rt::Scenes::ActiveSceneChanged().Subscribe(
            [this](const std::string& from, const std::string& to) { ClearValue(from, to); })) {}
  AutoClear(const AutoClear&) = delete;
  AutoClear& operator=(const AutoClear&) = delete;

  T& Value() { return *value_; }
  const T& Value() const { return *value_; }
  void SetValue(T value) { value_ = std::make_shared<T>(std::move(value)); }
  // Shared ownership of the current object, which outlives a reset with whatever it holds.
  std::shared_ptr<T> Hold() const { return value_; }

 private:
  void ClearValue(const std::string&, const std::string&) { value_ = std::make_shared<T>(); }

  std::shared_ptr<T> value_;
  // Instances normally live for the whole run; one that dies earlier leaves the scene change with it.
  rt::Subscription sceneChange_;
};

}  // namespace gridblast
