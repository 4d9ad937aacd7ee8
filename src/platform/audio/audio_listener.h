#pragma once
// The ears of the scene (normally on the camera), and the world's listener pause that the game's
// sound switch and pause panel use: while paused every source holds its place and is silent.

#include "platform/core/component.h"

namespace furrow {

class AudioSystem;
class World;

class AudioListener : public Component {
 public:
  /// The world's pause: sources keep their position and their time stops (except those that
  /// ignore it). Off in a new world.
  static bool paused(const World& world);
  static void SetPause(World& world, bool pause);
  /// The world's output gain, 0..1 (1 in a new world).
  static float volume(const World& world);
  static void SetVolume(World& world, float volume);

  void OnEnable() override;
  void OnDisable() override;
  ~AudioListener() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace furrow
