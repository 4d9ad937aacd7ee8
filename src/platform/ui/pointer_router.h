#pragma once
// Hands the pointer and the fingers of this frame's input to the live EventSystem: the primary
// mouse button is pointer 0, each finger a pointer of its own (1..), so two fingers can hold two
// buttons at once. The window, scripts and replays all feed the InputSystem, and only this turns
// that into button presses.

#include "platform/core/world_system.h"

namespace furrow {

class PointerRouter : public WorldSystem {
 public:
  /// The EventSystem pointer id of a finger (InputSystem finger ids 0..).
  static int PointerOfFinger(int fingerId);
  /// Add after the InputSystem, so this frame's edges are already there.
  void BeginFrame(World& world) override;
};

}  // namespace furrow
