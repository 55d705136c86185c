#pragma once
#include "runtime/core/Component.h"

namespace rt {
class Collider;
class Template;
}  // namespace rt

namespace gridblast {

// Bursts an effect where the player touches the bonus. The effect is an object of its own, so it
// outlives the bonus; its template is expected to play (and to clear itself away) when created.
class MoneyVFXBinder : public rt::Component {
 public:
  rt::Template* vfx = nullptr;

 protected:
  void OnStart() override;

 private:
  void OnTouch(rt::Collider& other);
};

}  // namespace gridblast
