#pragma once
// What a game controller means to the game: the left stick steers and drives, the right trigger
// is throttle and the left one brake, A turns the engine key (or moves an instruction panel on),
// Start pauses and resumes. Pure arithmetic and decisions; the window runner feeds it from SDL
// and acts on its answers through the InputSystem's axis overrides and button clicks.

#include <cstdint>
#include <string_view>

namespace furrow {

class GamepadMapping {
 public:
  /// Stick deflection (of full travel) that still reads as centred.
  static constexpr float kDeadZone = 0.2f;
  /// Trigger travel that still reads as released.
  static constexpr float kTriggerDeadZone = 0.08f;

  /// The controller's analogue state, each in [-1, 1] (triggers [0, 1]); stick y is down-positive
  /// as controllers report it.
  struct Analog {
    float leftX = 0, leftY = 0;
    float leftTrigger = 0, rightTrigger = 0;
  };
  /// The driving axes it gives; `active` false when everything is at rest, so the keyboard keeps
  /// the axes (a resting pad must not hold them at zero).
  struct Drive {
    bool active = false;
    float horizontal = 0, vertical = 0;
  };
  /// The buttons that do something.
  enum class PadButton { A, Start, Other };
  /// What the screen shows, as far as the buttons care.
  struct Screen {
    bool instructionsUp = false;
    bool pausePanelUp = false;
  };

  /// A raw SDL axis reading (-32768..32767) as [-1, 1].
  static float FromRaw(int16_t raw);
  /// `v` with the dead zone cut out and the rest stretched back to [-1, 1].
  static float DeadZone(float v, float zone = kDeadZone);
  /// The driving axes for `a`.
  static Drive Axes(const Analog& a);
  /// The name of the button a press of `b` clicks on `s` (Button::Find), empty for none.
  static std::string_view ButtonFor(PadButton b, const Screen& s);
};

}  // namespace furrow
