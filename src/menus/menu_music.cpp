#include "menus/menu_music.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace furrow {

void MenuMusic::Start() { scenes_ = world().GetSystem<SceneManager>(); }

// Looked at once a frame but acted on only when a scene has taken over.
void MenuMusic::Update() {
  if (!scenes_ || scenes_->loadCount() == seenLoads_) return;
  seenLoads_ = scenes_->loadCount();
  Follow(scenes_->activeSceneName());
}

void MenuMusic::Follow(const std::string& scene) {
  AudioSource* source = music.Get();
  if (!source) return;
  const bool here = std::find(playsIn.begin(), playsIn.end(), scene) != playsIn.end();
  if (!here) {
    if (source->isPlaying()) source->Pause();
  } else if (source->isPaused()) {
    source->UnPause();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

}  // namespace furrow
