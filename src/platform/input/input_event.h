#pragma once
// One thing fed to the InputSystem, as the window, a script or a replay feeds it. A frame's list
// of them, with the frame's time, is everything needed to play that frame again.

#include <cstdint>

namespace furrow {

struct InputEvent {
  enum class Kind : uint8_t {
    Key,           // code: Key, down
    Button,        // code: pointer button 0..2, down
    TouchDown,     // code: finger id, x, y
    TouchMove,     // code: finger id, x, y
    TouchUp,       // code: finger id, x, y
    PadButton,     // code: PadButton, down
    PadAxis,       // code: PadAxis, x: value
    PadConnected,  // down: connected, code: 1 when it has tilt
    MouseMove,     // x, y: movement in window pixels
    MouseAt,       // x, y: position in window pixels
    Scroll,        // x: notches
    AxisOverride,  // code: InputSystem::Axis, down: set (x: value) or cleared
  };
  Kind kind = Kind::Key;
  int code = 0;
  bool down = false;
  float x = 0.0f, y = 0.0f;
};

}  // namespace furrow
