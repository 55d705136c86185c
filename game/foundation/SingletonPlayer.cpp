/*
 * Defines the shared player reference, empty until a player object is created.
 */
#include "game/foundation/SingletonPlayer.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

rt::Ref<rt::SceneObject> SingletonPlayer::instance;

RT_COMPONENT(SingletonPlayer) {}

}  // namespace gridblast
