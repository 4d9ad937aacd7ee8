#pragma once
// One parsed line of a scenario script.

#include <cstdint>
#include <string>

#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace furrow {

struct ScriptCommand {
  enum class Kind {
    Scene,              // scene NAME
    Wait,               // wait SECONDS
    Click,              // click NAME
    Down,               // down NAME
    Up,                 // up NAME
    HoldKey,            // key KEY SECONDS
    Press,              // press KEY SECONDS
    Pad,                // pad CONTROL VALUE SECONDS
    Tap,                // tap NAME
    Hold,               // hold NAME [NAME] SECONDS
    Drag,               // drag mouse|finger X Y DX DY SECONDS
    StoreGet,           // store get KEY
    StoreSet,           // store set KEY VALUE
    WaitForActive,      // waitfor active NAME SECONDS
    ExpectActive,       // expect active NAME
    ExpectInactive,     // expect inactive NAME
    ExpectInteractable,    // expect interactable NAME
    ExpectUninteractable,  // expect uninteractable NAME
    ExpectText,         // expect text NAME "TEXT"
    ExpectColour,       // expect colour NAME R G B A
    ExpectValue,        // expect value NAME NUMBER
    ExpectStore,        // expect store KEY VALUE
    Mark,               // mark NAME
    ExpectMoved,        // expect moved NAME METRES
    ExpectStill,        // expect still NAME METRES
    ExpectTurned,       // expect turned NAME DEGREES
    ExpectMiniMap,      // expect minimap NAME
    AutoplayLevel,      // autoplay level
    Dump,               // dump
  };

  Kind kind = Kind::Dump;
  /// Line number in the script, from 1.
  int line = 0;
  /// The line as written, for messages.
  std::string source;
  /// Object, button, scene or store key name.
  std::string name;
  /// Expected text.
  std::string text;
  /// Seconds for wait, key and waitfor; the number for expect value, moved, still and turned.
  double number = 0.0;
  /// Frames that `number` seconds make at 60 frames a second.
  int frames = 0;
  /// For autoplay level: the automated player's hands ("keys", "pad", "touch"); empty for names.
  std::string input;
  /// Store value.
  int32_t value = 0;
  /// Colour components 0-255: r, g, b, a.
  int rgba[4] = {0, 0, 0, 0};
  Key key = Key::Space;
  /// hold: the second finger's button; empty for one finger.
  std::string secondName;
  /// pad: a stick, trigger or tilt (padAxis) rather than a button (padButton).
  bool padIsAxis = false;
  PadButton padButton = PadButton::A;
  PadAxis padAxis = PadAxis::LeftX;
  /// pad: 1 (held) or 0 (up) for a button; the reading for an axis.
  float padValue = 0.0f;
  /// drag: with a finger (else the mouse); where it starts, as shares of the window's width and
  /// height, and how far it goes, in pixels.
  bool dragFinger = false;
  float dragFrom[2] = {0.0f, 0.0f};
  float dragBy[2] = {0.0f, 0.0f};
};

}  // namespace furrow
