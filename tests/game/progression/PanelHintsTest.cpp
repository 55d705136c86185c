#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/HiddenUnderPanels.h"
#include "game/progression/ModalPanel.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiOrder.h"

// The round's hints step out of sight while a panel covers the round, and come back when the last
// panel closes, without their own active flags being touched (tutorials and the first walk own those).
namespace gridblast {
namespace {

class PanelHints : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &runtime.CreateObject("Canvas");
    canvas->AddComponent<rt::Canvas>();
    shop = &Drawn("Shop");
    shop->AddComponent<ModalPanel>();
    shop->SetActive(false);
    lose = &Drawn("Lose");
    lose->AddComponent<ModalPanel>();
    lose->SetActive(false);
    hint = &Drawn("Hint");
    hint->AddComponent<HiddenUnderPanels>();
    lesson = &Drawn("Lesson");
    lesson->SetActive(false);  // a tutorial shows it later
    lesson->AddComponent<HiddenUnderPanels>();
    runtime.Frame();
  }

  rt::SceneObject& Drawn(const std::string& name) {
    rt::SceneObject& o = runtime.CreateObject(name, canvas);
    o.AddComponent<rt::RectTransform>();
    o.AddComponent<rt::Image>();
    return o;
  }
  std::vector<std::string> OnScreen() const {
    std::vector<std::string> out;
    for (const auto& node : rt::UiOrder::Collect(runtime)) out.push_back(node.object->Name());
    return out;
  }

  rt::Runtime runtime;
  rt::SceneObject* canvas = nullptr;
  rt::SceneObject *shop = nullptr, *lose = nullptr, *hint = nullptr, *lesson = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PanelHints, HintsStayHiddenWhileAnyPanelIsShown) {
  EXPECT_EQ(OnScreen(), (Names{"Hint"}));

  shop->SetActive(true);
  runtime.Frame();
  EXPECT_EQ(OnScreen(), (Names{"Shop"}));
  // A lesson that starts under the shop stays hidden from its first drawn frame on.
  lesson->SetActive(true);
  EXPECT_EQ(OnScreen(), (Names{"Shop"}));

  // Closing one panel while another opens in the same frame leaves them hidden.
  shop->SetActive(false);
  lose->SetActive(true);
  runtime.Frame();
  EXPECT_EQ(OnScreen(), (Names{"Lose"}));

  lose->SetActive(false);
  runtime.Frame();
  EXPECT_EQ(OnScreen(), (Names{"Hint", "Lesson"}));
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(lesson->ActiveSelf());
}

// A panel that goes with its level while shown must not keep the next level's hints hidden.
TEST_F(PanelHints, APanelDestroyedWhileShownNoLongerCounts) {
  lose->SetActive(true);
  runtime.Frame();
  ASSERT_TRUE(ModalPanel::AnyOpen());
  runtime.Destroy(*lose);
  runtime.Frame();  // gone at the end of this frame
  EXPECT_FALSE(ModalPanel::AnyOpen());
  runtime.Frame();
  EXPECT_EQ(OnScreen(), (Names{"Hint"}));
}

}  // namespace
}  // namespace gridblast
