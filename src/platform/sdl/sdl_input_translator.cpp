/*
 * Feeds the InputSystem from SDL events, one Translate call per event, and answers whether the
 * event was input. Mouse and finger positions are turned into drawable pixels with the sizes from
 * SetWindowSize, so that call has to come before positions mean anything. Controllers queue in
 * pads_ in the order they were plugged in, and only the front one is listened to. Axis values pass
 * through SendAxis, which drops repeats by comparing with sent_. Accelerometer readings only add
 * up during the events, and EndEvents must follow them to send the average.
 */
#include "platform/sdl/sdl_input_translator.h"

#include "platform/sdl/pad_reading.h"

namespace furrow {

namespace {

std::optional<Key> KeyFor(SDL_Keycode k) {
  // Works by offset, so Key must keep its letters in alphabetical order without gaps: SDLK_c is 2
  // past SDLK_a and gives the Key 2 past Key::A. The digits and F1 to F12 below rely on the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

// SDL counts left, middle, right, while the InputSystem is given right as 1 and middle as 2. Other
// buttons give -1, which Translate must not pass on.
int MouseButtonFor(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::optional<PadButton> PadButtonFor(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;  // guide, paddles, touchpad: nothing of the game's
  }
}

}  // namespace

SdlInputTranslator::SdlInputTranslator(InputSystem& input, PadDevices* pads) : input_(input), devices_(pads) {
  pads_.reserve(4);
}

// A window of 800 points drawn with 1600 pixels gets a scale of 2, so a mouse at x 100 is reported
// at 200. A size of 0 points falls back to a scale of 1 instead of dividing by zero.
void SdlInputTranslator::SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH) {
  scaleX_ = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
  scaleY_ = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
  pixelsW_ = static_cast<float>(std::max(pixelsW, 1));
  pixelsH_ = static_cast<float>(std::max(pixelsH, 1));
}

bool SdlInputTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: KeyEvent(e.key, e.type == SDL_KEYDOWN); return true;
    case SDL_MOUSEMOTION:
      input_.MouseMove(static_cast<float>(e.motion.xrel) * scaleX_, static_cast<float>(e.motion.yrel) * scaleY_);
      input_.MouseAt(static_cast<float>(e.motion.x) * scaleX_, static_cast<float>(e.motion.y) * scaleY_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger arrives as a touch as well
      const int b = MouseButtonFor(e.button.button);
      // The position goes first, so the press or release happens where the click was made. It is
      // sent even for a button that has no number here.
      input_.MouseAt(static_cast<float>(e.button.x) * scaleX_, static_cast<float>(e.button.y) * scaleY_);
      if (b >= 0) input_.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = e.wheel.preciseY;
      // With a flipped direction SDL reports the wheel with its sign reversed, so -1.5 is turned
      // back into 1.5.
      input_.Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(e.tfinger); return true;
    case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Another pad's buttons still count as input for the caller, but change nothing.
      if (e.cbutton.which != drivingPad()) return true;
      if (const auto b = PadButtonFor(e.cbutton.button)) input_.PadButtonEvent(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: PadAxisMoved(e.caxis); return true;
    case SDL_CONTROLLERSENSORUPDATE: Sensor(e.csensor); return true;
    case SDL_WINDOWEVENT:
      // Keys held while another window has the focus would never see their release.
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      ReleaseAll();
      return true;
    default: return false;
  }
}

void SdlInputTranslator::KeyEvent(const SDL_KeyboardEvent& e, bool down) {
  if (down && e.repeat) return;  // a held key's auto-repeat is not a new press
  // The keycode follows the keyboard layout, not the key's physical place.
  const std::optional<Key> k = KeyFor(e.keysym.sym);
  if (!k) return;
  if (down) input_.KeyDown(*k);
  else input_.KeyUp(*k);
}

void SdlInputTranslator::Finger(const SDL_TouchFingerEvent& e) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already fed as the mouse
  // One pass looks for both this finger's slot and the first free one; it can't stop at a free
  // slot, because the finger may sit in a later one. If finger 7 in slot 0 lifts while 9 holds
  // slot 1, the next finger down gets slot 0 and 9 stays in slot 1.
  int slot = -1, free = -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i] == e.fingerId) slot = i;
    else if (!fingers_[i] && free < 0) free = i;
  }
  // SDL gives finger positions as fractions of the window, so 0.5 across 1600 pixels is 800.
  const float x = e.x * pixelsW_, y = e.y * pixelsH_;
  if (e.type == SDL_FINGERDOWN) {
    if (slot < 0) slot = free;
    if (slot < 0) return;  // more fingers than the game tracks: the extra one is ignored
    fingers_[slot] = e.fingerId;
    input_.TouchDown(slot, x, y);
    return;
  }
  if (slot < 0) return;  // put down before the window saw it, or one too many
  if (e.type == SDL_FINGERMOTION) {
    input_.TouchMove(slot, x, y);
  } else {
    input_.TouchUp(slot, x, y);
    fingers_[slot].reset();
  }
}

