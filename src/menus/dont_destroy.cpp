/*
 * Asks the platform, once at start, to keep its object.
 */
#include "menus/dont_destroy.h"

#include "platform/core/game_object.h"

namespace furrow {

void DontDestroy::Start() { gameObject()->DontDestroyOnLoad(); }

}  // namespace furrow
