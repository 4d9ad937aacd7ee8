#pragma once
// The program's table of what keys and controller buttons stand for on screen. Every entry acts
// through a control the player can see and reach (ShortcutBindings); driving, walking and flying
// read the movement keys and sticks themselves, and only while their controls are shown.

#include <span>

#include "platform/ui/shortcut_bindings.h"

namespace furrow {

/// Keys: Enter (the focused control, else the top panel's NEXT/OK), Space (NEXT/OK), Esc (pause,
/// back, close), E (engine), R (reset a stuck vehicle), Tab and the arrows (move the
/// focus; arrows only while nothing is driven), W/A/S/D and the arrows hold the drone's buttons.
/// Controller: A (focused, else NEXT/OK, else the engine), B and Start (pause, back), Y (engine),
/// Back (reset), the d-pad moves the focus, the left stick holds the drone's buttons.
std::span<const ShortcutBinding> DefaultShortcutBindings();

}  // namespace furrow
