/*
 * Drives audio once per frame and tracks which sources are sounding. Sources add and remove
 * themselves through Join and Leave as they start and end. EndFrame advances them first and mixes
 * afterwards, so clips that ended this frame are already gone when the backend runs. Sources and
 * listeners are held as raw pointers and not owned.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
  audible_.reserve(64);
  advancing_.reserve(64);
}

AudioSystem::~AudioSystem() {
  // Clears the back pointers so that a source outliving the system does not call Leave on it from
  // its destructor.
  for (AudioSource* s : audible_) s->system_ = nullptr;
  for (AudioListener* l : listeners_) l->system_ = nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioMixer& AudioSystem::AddMixer(std::string name) {
  mixers_.push_back(std::make_unique<AudioMixer>(std::move(name)));
  return *mixers_.back();
}

// When names repeat, the mixer added first wins.
AudioMixer* AudioSystem::FindMixer(std::string_view name) const {
  for (const auto& m : mixers_)
    if (m->name == name) return m.get();
  return nullptr;
}

void AudioSystem::BeginFrame(World& /*world*/) { inFrame_ = true; }

void AudioSystem::EndFrame(World& world) {
  inFrame_ = false;
  const float dt = world.time().unscaledDeltaTime;
  // Sources leave the list as they end, so walk a copy (its capacity is reused frame to frame).
  advancing_ = audible_;
  const bool paused = AudioListener::paused(world);
  for (AudioSource* s : advancing_)
    if (!paused || s->ignoreListenerPause) s->Advance(dt);

  AudioMixState state;
  state.listenerPaused = paused;
  state.listenerVolume = std::clamp(AudioListener::volume(world), 0.0f, 1.0f);
  if (AudioListener* l = listener()) {
    state.listener = l;
    state.listenerPosition = l->transform().position();
    state.listenerRotation = l->transform().rotation();
  }
  state.sources = audible_;
  backend_->Mix(state);
}

void AudioSystem::Join(AudioSource* s) {
  s->systemIndex_ = audible_.size();
  audible_.push_back(s);
}

// Removes in constant time by moving the last source into the gap and updating its index, so [A,
// B, C] without A becomes [C, B]. The check turns away a source that is not listed, whose index
// may be stale.
void AudioSystem::Leave(AudioSource* s) {
  const size_t i = s->systemIndex_;
  if (i >= audible_.size() || audible_[i] != s) return;
  audible_[i] = audible_.back();
  audible_[i]->systemIndex_ = i;
  audible_.pop_back();
}

// Removing first keeps one entry per listener and moves a re-added one to the back, where
// listener() looks.
void AudioSystem::AddListener(AudioListener* l) {
  RemoveListener(l);
  listeners_.push_back(l);
}

void AudioSystem::RemoveListener(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

}  // namespace furrow
