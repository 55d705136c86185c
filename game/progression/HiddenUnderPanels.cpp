/*
 * Sets the alpha of a CanvasGroup, found or added on creation, from whether a modal panel is open.
 */
#include "game/progression/HiddenUnderPanels.h"

#include "game/progression/ModalPanel.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/CanvasGroup.h"

namespace gridblast {

void HiddenUnderPanels::OnCreate() {
  auto* group = GetComponent<rt::CanvasGroup>();
  if (!group) group = &Object().AddComponent<rt::CanvasGroup>();
  group_ = group->SelfAs<rt::CanvasGroup>();
}

void HiddenUnderPanels::Apply() {
  // Overwrites alpha on every call, so a partial fade set elsewhere does not last.
  if (rt::CanvasGroup* group = group_.Get()) group->alpha = ModalPanel::AnyOpen() ? 0.0f : 1.0f;
}

RT_COMPONENT(HiddenUnderPanels) {}

}  // namespace gridblast
