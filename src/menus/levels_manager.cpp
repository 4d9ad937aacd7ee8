#include "menus/levels_manager.h"

#include <string>

#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/services/debug_log.h"
#include "platform/store/store.h"

namespace furrow {

void LevelsManager::Start() {
  instance = this;
  Store& store = world().store();
  if (Testing) store.SetInt(keys::SELECTEDLEVEL, TestLevel);
  if (Levels.empty()) {
    Debug::Log(world(), "LevelsManager has no level contents; nothing to play");
    return;
  }
  int32_t index = store.GetInt(keys::SELECTEDLEVEL);
  if (index < 0 || index >= static_cast<int32_t>(Levels.size())) {
    Debug::Log(world(), "SELECTEDLEVEL " + std::to_string(index) + " is outside the " + std::to_string(Levels.size()) +
               " levels; playing level 0");
    index = 0;
  }
  Levels[static_cast<size_t>(index)].Instantiate(world(), Vec3{}, Quat::Identity());
}

}  // namespace furrow
