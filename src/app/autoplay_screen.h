#pragma once
// What the automated player sees on screen: an object by name if it is showing now. Each name
// is looked up in the world once and then followed; something not there yet (a panel of a later
// step, the next scene's screen) is looked for again now and then rather than every frame.

#include <unordered_map>

#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class World;

class AutoplayScreen {
 public:
  /// The object named `name` (a string literal: it is the key) if it is active.
  GameObject* Shown(World& world, const char* name);
  /// Forgets every object seen (a new level).
  void Clear();

 private:
  std::unordered_map<const char*, Ref<GameObject>> seen_;  // keyed by the literal: no string per look
  std::unordered_map<const char*, double> lookAgain_;
};

}  // namespace furrow
