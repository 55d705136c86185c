#pragma once
#include <memory>

namespace rt {

// The life of a scene object or component: handles watch it and answer "gone" once it is destroyed.
struct Life {
  std::shared_ptr<char> token = std::make_shared<char>(0);
  void End() { token.reset(); }
};

// A handle to an object or component that may be destroyed while the handle is held.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, const Life& life) : ptr_(target), life_(life.token) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Token()) {}

  // The target, or nullptr when it was never set or has been destroyed.
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  T* Raw() const { return ptr_; }
  const std::weak_ptr<char>& Token() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace rt
