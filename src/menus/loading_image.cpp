#include "menus/loading_image.h"

#include "platform/core/game_object.h"

namespace furrow {

namespace {

constexpr double kDotSeconds = 0.5;

}  // namespace

void LoadingImage::Start() {
  HideDots();
  StartRoutine(Animate());
}

void LoadingImage::HideDots() {
  for (const Ref<GameObject>& dot : Dots)
    if (GameObject* d = dot.Get()) d->SetActive(false);
}

// The dots build up one by one, then all go and the row starts over in the same step.
Routine LoadingImage::Animate() {
  if (Dots.empty()) co_return;
  for (;;) {
    for (const Ref<GameObject>& dot : Dots) {
      if (GameObject* d = dot.Get()) d->SetActive(true);
      co_await Wait(kDotSeconds);
    }
    HideDots();
  }
}

}  // namespace furrow
