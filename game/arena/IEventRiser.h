#pragma once
#include <functional>

#include "runtime/core/Event.h"

namespace gridblast {

// Something that announces a moment without arguments (a catapult's launch), for binders that hang
// effects on it.
class IEventRiser {
 public:
  using Token = rt::Event<>::Token;
  virtual ~IEventRiser() = default;
  virtual Token AddOnEvent(std::function<void()> callback) = 0;
  virtual void RemoveOnEvent(Token token) = 0;
};

}  // namespace gridblast
