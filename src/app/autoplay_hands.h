#pragma once
// The automated player's hands. Each frame the player says what it wants (press a button it
// sees, walk, drive, hold some of the drone's buttons); the hands turn that into the input of one
// kind of player: buttons pressed by name (still only ones a finger could reach), keys, a game
// controller, or fingers on the screen. What is not asked for again in a frame is let go.

#include <array>
#include <memory>
#include <string_view>

#include "app/autoplay_input.h"
#include "platform/core/vec2.h"

namespace furrow {

class Button;
class ControlRouter;
class World;

class AutoplayHands {
 public:
  /// The drone's hold buttons.
  enum DroneButton { kDroneLeft, kDroneRight, kDroneRace, kDroneBrake, kDroneButtons };
  /// Their names on screen.
  static constexpr std::array<const char*, kDroneButtons> kDroneButtonNames = {"DroneLeftBtn", "DroneRightBtn",
                                                                               "DroneRaceBtn", "DroneBreakBtn"};

  virtual ~AutoplayHands() = default;

  /// A new frame: nothing is wanted until it is asked for again.
  void BeginFrame();
  /// Presses the named button if it shows and these hands can reach it. Hands that first move
  /// the keyboard or controller focus need a few frames: ask again each frame; true on the frame
  /// the press itself goes out.
  virtual bool Press(World& world, std::string_view name) = 0;
  /// Walks the farmer: x to the right of his camera, y ahead of it, length up to 1.
  void Walk(Vec2 push);
  /// Drives: steering -1 (left) .. 1 (right); pedal -1 (brake, reverse) .. 1 (full throttle).
  void Drive(float steer, float pedal);
  /// Holds one of the drone's buttons through this frame.
  void HoldDrone(DroneButton b) { drone_[b] = true; }
  /// Turns this frame's wishes into input for the next frame.
  virtual void EndFrame(World& world) = 0;
  /// Lets go of every key, button, finger, stick and axis they hold.
  virtual void LetGo(World& world) = 0;

 protected:
  /// The button of that name (or operation) if a finger could press it now.
  static Button* InReach(World& world, ControlRouter& router, std::string_view name);

  Vec2 walk_;
  float steer_ = 0.0f, pedal_ = 0.0f;
  bool walking_ = false, driving_ = false;
  std::array<bool, kDroneButtons> drone_{};
};

/// The hands of one kind.
std::unique_ptr<AutoplayHands> MakeAutoplayHands(AutoplayInput kind, World& world);
/// Clicks buttons by name and pushes the axes straight (the first automated player's way).
std::unique_ptr<AutoplayHands> MakeNameHands(World& world);
/// Keys only: Enter, Space, Esc, E, Tab and the arrows for buttons, W/A/S/D to move.
std::unique_ptr<AutoplayHands> MakeKeyHands(World& world);
/// A game controller only: A, B, Y and the d-pad for buttons, the stick and triggers to move.
std::unique_ptr<AutoplayHands> MakePadHands(World& world);
/// Fingers only: taps and holds at the centres of the controls drawn on screen.
std::unique_ptr<AutoplayHands> MakeTouchHands(World& world);

}  // namespace furrow
