#include "menus/splash.h"

#include <algorithm>
#include <cstdio>

#include "vocabulary/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

constexpr double kSplashSeconds = 2.0;

float LoadFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

}  // namespace

void Splash::Start() {
  Store& store = world().store();
  // A level entered in this run brings the rating request; sound is on at every launch.
  store.SetInt(keys::RateUsPanel, 0);
  store.SetInt(keys::GameSound, 0);
  store.SetInt(keys::RateUsPanel, 0);
  if (world().hasAppServices()) world().appServices().SetSleepTimeout(AppServices::kNeverSleep);
  StartRoutine(HoldSplash());
}

Routine Splash::HoldSplash() {
  co_await Wait(kSplashSeconds);
  loading = true;
}

void Splash::Update() {
  if (!loading || loadScene) return;
  loadScene = true;
  if (Slider* bar = sliderBar.Get()) bar->gameObject()->SetActive(true);
  StartRoutine(Load(LoadingSceneName));
}

Routine Splash::Load(std::string scene) {
  SceneManager* scenes = world().GetSystem<SceneManager>();
  AsyncOperation* op = scenes ? scenes->LoadSceneAsync(scene) : nullptr;
  if (!op || op->failed()) {
    Debug::Log(world(), "Splash: cannot load scene \"" + scene + "\"" + (op ? ": " + op->error() : ""));
    co_return;
  }
  char percent[32];
  // The new scene waits until the full bar has been on screen for a frame.
  op->allowSceneActivation = false;
  bool shownFull = false;
  while (!op->isDone()) {
    const float fraction = LoadFraction(op->progress());
    if (shownFull) op->allowSceneActivation = true;
    shownFull = fraction >= 1.0f;
    if (Slider* bar = sliderBar.Get()) bar->SetValue(fraction);
    if (Text* text = loadingText.Get()) {
      // A single-precision number in general form: up to seven digits, no trailing zeros.
      std::snprintf(percent, sizeof percent, "%.7g%%", static_cast<double>(fraction * 100.0f));
      text->text = percent;
    }
    co_await NextFrame();
  }
}

}  // namespace furrow
