#pragma once
// Where the player can reach a control: a button is reachable when it is active, interactable,
// and the topmost hit target at the centre of its on-screen rectangle (nothing drawn over it
// there). Keys, controller buttons, scripted taps and the automated player all go through this,
// so none of them can press what a finger could not.

#include <string>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/shortcut.h"

namespace furrow {

class Button;
class Canvas;
class GameObject;
class World;

class ControlRouter {
 public:
  /// The topmost hit target at a window point and the button a press there reaches (nullptr
  /// when blocked, not receiving or nothing there).
  struct Hit {
    GameObject* top = nullptr;
    Button* button = nullptr;
  };
  /// Directions of keyboard and controller navigation.
  enum class Direction { Up, Down, Left, Right };

  explicit ControlRouter(World& world) : world_(world) {}

  /// What a pointer at `point` (window pixels, at the world's screen size) hits.
  Hit HitAt(Vec2 point);
  /// The on-screen rectangle of an active UI object; false when it is not drawn.
  bool RectOf(const GameObject& o, ScreenRect& out);
  /// Active, interactable and not covered at its centre.
  bool Reachable(const Button& b);
  /// Why `b` cannot be pressed by a finger at its centre, or empty when it can: "hidden",
  /// "not interactable", or "covered by NAME at (x, y)".
  std::string WhyUnreachable(const Button& b);

  /// The topmost reachable button marked `s`, or nullptr.
  Button* Find(Shortcut s);
  /// Every reachable button, in draw order (bottom first). Reuses `out`.
  void Reachables(std::vector<Button*>& out);
  /// The reachable button nearest to `from` in direction `d` (the first in reading order when
  /// `from` is null or unreachable), or nullptr.
  Button* Navigate(const Button* from, Direction d);
  /// The next (step 1) or previous (step -1) reachable button in reading order, wrapping.
  Button* Cycle(const Button* from, int step);

 private:
  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Button*> scratch_;
};

}  // namespace furrow
