#pragma once
// One step of a replay's body: an input event, the end of a frame, or what a driver did between
// two frames.

#include <cstdint>
#include <string>

#include "platform/input/input_event.h"

namespace furrow {

struct ReplayStep {
  enum class Kind : uint8_t {
    Event,      // event: fed to the InputSystem
    Frame,      // number: the frame's real seconds; the events before it are its input
    Store,      // name, value: a store write between frames
    Scene,      // name: a scene started between frames
    TimeScale,  // number: world().time().timeScale set between frames
    Screen,     // number, number2: the screen's width and height
  };
  Kind kind = Kind::Frame;
  InputEvent event;
  float number = 0.0f;
  float number2 = 0.0f;
  int32_t value = 0;
  std::string name;
};

}  // namespace furrow
