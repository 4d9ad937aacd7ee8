#include "menus/levels_manager.h"

#include <string>

#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/services/debug_log.h"
#include "platform/store/store.h"

namespace furrow {

void LevelsManager::Awake() {
  // Before any Start, so the level's other readers (the analytics event, the descriptions, the
  // reward and unlock) already count the level that is played.
  PlayedLevel();
}

void LevelsManager::Start() {
  instance = this;
  if (Testing) world().store().SetInt(keys::SELECTEDLEVEL, TestLevel);
  if (Levels.empty()) {
    Debug::Log(world(), "LevelsManager has no level contents; nothing to play");
    return;
  }
  Levels[static_cast<size_t>(PlayedLevel())].Instantiate(world(), Vec3{}, Quat::Identity());
}

int32_t LevelsManager::PlayedLevel() {
  Store& store = world().store();
  const int32_t index = store.GetInt(keys::SELECTEDLEVEL);
  if (Levels.empty() || (index >= 0 && index < static_cast<int32_t>(Levels.size()))) return index;
  // A damaged or hand-edited save: the first level is played, and the choice is written back so
  // that its title, reward and unlock go to that level and not to one that does not exist.
  Debug::Log(world(), "SELECTEDLEVEL " + std::to_string(index) + " is outside the " + std::to_string(Levels.size()) +
                          " levels; playing level 1");
  store.SetInt(keys::SELECTEDLEVEL, 0);
  return 0;
}

}  // namespace furrow
