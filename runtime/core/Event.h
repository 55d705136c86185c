#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// An ordered list of callbacks. Invoke calls them in order of subscription. A callback removed during an
// invoke is not called later in that invoke; one added during an invoke is first called by the next one.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Add(Callback cb) { return AddKeyed(std::move(cb), {}); }
  void Remove(Token token) {
    EraseIf([&](const Entry& e) { return e.token == token; });
  }

  // Subscribes a method; the same object and method remove it again (like a delegate's identity).
  template <class T>
  Token Add(T* object, void (T::*method)(Args...)) {
    return AddKeyed([object, method](Args... a) { (object->*method)(a...); }, KeyOf(object, method));
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Key key = KeyOf(object, method);
    RemoveFirst([&](const Entry& e) { return e.key == key; });
  }
  // Subscribes a free function, removable by the same function.
  Token Add(void (*fn)(Args...)) { return AddKeyed(fn, KeyOf(fn)); }
  void Remove(void (*fn)(Args...)) {
    Key key = KeyOf(fn);
    RemoveFirst([&](const Entry& e) { return e.key == key; });
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed) e->callback(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[sizeof(void (Key::*)()) * 2] = {};
    bool set = false;
    bool operator==(const Key& o) const {
      return set && o.set && object == o.object && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  struct Entry {
    Callback callback;
    Token token;
    Key key;
    bool removed = false;
  };

  template <class M>
  static Key KeyOf(const void* object, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method));
    Key k;
    k.object = object;
    std::memcpy(k.method, &method, sizeof(M));
    k.set = true;
    return k;
  }
  static Key KeyOf(void (*fn)(Args...)) { return KeyOf(nullptr, fn); }

  Token AddKeyed(Callback cb, Key key) {
    auto e = std::make_shared<Entry>();
    e->callback = std::move(cb);
    e->token = ++nextToken_;
    e->key = key;
    entries_.push_back(std::move(e));
    return nextToken_;
  }
  template <class Pred>
  void EraseIf(Pred pred) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (pred(**it)) {
        (*it)->removed = true;
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  template <class Pred>
  void RemoveFirst(Pred pred) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (pred(**it)) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 0;
};

// An event whose listeners may also come from data (a target path and an operation name, resolved by
// the content loader when the scene loads). Data listeners are called first, in data order, like the
// persistent listeners of an editor; run-time listeners follow in order of subscription.
template <class... Args>
class BoundEvent : public Event<Args...> {
 public:
  struct DataListener {
    std::string target;     // object path, for reports and errors
    std::string operation;  // operation name
    std::function<void(Args...)> call;
  };
  void AddDataListener(DataListener l) { data_.push_back(std::move(l)); }
  const std::vector<DataListener>& DataListeners() const { return data_; }
  void ClearDataListeners() { data_.clear(); }

  void Invoke(Args... args) {
    auto snapshot = data_;
    for (auto& l : snapshot)
      if (l.call) l.call(args...);
    Event<Args...>::Invoke(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  std::vector<DataListener> data_;
};

}  // namespace rt
