#pragma once
// What the player is doing this frame, read by game code: Input(world()).GetKey(...). Every value
// comes from the world's InputSystem (fed by the window or a script); without one everything
// reads as idle.
//
// Axes: "Mouse X" / "Mouse Y" are the pointer's movement since the last frame (window pixels ×
// mouseSensitivity, y positive upwards); "Mouse ScrollWheel" is 0.1 per wheel notch;
// "Horizontal" (a/d, left/right) and "Vertical" (s/w, down/up) run from -1 to 1, smoothed by
// GetAxis and immediate in GetAxisRaw. An override set on the InputSystem replaces an axis.

#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace furrow {

class InputSystem;
class World;

class Input {
 public:
  /// Reads `world`'s InputSystem.
  explicit Input(const World& world);
  /// Reads `system` (nullptr: idle).
  explicit Input(const InputSystem* system) : s_(system) {}

  /// The named axis this frame; unknown names read 0 (and are reported once on stderr).
  float GetAxis(std::string_view name) const;
  /// The same without smoothing: keys give exactly -1, 0 or 1.
  float GetAxisRaw(std::string_view name) const;

  /// Held this frame.
  bool GetKey(Key key) const;
  /// Went down this frame (true for exactly one frame per press).
  bool GetKeyDown(Key key) const;
  /// Went up this frame (true for exactly one frame per release).
  bool GetKeyUp(Key key) const;
  /// Any key held / pressed this frame.
  bool anyKey() const;
  bool anyKeyDown() const;

  /// Pointer button 0 (primary or touch), 1 (secondary), 2 (middle): held, pressed, released.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Pointer position in window pixels (origin top-left, y down; z is 0).
  Vec3 mousePosition() const;

  /// Fingers on the screen this frame (including those lifted this frame).
  int touchCount() const;
  std::span<const Touch> touches() const;
  /// Finger `index` (0..touchCount()-1); an idle touch when out of range.
  Touch GetTouch(int index) const;

  /// Pixels to "Mouse X"/"Mouse Y" units.
  static constexpr float mouseSensitivity = 0.1f;

 private:
  const InputSystem* s_;
};

}  // namespace furrow
