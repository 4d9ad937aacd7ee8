#include "farming/suv_script.h"

#include "level/gameplay_manager.h"

namespace furrow {

void SUVScript::Start() {
  instance = this;
  live = this;
  // These levels create no tractor: the SUV is the current vehicle for everything that follows.
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->CurrentTractor = SUV;
}

}  // namespace furrow
