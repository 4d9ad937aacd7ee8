#pragma once
// The automated player: plays a running level as a person would, reading only what the screen
// shows and acting only through the input of its hands (app/autoplay_hands.h). The runners drive it a frame at a time,
// so it works the same headless and in a window.

#include <memory>
#include <string>

#include "app/autoplay_input.h"

namespace furrow {

class World;

class Autoplayer {
 public:
  enum class Status {
    Playing,   // still on its way; call again next frame
    Finished,  // the level's completion panel is showing
    Failed,    // stuck or out of time; message() says where
  };

  virtual ~Autoplayer() = default;

  /// Starts on the level running in `world` (the "Gameplay" scene, already built).
  virtual void BeginLevel(World& world) = 0;
  /// Called before each frame: looks at the screen and feeds this frame's input and clicks.
  virtual Status BeforeFrame(World& world) = 0;
  /// Lets go of every key, button, finger, stick and axis it holds (it has stopped, or its time
  /// is up), so the game is left to whoever plays next.
  virtual void LetGo(World& world) = 0;
  /// What happened: where it got stuck, or a one-line summary of the finished level.
  virtual const std::string& message() const = 0;
};

/// The automated player of this build playing with `input`'s hands, or nullptr when it is not
/// built in.
std::unique_ptr<Autoplayer> MakeAutoplayer(AutoplayInput input, World& world);

}  // namespace furrow
