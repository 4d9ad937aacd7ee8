/*
 * Opens and closes SDL game controllers, keeping one entry in open_ for each successful open,
 * because SDL counts repeated opens of a pad and wants a close for each.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <ostream>

namespace furrow {

SdlGamepads::SdlGamepads(std::ostream* log) : log_(log) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadDevices::Opened> SdlGamepads::Open(int deviceIndex) {
  if (!started_ || !SDL_IsGameController(deviceIndex)) return std::nullopt;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return std::nullopt;
  Opened o;
  // The instance id stays with the pad while it is connected, whereas device indices can shift;
  // Close looks pads up by this id.
  o.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  bool again = false;
  // Must run before the push_back, or the pad would find itself and never be logged.
  for (SDL_GameController* p : open_) again = again || p == c;
  open_.push_back(c);
  o.hasTilt = SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) &&
              SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
  if (log_ && !again) {
    const char* name = SDL_GameControllerName(c);
    *log_ << "furrow: controller connected: " << (name ? name : "unnamed") << (o.hasTilt ? " (with tilt)" : "") << "\n";
  }
  return o;
}

void SdlGamepads::Close(SDL_JoystickID id) {
  for (size_t i = 0; i < open_.size(); ++i)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open_[i])) == id) {
      // Undoes a single open; a pad opened twice stays open until a second Close.
      SDL_GameControllerClose(open_[i]);
      open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace furrow
