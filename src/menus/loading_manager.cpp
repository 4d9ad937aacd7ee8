#include "menus/loading_manager.h"

#include <algorithm>

#include "vocabulary/save_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/debug_log.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"

namespace furrow {

namespace {

constexpr double kPanelSeconds = 5.0;

// The loader reports up to 0.9 while it builds; that already reads as a full bar.
float LoadFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

}  // namespace

// From creation on: a button of a scene just shown may be pressed before anything has started.
void LoadingManager::Awake() { instance = this; }

void LoadingManager::Start() { instance = this; }

void LoadingManager::LoadScene(const std::string& Scene) {
  SceneName = Scene;
  world().time().timeScale = 1.0f;  // a load asked for from a paused level runs normally
  AudioListener::SetPause(world(), world().store().GetInt(keys::GameSound) != 0);
  if (GameObject* panel = LoadingPanel.Get()) panel->SetActive(true);
  StartRoutine(HoldPanel());
}

Routine LoadingManager::HoldPanel() {
  co_await Wait(kPanelSeconds);
  loading = true;
}

void LoadingManager::Update() {
  if (!loading || loadScene) return;
  loadScene = true;
  if (Slider* bar = sliderBar.Get()) bar->gameObject()->SetActive(true);
  StartRoutine(Load(SceneName));
}

Routine LoadingManager::Load(std::string scene) {
  SceneManager* scenes = world().GetSystem<SceneManager>();
  AsyncOperation* op = scenes ? scenes->LoadSceneAsync(scene) : nullptr;
  if (!op || op->failed()) {
    // Nothing was replaced: take the panel down so the screen stays usable, and say why.
    Debug::Log(world(), "LoadingManager: cannot load scene \"" + scene + "\"" + (op ? ": " + op->error() : ""));
    if (GameObject* panel = LoadingPanel.Get()) panel->SetActive(false);
    if (Slider* bar = sliderBar.Get()) bar->gameObject()->SetActive(false);
    loading = loadScene = false;
    co_return;
  }
  // The new scene waits until the full bar has been on screen for a frame.
  op->allowSceneActivation = false;
  bool shownFull = false;
  while (!op->isDone()) {
    const float fraction = LoadFraction(op->progress());
    if (Slider* bar = sliderBar.Get()) bar->SetValue(fraction);
    if (shownFull) op->allowSceneActivation = true;
    shownFull = fraction >= 1.0f;
    co_await NextFrame();
  }
}

}  // namespace furrow
