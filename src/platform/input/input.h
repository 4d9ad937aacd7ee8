#pragma once
// What the player is doing this frame, read by game code. Every value comes from the running
// InputSystem (fed by the window or a script); without one everything reads as idle.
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

class Input {
 public:
  /// The named axis this frame; unknown names read 0 (and are reported once on stderr).
  static float GetAxis(std::string_view name);
  /// The same without smoothing: keys give exactly -1, 0 or 1.
  static float GetAxisRaw(std::string_view name);

  /// Held this frame.
  static bool GetKey(Key key);
  /// Went down this frame (true for exactly one frame per press).
  static bool GetKeyDown(Key key);
  /// Went up this frame (true for exactly one frame per release).
  static bool GetKeyUp(Key key);
  /// Any key held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();

  /// Pointer button 0 (primary or touch), 1 (secondary), 2 (middle): held, pressed, released.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in window pixels (origin top-left, y down; z is 0).
  static Vec3 mousePosition();

  /// Fingers on the screen this frame (including those lifted this frame).
  static int touchCount();
  static std::span<const Touch> touches();
  /// Finger `index` (0..touchCount()-1); an idle touch when out of range.
  static Touch GetTouch(int index);

  /// Pixels to "Mouse X"/"Mouse Y" units.
  static inline float mouseSensitivity = 0.1f;
};

}  // namespace furrow
