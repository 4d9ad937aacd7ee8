/*
 * Keeps the playback clock and state of a sound emitter, without producing sound itself. Play and
 * PlayOneShot mark something as sounding, and UpdateRegistration puts the source on the
 * AudioSystem's list, whose EndFrame then calls Advance. Advance moves time on, drops what has
 * ended and takes the source off the list once nothing is left.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

namespace {
uint64_t g_nextSourceId = 1;
uint64_t g_nextOneShotId = 1;
}  // namespace

AudioSource::AudioSource() : audioId_(g_nextSourceId++) { oneShots_.reserve(kMaxOneShots); }

AudioSource::~AudioSource() {
  if (system_) system_->Leave(this);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  ++playSerial_;
  // Registration comes first because StartFrame reads system_, which is null until the source has
  // joined.
  UpdateRegistration();
  startedFrame_ = StartFrame();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
  if (!oneShotClip || !isActiveAndEnabled()) return;
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({g_nextOneShotId++, oneShotClip, volumeScale, 0.0f, 0});
  UpdateRegistration();
  oneShots_.back().startFrame = StartFrame();
}

int AudioSource::StartFrame() const {
  // Started inside a frame: that frame's time was spent before it began. Started between frames
  // (scripts, tests): the next frame's time is the first it plays through.
  return system_ && system_->inFrame() ? world().time().frameCount : -1;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  UpdateRegistration();
}

void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
  float len = clip ? clip->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, len);
}

float AudioSource::Gain() const {
  float g = std::clamp(volume, 0.0f, 1.0f);
  if (const AudioMixerGroup* group = outputAudioMixerGroup.Get()) g *= group->EffectiveVolume();
  return g;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt) {
  if (paused_) return;
  // A negative pitch holds the position instead of running time backwards.
  const float step = dt * std::max(pitch, 0.0f);
  const int frame = world().time().frameCount;
  if (playing_ && startedFrame_ != frame) {
    const float len = clip ? clip->length() : 0.0f;
    time_ += step;
    if (time_ >= len) {
      // The overshoot carries into the next pass: at 1.9 s of a 2 s clip, a 0.3 s step lands at
      // 0.2 s. A zero-length clip ends even when looping, since fmod by zero gives NaN.
      if (loop && len > 0.0f) {
        time_ = std::fmod(time_, len);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  // Compacts in place: survivors slide down over ended one-shots, which keeps the oldest at the
  // front, where PlayOneShot evicts.
  size_t kept = 0;
  for (size_t i = 0; i < oneShots_.size(); ++i) {
    OneShot& s = oneShots_[i];
    if (s.startFrame != frame) s.time += step;
    if (s.time >= s.clip->length()) continue;
    if (kept != i) oneShots_[kept] = std::move(s);
    ++kept;
  }
  oneShots_.resize(kept);
  UpdateRegistration();
}

// system_ doubles as the joined flag, so repeated calls neither join nor leave twice.
void AudioSource::UpdateRegistration() {
  if (audible()) {
    if (!system_ && gameObject()) {
      system_ = world().GetSystem<AudioSystem>();
      if (system_) system_->Join(this);
    }
  } else if (system_) {
    system_->Leave(this);
    system_ = nullptr;
  }
}

}  // namespace furrow
