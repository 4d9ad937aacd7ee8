#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace furrow {

void AudioListener::OnEnable() {
  system_ = world().GetSystem<AudioSystem>();
  if (system_) system_->AddListener(this);
}

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(this);
  system_ = nullptr;
}

AudioListener::~AudioListener() {
  if (system_) system_->RemoveListener(this);
}

}  // namespace furrow
