#pragma once
// The window's game controllers through SDL: starts SDL's controller support, opens a controller
// when it is plugged in (switching its accelerometer on where it has one, for tilt steering) and
// closes it when it goes.

#include <iosfwd>
#include <vector>

#include "platform/sdl/sdl_input_translator.h"

namespace furrow {

class SdlGamepads : public PadDevices {
 public:
  /// `log` gets a line for each controller connected; may be null.
  explicit SdlGamepads(std::ostream* log);
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  std::optional<Opened> Open(int deviceIndex) override;
  void Close(SDL_JoystickID id) override;

 private:
  std::ostream* log_;
  bool started_ = false;
  std::vector<SDL_GameController*> open_;  // every open, including repeated opens of one pad
};

}  // namespace furrow
