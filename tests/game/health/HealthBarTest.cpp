#include <gtest/gtest.h>

#include <string>

#include "game/health/HealthBar.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

struct BarCase {
  const char* name;
  int maxValue;
  int shown;            // given to SetHealthInfo after the first frame
  bool firstFrameOnly;  // no SetHealthInfo: what the bar shows by itself
  const char* text;
  float fill;
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class HealthBarInfo : public ::testing::TestWithParam<BarCase> {
 protected:
  // A bar object with a filling image and a number, built in code.
  HealthBar& MakeBar(int maxValue) {
    rt::SceneObject& root = runtime.CreateObject("Bar");
    root.AddComponent<rt::RectTransform>();
    rt::SceneObject& fill = runtime.CreateObject("Fill", &root);
    fill.AddComponent<rt::RectTransform>();
    auto& image = fill.AddComponent<rt::Image>();
    image.fillMethod = rt::FillMethod::Horizontal;
    rt::SceneObject& number = runtime.CreateObject("Number", &root);
    number.AddComponent<rt::RectTransform>();
    auto& text = number.AddComponent<rt::Text>();
    auto& bar = root.AddComponent<HealthBar>();
    bar.innerImage = image.SelfAs<rt::Image>();
    bar.currentHealth = text.SelfAs<rt::Text>();
    bar.maxValue = maxValue;
    return bar;
  }
  rt::Runtime runtime;
};

TEST_P(HealthBarInfo, ShowsTheNumberAndTheShareOfAFullBar) {
  const BarCase& c = GetParam();
  HealthBar& bar = MakeBar(c.maxValue);
  runtime.Frame();
  if (!c.firstFrameOnly) bar.SetHealthInfo(c.shown);

  EXPECT_EQ(bar.currentHealth->text, c.text);
  EXPECT_FLOAT_EQ(bar.innerImage->FillAmount(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthBarInfo,
    ::testing::Values(BarCase{"NewBarIsFull", 120, 0, true, "120", 1.0f},
                      BarCase{"AQuarter", 120, 30, false, "30", 0.25f},
                      BarCase{"EmptyAtZero", 120, 0, false, "0", 0.0f},
                      BarCase{"NegativeNumberWithEmptyFill", 120, -4, false, "-4", 0.0f},
                      // A holder whose maximum was never set: an empty fill, not a division by zero.
                      BarCase{"NoMaximumGivesAnEmptyFill", 0, 0, true, "0", 0.0f},
                      BarCase{"NoMaximumStaysEmptyWhenHealed", 0, 40, false, "40", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridblast
