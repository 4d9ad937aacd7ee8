#pragma once
// Turns a window's SDL events into InputSystem state, and nothing else: keys (repeats dropped),
// the mouse (window points scaled to drawable pixels), fingers (each a small id that stays its
// own while it touches), and the driving controller's buttons, sticks, triggers and motion
// sensor. What a key or a controller button means is the bindings' business, not this one's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"

namespace furrow {

/// Opens and closes controllers for the translator: SDL's own in a window, a stand-in in tests.
class PadDevices {
 public:
  struct Opened {
    SDL_JoystickID id = -1;
    /// Its accelerometer was switched on.
    bool hasTilt = false;
  };
  virtual ~PadDevices() = default;
  /// Opens the controller at SDL device index `deviceIndex`; empty when it is no controller.
  virtual std::optional<Opened> Open(int deviceIndex) = 0;
  /// Closes the controller with instance id `id`.
  virtual void Close(SDL_JoystickID id) = 0;
};

class SdlInputTranslator {
 public:
  /// Fingers tracked at once: each must be a pointer of its own in the event system.
  static constexpr int kMaxFingers = std::min(InputSystem::kMaxTouches, EventSystem::kMaxPointers - 1);

  /// `pads` may be null: controller plugging is then ignored.
  SdlInputTranslator(InputSystem& input, PadDevices* pads);

  /// The window's size in points and its drawable size in pixels (they differ on dense screens).
  void SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH);
  /// Hands `e` to the InputSystem; true when it was input (a window event that drops every held
  /// key counts too).
  bool Translate(const SDL_Event& e);
  /// After a frame's events: the motion sensor reports many times a frame, and the frame's
  /// average lean is fed once here.
  void EndEvents();
  /// Lets go of every key, button and finger (the window lost the focus).
  void ReleaseAll();

  /// The controller that drives (the first plugged in that is still there), or -1.
  SDL_JoystickID drivingPad() const { return pads_.empty() ? -1 : pads_.front().id; }
  /// Fingers down now.
  int fingersDown() const;

 private:
  struct Pad {
    SDL_JoystickID id;
    bool hasTilt;
  };
  void KeyEvent(const SDL_KeyboardEvent& e, bool down);
  void Finger(const SDL_TouchFingerEvent& e);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  void PadAxisMoved(const SDL_ControllerAxisEvent& e);
  void Sensor(const SDL_ControllerSensorEvent& e);
  void SendAxis(PadAxis a, float v);
  void RestPad();

  InputSystem& input_;
  PadDevices* devices_;
  float scaleX_ = 1, scaleY_ = 1;
  float pixelsW_ = 1, pixelsH_ = 1;
  std::vector<Pad> pads_;
  // SDL's finger id in each of our finger slots; empty slots are free.
  std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers_{};
  // The last value handed on per axis: a stick resting in its dead zone sends nothing new.
  std::array<float, kPadAxisCount> sent_{};
  float leanSum_ = 0;
  int leanReadings_ = 0;
};

}  // namespace furrow
