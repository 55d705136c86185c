#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// One callback's place in an event, held by whoever subscribed: destroying, resetting or assigning over
// it takes the callback out of its event. Move-only; a moved-from subscription holds nothing. The event
// may be destroyed first (a portal that goes while the round controller still listens): leaving then
// does nothing. Leaving an event that was cleared meanwhile does nothing either.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept
      : life_(std::move(o.life_)),
        event_(std::exchange(o.event_, nullptr)),
        leave_(std::exchange(o.leave_, nullptr)),
        token_(std::exchange(o.token_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      life_ = std::move(o.life_);
      event_ = std::exchange(o.event_, nullptr);
      leave_ = std::exchange(o.leave_, nullptr);
      token_ = std::exchange(o.token_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Leaves the event now, if it still exists.
  void Reset() {
    if (leave_ && !life_.expired()) leave_(event_, token_);
    life_.reset();
    event_ = nullptr;
    leave_ = nullptr;
    token_ = 0;
  }
  // Tied to an event that still exists: false once reset, moved from or outlived (a cleared event
  // dropped the callback but keeps the tie).
  explicit operator bool() const { return leave_ && !life_.expired(); }

 private:
  template <class...>
  friend class Event;
  Subscription(std::weak_ptr<char> life, void* event, void (*leave)(void*, std::uint64_t),
               std::uint64_t token)
      : life_(std::move(life)), event_(event), leave_(leave), token_(token) {}

  std::weak_ptr<char> life_;  // expires with the event
  void* event_ = nullptr;
  void (*leave_)(void*, std::uint64_t) = nullptr;
  std::uint64_t token_ = 0;
};

// An ordered list of callbacks. Invoke calls them in order of subscription. A callback removed during an
// invoke is not called later in that invoke; one added during an invoke is first called by the next one.
// Add keeps a callback until it is removed by token or identity (or the event is cleared or destroyed);
// Subscribe keeps it for as long as the returned Subscription lives.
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

  // The callback stays subscribed while the returned subscription lives.
  [[nodiscard]] Subscription Subscribe(Callback cb) {
    Token token = Add(std::move(cb));
    if (!life_) life_ = std::make_shared<char>(0);
    return Subscription(life_, this, &Leave, token);
  }
  template <class T>
  [[nodiscard]] Subscription Subscribe(T* object, void (T::*method)(Args...)) {
    return Subscribe([object, method](Args... a) { (object->*method)(a...); });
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
    unsigned char method[sizeof(void(Key::*)()) * 2] = {};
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
  static void Leave(void* event, std::uint64_t token) { static_cast<Event*>(event)->Remove(token); }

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
  std::shared_ptr<char> life_;  // made by the first Subscribe; its subscriptions watch it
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
