/*
 * Start gathers the engines below this object, and each Update reduces them to one load value that
 * drives both volume and pitch. Until Start has filled the lists, the load is zero.
 */
#include "drone/hover_sound.h"

#include <algorithm>
#include <cmath>

#include "drone/hover_engine.h"
#include "drone/movement_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"

namespace furrow {

void HoverSound::Start() {
  // Collected once, when the whole drone is up: engines added or switched on later are not heard.
  std::vector<HoverEngine*> engines;
  gameObject()->GetComponentsInChildren(engines);
  for (HoverEngine* e : engines) m_Engines.emplace_back(e);
  std::vector<MovementEngine*> moves;
  gameObject()->GetComponentsInChildren(moves);
  for (MovementEngine* m : moves) m_MoveEngines.emplace_back(m);
}

void HoverSound::Update() {
  // The strongest engine counts, not the sum, so the number of engines does not change the
  // loudness.
  float lift = 0.0f, throttle = 0.0f;
  for (const Ref<HoverEngine>& e : m_Engines)
    if (const HoverEngine* engine = e.Get()) lift = std::max(lift, engine->Power());
  for (const Ref<MovementEngine>& m : m_MoveEngines)
    if (const MovementEngine* move = m.Get()) throttle = std::max(throttle, std::fabs(move->Thrust));
  // Lift 0.8, throttle 0.4 and weight 0.25 give load 0.7, hence volume 0.85 with the default
  // range. At weight 0 the throttle is not heard.
  const float load = angles::LerpClamped(lift, throttle, MovementEngineWeight);
  if (AudioSource* source = SoundSource.Get()) {
    source->volume = angles::LerpClamped(MinVolume, MaxVolume, load);
    source->pitch = angles::LerpClamped(MinPitch, MaxPitch, load);
  }
}

}  // namespace furrow
