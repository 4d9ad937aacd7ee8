/*
 * Keeps listener pause and volume per world and registers enabled listeners with the AudioSystem.
 * The static accessors share one ListenerSettings record per world, so they need no listener
 * object.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace furrow {

namespace {
struct ListenerSettings {
  bool pause = false;
  float volume = 1.0f;
};
}  // namespace

bool AudioListener::paused(const World& world) { return world.Local<ListenerSettings>().pause; }
void AudioListener::SetPause(World& world, bool pause) { world.Local<ListenerSettings>().pause = pause; }
float AudioListener::volume(const World& world) { return world.Local<ListenerSettings>().volume; }
void AudioListener::SetVolume(World& world, float volume) { world.Local<ListenerSettings>().volume = volume; }

void AudioListener::OnEnable() {
  system_ = world().GetSystem<AudioSystem>();
  if (system_) system_->AddListener(this);
}

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(this);
  system_ = nullptr;
}

// Covers destruction without a prior OnDisable; after OnDisable system_ is null, so the listener
// is not removed twice.
AudioListener::~AudioListener() {
  if (system_) system_->RemoveListener(this);
}

}  // namespace furrow
