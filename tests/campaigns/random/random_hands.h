#pragma once
// A player who does anything at all: taps whatever control is on screen (or the empty screen),
// holds on-screen controls down, drags to look round, presses keys, drives and walks with keys,
// moves the sticks and presses the buttons of a controller. Everything goes in through the
// InputSystem, as the window feeds it, so the game's own hit tests and bindings decide what each
// input reaches. Seeded: the same seed does the same things to the same game.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace furrow {
class Button;
class HeadlessRunner;
class InputSystem;
class World;
}  // namespace furrow

namespace furrow::campaign {

class RandomHands {
 public:
  RandomHands(World& world, InputSystem& input, HeadlessRunner& runner, uint32_t seed)
      : world_(world), input_(input), runner_(runner), rng_(seed) {}

  /// Does one thing, running the frames it takes (a few to a few seconds' worth).
  void Act();
  /// Lets go of everything held, a frame to see it up.
  void LetGo();
  /// What the last action was, for the log of a failed run.
  const std::string& last() const { return last_; }

 private:
  int Frames(int lo, int hi);  // a random span of frames
  Button* AnyReachable();
  void Tap();
  void TapAnywhere();
  void HoldControl();
  void Drag();
  void PressKey();
  void DriveKeys();
  void Stick();
  void PadButton();

  World& world_;
  InputSystem& input_;
  HeadlessRunner& runner_;
  std::mt19937 rng_;
  std::vector<Button*> reachable_;
  std::string last_;
};

}  // namespace furrow::campaign
