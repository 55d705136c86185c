#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class Template;
}

namespace gridblast {

// The flash of the blast on the bomb's own cell: when the bomb blows, `flash` is made at its place, on
// top of the blast effects, and is expected to remove itself. A bomb removed with its level shows none.
class BombFlash : public rt::Component {
 public:
  rt::Template* flash = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show();

  rt::Subscription blast_;
};

}  // namespace gridblast
