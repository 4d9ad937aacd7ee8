/*
 * Holds the constant table that ties keys, pad buttons and pad axes to shortcuts and focus moves,
 * and hands it out as a view. Small constexpr helpers build the rows, filling in the fields a
 * source does not use. One input may have several rows, as Enter does for the focused control and
 * for Submit.
 */
#include "app/input_bindings.h"

#include <array>

#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace furrow {

namespace {

using S = ShortcutBinding::Source;
using A = ShortcutBinding::Action;

// `axesFree` is set only by the arrow keys' focus rows, since those keys also hold directions.
constexpr ShortcutBinding K(Key k, A a, Shortcut s = Shortcut::None, bool axesFree = false) {
  return {S::Key, static_cast<int>(k), a, s, axesFree};
}
constexpr ShortcutBinding P(PadButton b, A a, Shortcut s = Shortcut::None) {
  return {S::PadButton, static_cast<int>(b), a, s, false};
}
// `side` picks the half of the axis that counts, so LeftX serves both Left (PadMinus) and Right
// (PadPlus).
constexpr ShortcutBinding Stick(S side, PadAxis axis, Shortcut s) { return {side, static_cast<int>(axis), A::Hold, s, false}; }

// Rows sharing an input stand in fallback order: for pad A, PressFocused, then Submit, then
// Engine. The array's size is deduced, so a new row needs no count changed.
constexpr std::array kBindings = {
    K(Key::Enter, A::PressFocused),
    K(Key::Enter, A::Press, Shortcut::Submit),
    K(Key::Space, A::Press, Shortcut::Submit),
    K(Key::Escape, A::Press, Shortcut::Back),
    K(Key::E, A::Press, Shortcut::Engine),
    K(Key::R, A::Press, Shortcut::Reset),
    K(Key::Tab, A::FocusNext),
    // The drone flies from its hold buttons.
    K(Key::W, A::Hold, Shortcut::Forward),
    K(Key::UpArrow, A::Hold, Shortcut::Forward),
    K(Key::S, A::Hold, Shortcut::Backward),
    K(Key::DownArrow, A::Hold, Shortcut::Backward),
    K(Key::A, A::Hold, Shortcut::Left),
    K(Key::LeftArrow, A::Hold, Shortcut::Left),
    K(Key::D, A::Hold, Shortcut::Right),
    K(Key::RightArrow, A::Hold, Shortcut::Right),
    // Arrows move the focus when no hold button takes them and nothing is driven.
    K(Key::UpArrow, A::FocusUp, Shortcut::None, true),
    K(Key::DownArrow, A::FocusDown, Shortcut::None, true),
    K(Key::LeftArrow, A::FocusLeft, Shortcut::None, true),
    K(Key::RightArrow, A::FocusRight, Shortcut::None, true),
    P(PadButton::A, A::PressFocused),
    P(PadButton::A, A::Press, Shortcut::Submit),
    P(PadButton::A, A::Press, Shortcut::Engine),
    P(PadButton::B, A::Press, Shortcut::Back),
    P(PadButton::Start, A::Press, Shortcut::Back),
    P(PadButton::Y, A::Press, Shortcut::Engine),
    P(PadButton::Back, A::Press, Shortcut::Reset),
    P(PadButton::DpadUp, A::FocusUp),
    P(PadButton::DpadDown, A::FocusDown),
    P(PadButton::DpadLeft, A::FocusLeft),
    P(PadButton::DpadRight, A::FocusRight),
    Stick(S::PadPlus, PadAxis::LeftY, Shortcut::Forward),
    Stick(S::PadMinus, PadAxis::LeftY, Shortcut::Backward),
    Stick(S::PadMinus, PadAxis::LeftX, Shortcut::Left),
    Stick(S::PadPlus, PadAxis::LeftX, Shortcut::Right),
    Stick(S::PadPlus, PadAxis::RightTrigger, Shortcut::Forward),
    Stick(S::PadPlus, PadAxis::LeftTrigger, Shortcut::Backward),
};

}  // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const ShortcutBinding> DefaultShortcutBindings() { return kBindings; }

}  // namespace furrow
