#pragma once
#include <algorithm>
#include <vector>

namespace rt {

// The live (enabled, on active objects) components of one kind, in the order they came alive; the
// renderer walks these instead of searching the scene every frame.
template <class T>
class LiveList {
 public:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    auto& v = Items();
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
  }
};

}  // namespace rt
