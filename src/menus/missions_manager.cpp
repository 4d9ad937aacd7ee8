#include "menus/missions_manager.h"

#include "ads/ads_manager.h"
#include "vocabulary/save_keys.h"
#include "menus/button_script.h"
#include "menus/loading_manager.h"
#include "platform/core/world.h"
#include "platform/audio/audio_listener.h"
#include "platform/store/saved_count.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

ButtonScript* ScriptOf(const Ref<GameObject>& level) {
  GameObject* o = level.Get();
  return o ? o->GetComponent<ButtonScript>() : nullptr;
}

void AskInterstitialAndLoad(const char* scene) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitialAd();
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene);
}

}  // namespace

void MissionsManager::Start() {
  Store& store = world().store();
  AudioListener::SetPause(world(), store.GetInt(keys::GameSound) != 0);
  // A negative index (a hand-edited save) counts as 0: the first level is always open.
  TotalUnlockedLevels = SavedCount::Read(store, keys::TOTALUNLOCKEDLEVELS);
  // The cap keeps the value in range only; every button is open either way.
  const auto count = static_cast<int32_t>(Levels.size());
  if (TotalUnlockedLevels > count) TotalUnlockedLevels = count;
  CheckLevels();
}

void MissionsManager::CheckLevels() {
  for (size_t i = 0; i < Levels.size(); ++i) {
    ButtonScript* b = ScriptOf(Levels[i]);
    if (!b) continue;
    const bool locked = static_cast<int64_t>(i) > TotalUnlockedLevels;
    if (Button* btn = b->Btn.Get()) btn->interactable = !locked;
    const Color& tint = locked ? LockedColor : UnlockedColor;
    if (Image* img = b->img.Get()) img->color = tint;
    if (Text* txt = b->txt.Get()) txt->color = tint;
    if (GameObject* lock = b->lockMark.Get()) lock->SetActive(locked);
    if (GameObject* done = b->doneMark.Get()) done->SetActive(!locked && IsFinished(static_cast<int>(i)));
  }
}

bool MissionsManager::IsFinished(int index) const {
  // Only finishing the frontier level moves the unlock index on, so every level below it has been
  // finished, in saves older than the mark too.
  return index < TotalUnlockedLevels || world().store().GetInt(keys::LevelDoneKey(index)) == 1;
}

void MissionsManager::SelectLevel(int32_t index) {
  world().store().SetInt(keys::SELECTEDLEVEL, index);
  if (GameObject* next = NextBtn.Get()) next->SetActive(true);
  // Only the labels change; the backgrounds keep the lock tint CheckLevels gave them.
  for (size_t i = 0; i < Levels.size(); ++i) {
    ButtonScript* b = ScriptOf(Levels[i]);
    Text* txt = b ? b->txt.Get() : nullptr;
    if (!txt) continue;
    if (static_cast<int64_t>(i) == index) {
      txt->color = SelectedColor;
      txt->outline = false;
    } else {
      txt->color = static_cast<int64_t>(i) > TotalUnlockedLevels ? LockedColor : UnlockedColor;
      txt->outline = true;
    }
  }
}

void MissionsManager::Next() { AskInterstitialAndLoad(scene::Gameplay); }

void MissionsManager::BackToGarage() { AskInterstitialAndLoad(scene::MainMenu); }

void MissionsManager::WatchVideo() {}

void MissionsManager::GoToGameplay() {}

}  // namespace furrow
