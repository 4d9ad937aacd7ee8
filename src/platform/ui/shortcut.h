#pragma once
// What a key or a controller button may stand for on a button. The scene builder marks a button
// with the shortcut a player expects of it (the panel's OK is Submit, a back or pause button is
// Back); key and controller bindings then press the topmost button with that mark that the player
// can see and reach, and nothing when none is on screen.

#include <cstdint>

namespace furrow {

enum class Shortcut : uint8_t {
  None,
  Submit,    // NEXT, OK, CONTINUE: moves the top panel on
  Back,      // pause during play, back or close in menus and panels
  Engine,    // the vehicle's engine button
  Reset,     // puts a stuck vehicle back on its way
  Left,      // held: turn left (hold buttons)
  Right,     // held: turn right
  Forward,   // held: accelerate
  Backward,  // held: brake / reverse
  Count
};

}  // namespace furrow
