#pragma once
// Turns the raw events of a window or a script into the per-frame state that Input reads. Events
// fed between two frames take effect together at the next BeginFrame; a press and release that
// both arrive before one frame still show as one frame held (down edge) and the release the frame
// after, so a quick tap is never lost. Edges last exactly one frame.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/input/touch.h"

namespace furrow {

class InputSystem : public WorldSystem {
 public:
  /// Axes the game knows, in the order of kAxisNames.
  enum class Axis { MouseX, MouseY, MouseScrollWheel, Horizontal, Vertical, Count };
  static constexpr std::array<std::string_view, 5> kAxisNames = {
      "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"};
  static constexpr int kMouseButtons = 3;
  static constexpr int kMaxTouches = 10;
  /// Rate (per second) at which smoothed key axes move towards their target and back to rest.
  static constexpr float kAxisSensitivity = 3.0f;
  static constexpr float kAxisGravity = 3.0f;

  /// Becomes the system Input reads (the newest one made; the previous comes back when it goes).
  InputSystem();
  ~InputSystem() override;

  // Feeding (window runner, script runner, autoplay player). Nothing shows until BeginFrame.
  /// A key went down (repeats while held are ignored).
  void KeyDown(Key key);
  /// A key went up.
  void KeyUp(Key key);
  /// Pointer movement in window pixels (y down, as windows report it).
  void MouseMove(float dx, float dy);
  /// Pointer position in window pixels (origin top-left); moves no axis.
  void MouseAt(float x, float y);
  /// Pointer button 0..2 down or up; other numbers are ignored.
  void MouseButton(int button, bool down);
  /// Wheel notches, positive away from the user.
  void Scroll(float notches);
  /// A finger touched, moved or lifted (window pixels).
  void TouchDown(int fingerId, float x, float y);
  void TouchMove(int fingerId, float x, float y);
  void TouchUp(int fingerId, float x, float y);
  /// Replaces an axis with `value` until cleared (on-screen sticks, gamepad, autoplay player).
  /// Returns false, with a message on stderr, for an unknown axis name.
  bool SetAxisOverride(std::string_view name, float value);
  void ClearAxisOverride(std::string_view name);
  /// A controller button went down or up (repeats are ignored).
  void PadButtonEvent(PadButton b, bool down);
  /// A controller stick, trigger or tilt reading; it holds until the next reading.
  void SetPadAxis(PadAxis a, float value);
  /// A controller was plugged in or out; `hasTilt` when it has a motion sensor.
  void SetPadConnected(bool connected, bool hasTilt);
  /// Lets go of every key, button, controller button and finger, and rests the sticks.
  void ReleaseAll();
  /// Feeds one recorded event exactly as the call that made it did (replays).
  void Feed(const InputEvent& e);
  /// Called at every BeginFrame with the events fed since the last one, before they apply, and the
  /// frame's real time (recording). Set an empty function to stop.
  void SetRecorder(std::function<void(std::span<const InputEvent>, float realDt)> recorder);
  /// The key a script names ("w", "space", "f11"); empty when unknown.
  static std::optional<Key> KeyFromName(std::string_view name) { return furrow::KeyFromName(name); }

  /// A driving, walking or flying control read the movement keys or sticks this frame; menu
  /// navigation then leaves the arrow keys to it next frame.
  void ClaimAxes() { axesClaimed_ = true; }
  /// Something claimed the movement axes during the last frame.
  bool axesClaimed() const { return axesClaimedLast_; }

  /// Makes the events fed since the last frame this frame's state.
  void BeginFrame(World& world) override;
  /// The same without a world (tests, tools).
  void Step(float realDt);
  /// After each physics step: the edges it saw are used up.
  void FixedStep(World& world, float dt) override;

  // This frame's state (what Input returns).
  bool key(Key k) const { return keys_[Index(k)].held; }
  // Inside a physics step a press or release reads as the one since the last physics step, so a
  // frame that runs no step (frames shorter than the step) loses no edge to FixedUpdate readers.
  bool keyDown(Key k) const { return Down(keys_[Index(k)]); }
  bool keyUp(Key k) const { return Up(keys_[Index(k)]); }
  bool anyKey() const;
  bool anyKeyDown() const;
  bool padButton(PadButton b) const { return pad_[PadIndex(b)].held; }
  bool padButtonDown(PadButton b) const { return Down(pad_[PadIndex(b)]); }
  bool padButtonUp(PadButton b) const { return Up(pad_[PadIndex(b)]); }
  float padAxis(PadAxis a) const { return padAxes_[static_cast<size_t>(a)]; }
  bool padConnected() const { return padConnected_; }
  /// The connected controller reports tilt (a motion sensor).
  bool padHasTilt() const { return padConnected_ && padHasTilt_; }
  bool button(int b) const { return ValidButton(b) && buttons_[b].held; }
  bool buttonDown(int b) const { return ValidButton(b) && Down(buttons_[b]); }
  bool buttonUp(int b) const { return ValidButton(b) && Up(buttons_[b]); }
  float mouseX() const { return mouseX_; }
  float mouseY() const { return mouseY_; }
  /// Pointer position in window pixels (origin top-left).
  float pointerX() const { return posX_; }
  float pointerY() const { return posY_; }
  /// Smoothed (raw = false) or raw value of an axis.
  float axis(Axis a, bool raw) const;
  /// The axis of that name, or empty.
  static std::optional<Axis> AxisFromName(std::string_view name);
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  struct Edge {
    bool held = false, down = false, up = false, changed = false;
    bool downSinceStep = false, upSinceStep = false;  // what physics-step readers see
  };
  bool InFixedStep() const;
  bool Down(const Edge& e) const;
  bool Up(const Edge& e) const;
  using EventKind = InputEvent::Kind;
  using Event = InputEvent;
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static size_t PadIndex(PadButton b) { return static_cast<size_t>(b); }
  void Log(const InputEvent& e);
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  float KeyAxis(Key negA, Key negB, Key posA, Key posB) const;
  bool Apply(const Event& e);
  static bool SameInput(const Event& a, const Event& b);  // false when it must wait for the next frame

  std::array<Edge, kKeyCount> keys_{};
  std::array<Edge, kMouseButtons> buttons_{};
  std::array<Edge, kPadButtonCount> pad_{};
  std::array<float, kPadAxisCount> padAxes_{}, pendingPadAxes_{};
  bool padConnected_ = false, padHasTilt_ = false;
  bool axesClaimed_ = false, axesClaimedLast_ = false;
  std::vector<InputEvent> fed_;  // everything fed since the last frame, for the recorder
  std::function<void(std::span<const InputEvent>, float)> recorder_;
  std::vector<Event> events_, deferred_;
  std::vector<Touch> touches_;
  std::array<std::optional<float>, static_cast<size_t>(Axis::Count)> overrides_{};
  float pendingDx_ = 0, pendingDy_ = 0, pendingScroll_ = 0;
  float mouseX_ = 0, mouseY_ = 0, scroll_ = 0;
  float pendingPosX_ = 0, pendingPosY_ = 0, posX_ = 0, posY_ = 0;
  float smoothH_ = 0, smoothV_ = 0;
};

}  // namespace furrow