int SdlInputTranslator::fingersDown() const {
  int n = 0;
  for (const auto& f : fingers_) n += f.has_value();
  return n;
}

// SDL names an added controller by device index but sends its later events with an instance id, so
// the id that Open returns is the one kept. A pad that joins while another drives only waits its
// turn.
void SdlInputTranslator::PadAdded(int deviceIndex) {
  if (!devices_) return;
  const std::optional<PadDevices::Opened> opened = devices_->Open(deviceIndex);
  if (!opened) return;
  for (const Pad& p : pads_)
    if (p.id == opened->id) {
      devices_->Close(opened->id);  // already open: SDL reports pads present at start-up again
      return;
    }
  pads_.push_back({opened->id, opened->hasTilt});
  if (pads_.size() == 1) {
    RestPad();
    input_.SetPadConnected(true, opened->hasTilt);
  }
}

// With pads 3 and 5 plugged in, losing 5 only shortens the list, while losing 3 disconnects the
// InputSystem's pad and connects it again for 5.
void SdlInputTranslator::PadRemoved(SDL_JoystickID id) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].id != id) continue;
    const bool driving = i == 0;
    if (devices_) devices_->Close(id);
    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!driving) return;
    // The InputSystem lets go of the pad's buttons and rests its axes when it goes.
    input_.SetPadConnected(false, false);
    // Forgets what the old pad sent. If its last value on an axis was 1, the next pad's 1 would
    // otherwise look like a repeat and be dropped.
    RestPad();
    if (!pads_.empty()) input_.SetPadConnected(true, pads_.front().hasTilt);
    return;
  }
}

// A waiting pad's stick positions are not remembered, so after it takes over, an axis counts from
// its next movement.
void SdlInputTranslator::PadAxisMoved(const SDL_ControllerAxisEvent& e) {
  if (e.which != drivingPad()) return;
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: SendAxis(PadAxis::LeftX, PadReading::Stick(e.value)); break;
    case SDL_CONTROLLER_AXIS_LEFTY: SendAxis(PadAxis::LeftY, PadReading::Stick(e.value, true)); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: SendAxis(PadAxis::RightX, PadReading::Stick(e.value)); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: SendAxis(PadAxis::RightY, PadReading::Stick(e.value, true)); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: SendAxis(PadAxis::LeftTrigger, PadReading::Trigger(e.value)); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: SendAxis(PadAxis::RightTrigger, PadReading::Trigger(e.value)); break;
    default: break;
  }
}

void SdlInputTranslator::Sensor(const SDL_ControllerSensorEvent& e) {
  if (e.which != drivingPad() || e.sensor != SDL_SENSOR_ACCEL) return;
  leanSum_ += PadReading::Lean(e.data[0], e.data[1], e.data[2]);
  ++leanReadings_;
}

// Readings of 0.2, 0.4 and 0.6 in one frame send a tilt of 0.4. A frame without readings returns
// early, which keeps the last tilt and avoids dividing by zero.
void SdlInputTranslator::EndEvents() {
  if (leanReadings_ == 0) return;
  SendAxis(PadAxis::Tilt, leanSum_ / static_cast<float>(leanReadings_));
  leanSum_ = 0;
  leanReadings_ = 0;
}

// The comparison is exact, so the smallest change is sent. sent_ is indexed by the axis, so each
// PadAxis passed in must be below kPadAxisCount.
void SdlInputTranslator::SendAxis(PadAxis a, float v) {
  float& sent = sent_[static_cast<size_t>(a)];
  if (v == sent) return;
  sent = v;
  input_.SetPadAxis(a, v);
}

// Resets only this class's own record and sends nothing to the InputSystem.
void SdlInputTranslator::RestPad() {
  sent_.fill(0.0f);
  leanSum_ = 0;
  leanReadings_ = 0;
}

// A finger still on the screen loses its slot, so its later moves and its lift are ignored until
// it is put down again. The pads stay in pads_, and the same one goes on driving.
void SdlInputTranslator::ReleaseAll() {
  input_.ReleaseAll();
  fingers_.fill(std::nullopt);
  RestPad();
}

}  // namespace furrow
