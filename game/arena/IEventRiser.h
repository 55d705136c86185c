#pragma once
#include <functional>

#include "runtime/core/Event.h"

namespace gridblast {

// Something that announces a moment without arguments (a catapult's launch), for binders that hang
// effects on it.
class IEventRiser {
 public:
  virtual ~IEventRiser() = default;
  // The callback hears the moment while the returned subscription lives.
  virtual rt::Subscription SubscribeOnEvent(std::function<void()> callback) = 0;
};

}  // namespace gridblast
