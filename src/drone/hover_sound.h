#pragma once
// The drone's engine sound: louder and higher as the hover engines lift harder or the throttle
// is held.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class HoverEngine;
class MovementEngine;

class HoverSound : public Behaviour {
 public:
  /// The looping engine sound.
  Ref<AudioSource> SoundSource;
  /// How much the throttle, rather than the lift, sets the sound, 0 to 1.
  float MovementEngineWeight = 0.0f;
  /// Volume at rest.
  float MinVolume = 0.5f;
  /// Volume at full load.
  float MaxVolume = 1.0f;
  /// Playback pitch at rest (1 = normal speed).
  float MinPitch = 0.5f;
  /// Playback pitch at full load.
  float MaxPitch = 1.2f;

  void Start() override;
  void Update() override;

 private:
  std::vector<Ref<HoverEngine>> m_Engines;
  std::vector<Ref<MovementEngine>> m_MoveEngines;
};

}  // namespace furrow
