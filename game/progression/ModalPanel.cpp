/*
 * Holds the single count of shown panels that all ModalPanel components share.
 */
#include "game/progression/ModalPanel.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

int ModalPanel::open_ = 0;

RT_COMPONENT(ModalPanel) {}

}  // namespace gridblast
