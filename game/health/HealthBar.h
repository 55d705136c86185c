#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace gridblast {

// A bar with a number that floats on the screen three units above a character and shows its hit
// points. The health that makes it sets `target` and `maxValue` before its first frame and feeds it
// every value written to its hit points.
class HealthBar : public rt::Component {
 public:
  static constexpr float kHeightAboveTarget = 3.0f;

  rt::Ref<rt::SceneObject> target;  // set by code, not by data
  int maxValue = 0;                 // hit points of a full bar; set by code, not by data
  rt::Ref<rt::Image> innerImage;    // the filling part
  rt::Ref<rt::Text> currentHealth;  // the number

  // Shows a hit-point value: the number, and the fill as a share of maxValue. A bar whose maxValue was
  // never set shows an empty fill rather than dividing by zero.
  void SetHealthInfo(int healthValue);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace gridblast
