/*
 * Answers whether a named object is active now, keeping found objects so that world searches stay
 * rare.
 */
#include "app/autoplay_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

namespace {
constexpr double kLookAgain = 0.25;  // seconds of real play
}

GameObject* AutoplayScreen::Shown(World& world, const char* name) {
  auto it = seen_.find(name);
  if (it == seen_.end() || !it->second) {
    // A new entry starts at 0, so the first look searches at once; a miss at 10.0 seconds blocks
    // searching until 10.25.
    auto& next = lookAgain_[name];
    if (world.time().unscaledTime < next) return nullptr;
    next = world.time().unscaledTime + kLookAgain;
    GameObject* o = world.Find(name, true);
    if (!o) return nullptr;
    it = seen_.insert_or_assign(name, Ref<GameObject>(o)).first;
  }
  GameObject* o = it->second.Get();
  return o && o->activeInHierarchy() ? o : nullptr;
}

void AutoplayScreen::Clear() {
  seen_.clear();
  lookAgain_.clear();
}

}  // namespace furrow
